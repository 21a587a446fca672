#include "access/textboundaries.h"

#include <QTextBoundaryFinder>

#include <vector>

namespace tarnwell::detail {
namespace {

// Where the pieces of this kind begin, and the text's end: 0 = b0 < b1 < ...
// < bn = length (just 0 for an empty text).
std::vector<int> boundaries(const QString &text, QAccessible::TextBoundaryType kind)
{
    std::vector<int> at{0};
    const int length = static_cast<int>(text.size());
    if (kind != QAccessible::CharBoundary && kind != QAccessible::WordBoundary) {
        if (length > 0) {
            at.push_back(length); // one line: the whole text is one piece
        }
        return at;
    }
    QTextBoundaryFinder finder(kind == QAccessible::CharBoundary ? QTextBoundaryFinder::Grapheme
                                                                 : QTextBoundaryFinder::Word,
                               text);
    // Each step moves forward, so there are at most length + 1 of them.
    for (qsizetype next = finder.toNextBoundary(); next > 0 && next <= length;
         next = finder.toNextBoundary()) {
        at.push_back(static_cast<int>(next));
    }
    if (at.back() != length) {
        at.push_back(length);
    }
    return at;
}

QString piece(const QString &text, const std::vector<int> &at, std::size_t k, int *start, int *end)
{
    if (k + 1 >= at.size()) { // past the last piece: nothing, at the end
        *start = *end = static_cast<int>(text.size());
        return {};
    }
    *start = at[k];
    *end = at[k + 1];
    return text.mid(*start, *end - *start);
}

// The index of the piece holding `offset`; at the end, the last piece for a
// whole line (the line the caret stands at) and none for the smaller kinds.
std::size_t pieceHolding(const std::vector<int> &at, int offset, QAccessible::TextBoundaryType kind)
{
    const bool wholeLine = kind != QAccessible::CharBoundary && kind != QAccessible::WordBoundary;
    std::size_t k = 0;
    while (k + 1 < at.size() && at[k + 1] <= offset) {
        ++k;
    }
    if (wholeLine && k + 1 >= at.size() && k > 0) {
        --k;
    }
    return k;
}

bool outside(const QString &text, int offset, int *start, int *end)
{
    if (offset >= 0 && offset <= text.size()) {
        return false;
    }
    *start = *end = -1;
    return true;
}

} // namespace

QString pieceAt(const QString &text, int offset, QAccessible::TextBoundaryType kind, int *start,
                int *end)
{
    if (outside(text, offset, start, end)) {
        return {};
    }
    const std::vector<int> at = boundaries(text, kind);
    return piece(text, at, pieceHolding(at, offset, kind), start, end);
}

QString pieceBefore(const QString &text, int offset, QAccessible::TextBoundaryType kind, int *start,
                    int *end)
{
    if (outside(text, offset, start, end)) {
        return {};
    }
    const std::vector<int> at = boundaries(text, kind);
    const std::size_t k = pieceHolding(at, offset, kind);
    if (k == 0) {
        *start = *end = 0;
        return {};
    }
    return piece(text, at, k - 1, start, end);
}

QString pieceAfter(const QString &text, int offset, QAccessible::TextBoundaryType kind, int *start,
                   int *end)
{
    if (outside(text, offset, start, end)) {
        return {};
    }
    const std::vector<int> at = boundaries(text, kind);
    return piece(text, at, pieceHolding(at, offset, kind) + 1, start, end);
}

std::vector<qreal> characterEdges(const QString &text, const QFontMetricsF &metrics)
{
    const auto length = static_cast<std::size_t>(text.size());
    std::vector<qreal> at(length + 1, 0);
    for (std::size_t k = 0; k < length; ++k) {
        const QChar c = text.at(static_cast<qsizetype>(k));
        if (c.isHighSurrogate() && k + 1 < length &&
            text.at(static_cast<qsizetype>(k + 1)).isLowSurrogate()) {
            at[k + 1] = at[k];
            at[k + 2] = at[k] + metrics.horizontalAdvance(text.mid(static_cast<qsizetype>(k), 2));
            ++k;
            continue;
        }
        at[k + 1] = at[k] + metrics.horizontalAdvance(c);
    }
    return at;
}

} // namespace tarnwell::detail
