#pragma once

// The pieces of a one-line text that assistive technology asks for by
// offset: a character, a word, or the whole line (sentence, paragraph, line
// and no boundary alike). Each answer is found in a bounded walk over the
// text, so no offset can make it spin; Qt 6.4's own walk never ends when
// asked for the line at the offset just past the last character.

#include <QAccessible>
#include <QFontMetricsF>
#include <QString>

#include <vector>

namespace tarnwell::detail {

// The piece at, before or after `offset` (0 to the text's length), with its
// start and end offsets. An offset outside the text gives an empty piece at
// -1, -1.
[[nodiscard]] QString pieceAt(const QString &text, int offset, QAccessible::TextBoundaryType kind,
                              int *start, int *end);
[[nodiscard]] QString pieceBefore(const QString &text, int offset,
                                  QAccessible::TextBoundaryType kind, int *start, int *end);
[[nodiscard]] QString pieceAfter(const QString &text, int offset,
                                 QAccessible::TextBoundaryType kind, int *start, int *end);

// Where each offset of `text` stands from its start in `metrics`' font: n +
// 1 edges for n characters, the last the text's end; the two halves of a
// surrogate pair share the pair's start. One pass over the text.
[[nodiscard]] std::vector<qreal> characterEdges(const QString &text, const QFontMetricsF &metrics);

} // namespace tarnwell::detail
