#pragma once

// The sizes at which a scalable face sets the captions of the layout in their
// boxes, with the line breaks of the face the layout is drawn for.

#include <QFont>
#include <QSize>

#include <functional>

#include "tarnwell/layout.h"

class QWidget;

namespace tarnwell::detail {

// `font(bold, pixels)` is the face at that pixel size. Gives the largest
// size from `largest` down to `smallest` at which every button's and tab's
// caption fits it, a bold line fits a list row and a line fits a field; else
// `smallest`. The labels are fitted in the same range by group (the
// schematic's, the prompts, the descriptions, the note): a group shares the
// largest size at which the text of each of its labels fits that label's
// room (layout::roomOf; a wrapping label in the face's lines), kept for
// fitLabel. So a tight label makes neither every text small nor its group
// uneven. Measured once per run. Needs a QGuiApplication (the metrics are the
// screen's).
[[nodiscard]] int fittingPixelSize(const std::function<QFont(bool, int)> &font, int largest,
                                   int smallest);

// Sets the label of control `c` in the size fittingPixelSize found for it,
// and a wrapping label's lines where the face breaks them. Gives the size of
// the control's box: the table's, but for a wrapping label whose lines need
// more of its room. Sets nothing for other controls, nor where
// fittingPixelSize has not run: the face itself serves.
[[nodiscard]] QSize fitLabel(QWidget &label, const layout::Control &c);

} // namespace tarnwell::detail
