#pragma once

// The parts table's scroll bars, each look drawn once and kept.

#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <array>
#include <cstdint>

namespace tarnwell::detail {

// A table whose rows come and go with each calculation changes its scroll
// bar's range each time, and the style draws the whole bar again: under
// Fusion a gradient as long as the bar, which Qt's raster engine shares out
// to its thread pool, the costliest part of such a refresh. A bar of a given
// size, range, position, state and palette always looks the same, and a
// design's row counts take a few values: the last few looks are kept and
// one is drawn again from its picture. A bar under the mouse or pressed, or
// at a scale other than 1, is drawn by the style as always.
class KeptScrollBar final : public QScrollBar {
    Q_OBJECT
  public:
    KeptScrollBar(Qt::Orientation orientation, QWidget *parent);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    struct Look {
        std::uint64_t key = 0;
        QPixmap picture;
    };
    // What decides the look of the bar `option` describes, hashed.
    [[nodiscard]] std::uint64_t key(const QStyleOptionSlider &option) const;

    std::array<Look, 8> looks_{};
    std::size_t next_ = 0; // the look to give up for a new one
};

} // namespace tarnwell::detail
