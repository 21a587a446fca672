#pragma once

// An icon of square pictures at fixed sizes, compiled in as raw RGBA pixels,
// each turned into a pixmap only when it is first asked for.

#include <QIconEngine>
#include <QPixmap>

#include <map>
#include <utility>
#include <vector>

namespace tarnwell::detail {

// QIcon::addFile reads each file's header at once (a quarter of a
// millisecond a file through Qt's image plugins), though the offscreen and
// Wayland platforms never show a window icon, and decoding the first PNG
// costs a look through all of Qt's image plugins. This engine knows its
// sizes beforehand and its pictures are raw pixels in the program's
// resources: a pixmap costs a copy, made when one is first asked for
// (under X as the window maps, for _NET_WM_ICON).
class SizedPicturesEngine final : public QIconEngine {
  public:
    // `pictures`: the side in pixels and the resource path of each picture,
    // smallest first, each side x side RGBA bytes. The sizes offered to the
    // window system (availableSizes) stop at `largestOffered`; a larger
    // pixmap asked for still comes from the largest picture, at most
    // 2048 pixels a side.
    SizedPicturesEngine(std::vector<std::pair<int, QString>> pictures, int largestOffered)
        : pictures_(std::move(pictures)), largestOffered_(largestOffered)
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
    int largestOffered_;
    std::map<int, QPixmap> made_; // by side, once made
};

} // namespace tarnwell::detail
