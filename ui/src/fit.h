#pragma once

// The size at which a scalable face sets every caption of the layout in its
// box, with the line breaks of the face the layout is drawn for.

#include <QFont>

#include <functional>

namespace tarnwell::detail {

// `font(bold, pixels)` is the face at that pixel size. Gives the largest
// size from `largest` down to `smallest` at which every label's text fits
// its box (fixed labels in as many lines as the box has 13-pixel rows), every
// button's and tab's caption fits it and a bold line fits a list row; else
// `smallest`. Needs a QGuiApplication (the metrics are the screen's).
[[nodiscard]] int fittingPixelSize(const std::function<QFont(bool, int)> &font, int largest,
                                   int smallest);

} // namespace tarnwell::detail
