#pragma once

// An icon of pictures at fixed sizes, each read only when it is first asked
// for.

#include <QIconEngine>
#include <QPixmap>

#include <map>
#include <utility>
#include <vector>

namespace tarnwell::detail {

// QIcon::addFile reads each file's header at once to learn its format, about
// a quarter of a millisecond a file through Qt's image plugins, though the
// offscreen and Wayland platforms never show the icon. This engine knows its
// sizes beforehand and reads a picture when a pixmap is asked for: under X
// when the window maps (for _NET_WM_ICON).
class SizedPicturesEngine final : public QIconEngine {
  public:
    // `pictures`: the side in pixels and the file (a resource path) of
    // each square picture, smallest first.
    explicit SizedPicturesEngine(std::vector<std::pair<int, QString>> pictures)
        : pictures_(std::move(pictures))
    {
    }

    [[nodiscard]] QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    [[nodiscard]] QSize actualSize(const QSize &size, QIcon::Mode mode,
                                   QIcon::State state) override;
    [[nodiscard]] QIconEngine *clone() const override { return new SizedPicturesEngine(*this); }
    [[nodiscard]] QString key() const override { return QStringLiteral("tarnwell-sized"); }
    [[nodiscard]] bool isNull() override { return pictures_.empty(); }

  private:
    // The smallest picture at least `side` pixels wide, else the largest.
    [[nodiscard]] const std::pair<int, QString> &pictureFor(int side) const;

    std::vector<std::pair<int, QString>> pictures_;
    std::map<int, QPixmap> read_; // by side, once read
};

} // namespace tarnwell::detail
