#pragma once

// The parts table's scroll bars, each look drawn once and kept.

#include <QScrollBar>
#include <QString>

class QStyleOptionSlider;

namespace tarnwell::detail {

// A table whose rows come and go with each calculation changes its scroll
// bar's range each time, and the style draws the whole bar again: under
// Fusion a gradient as long as the bar, which Qt's raster engine shares out
// to its thread pool, the costliest part of such a refresh. A bar of a given
// size, range, position, state and palette always looks the same, and a
// design's row counts take a few values: each look is kept in Qt's pixmap
// cache, as the styles keep theirs, and drawn again from its picture. A bar
// under the mouse or pressed, or at a scale other than 1, is drawn by the
// style as always.
class KeptScrollBar final : public QScrollBar {
    Q_OBJECT
  public:
    KeptScrollBar(Qt::Orientation orientation, QWidget *parent);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    // What decides the look of the bar `option` describes, as the cache's key.
    [[nodiscard]] QString key(const QStyleOptionSlider &option) const;
};

} // namespace tarnwell::detail
