#pragma once

// The sizes at which a scalable face sets the captions of the layout in their
// boxes, with the line breaks of the face the layout is drawn for.

#include <QFont>

#include <functional>

#include "tarnwell/layout.h"

class QWidget;

namespace tarnwell::detail {

// `font(bold, pixels)` is the face at that pixel size. Gives the largest
// size from `largest` down to `smallest` at which every button's and tab's
// caption fits it, a bold line fits a list row and a line fits a field; else
// `smallest`. Each label is fitted alone in the same range, at the largest
// size at which its text fits its box (a wrapping label in the face's lines,
// one to each 13-pixel row of its box), and kept for fitLabel: a tight label
// then does not make every text small. Measured once per run. Needs a
// QGuiApplication (the metrics are the screen's).
[[nodiscard]] int fittingPixelSize(const std::function<QFont(bool, int)> &font, int largest,
                                   int smallest);

// Sets the label of control `c` in the size fittingPixelSize found for it,
// and a wrapping label's lines where the face breaks them. Does nothing for
// other controls, nor where fittingPixelSize has not run: the face itself
// serves.
void fitLabel(QWidget &label, const layout::Control &c);

} // namespace tarnwell::detail
