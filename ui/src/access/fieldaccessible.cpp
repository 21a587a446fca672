/*
 * Answers questions about a QLineEdit's text, caret, selection and character boxes, and carries
 * out edits on it. The text is read from the field on each call; only the character edges are
 * cached, in mutable members, until the text or font changes. Boundary queries turn the caret's
 * special offset into a real one and leave the splitting to the piece functions. Edits go through
 * the field's own caret and selection, so they move what the user sees.
 */
#include "access/fieldaccessible.h"

#include <QFontMetricsF>
#include <QLineEdit>

#include <algorithm>

#include "access/fielddescriptions.h"
#include "access/textboundaries.h"

namespace tarnwell::detail {

FieldAccessible::FieldAccessible(QLineEdit *field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

// The cast needs no check, as the constructor takes nothing but a QLineEdit.
QLineEdit *FieldAccessible::field() const
{
    return static_cast<QLineEdit *>(widget());
}

void *FieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The result travels as a bare void pointer, and each base sits at its own address within the
    // object, so the cast must name exactly the interface asked for.
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface *>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QString FieldAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value) {
        return field()->text();
    }
    if (t == QAccessible::Description) {
        const QString own = QAccessibleWidget::text(t);
        // A description set on the widget itself wins; the table of descriptions only fills in for
        // an empty one.
        return own.isEmpty() ? fieldDescription(*field()) : own;
    }
    return QAccessibleWidget::text(t);
}

void FieldAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t == QAccessible::Value) {
        field()->setText(text);
        return;
    }
    QAccessibleWidget::setText(t, text);
}

QAccessible::State FieldAccessible::state() const
{
    // Starts from the widget's general state, so that flags such as focus and disabled are kept.
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !field()->isReadOnly();
    s.readOnly = field()->isReadOnly();
    s.selectableText = true;
    return s;
}

int FieldAccessible::resolved(int offset) const
{
    // With the caret at 3, -2 gives 3; any other offset passes through unchanged, negative or too
    // large ones included.
    return offset == -2 ? field()->cursorPosition() : offset;
}

void FieldAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, index 0; any other index keeps the empty range set
    // above. With "20" selected in "2200" from 1, the answer is 1 and 3.
    if (selectionIndex == 0 && field()->hasSelectedText()) {
        *startOffset = field()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
    }
}

int FieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void FieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0) {
        field()->deselect();
    }
}

void FieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0) {
        // QLineEdit takes a start and a length, not an end: 1 to 3 becomes start 1, length 2.
        field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int FieldAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void FieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString FieldAccessible::text(int startOffset, int endOffset) const
{
    const QString all = field()->text();
    const int length = static_cast<int>(all.size());
    // -1 as the end stands for the end of the text.
    const int end = endOffset == -1 ? length : std::clamp(endOffset, 0, length);
    // Clamped against the end, which is already within the text, so the length below is never
    // negative: on "2200", 1 to 3 gives "20", and 3 to 1 gives nothing.
    const int start = std::clamp(startOffset, 0, end);
    return all.mid(start, end - start);
}

QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const
{
    return pieceBefore(field()->text(), resolved(offset), boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    return pieceAfter(field()->text(), resolved(offset), boundaryType, startOffset, endOffset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                      int *startOffset, int *endOffset) const
{
    return pieceAt(field()->text(), resolved(offset), boundaryType, startOffset, endOffset);
}

int FieldAccessible::characterCount() const
{
    return static_cast<int>(field()->text().size());
}

const std::vector<qreal> &FieldAccessible::edges() const
{
    // The text is shared with the field's own: while this copy is held, any
    // change gives the field's text other storage, so the same storage and
    // size are the same text.
    const QString all = field()->text();
    if (all.constData() != edgesText_.constData() || all.size() != edgesText_.size() ||
        field()->font() != edgesFont_) {
        edgesText_ = all;
        // The font is part of the cache's key, since a new font moves the edges of an unchanged
        // text.
        edgesFont_ = field()->font();
        edges_ = characterEdges(all, QFontMetricsF(edgesFont_));
        // A running total over all measurements, not the current length: measuring "22" and then
        // "220" leaves 5.
        measured_ += static_cast<int>(all.size());
        field()->setProperty("characterMeasures", measured_);
    }
    return edges_;
}

QRect FieldAccessible::characterRect(int offset) const
{
    const std::vector<qreal> &at = edges();
    // The edges are one more than the characters, so the last valid offset is the size less 2:
    // four characters have five edges, and offset 4 has no box.
    if (offset < 0 || offset + 1 >= static_cast<int>(at.size())) {
        return {};
    }
    // Measured from the caret, which stands where the field has scrolled to;
    // each character's edges are measured once per text, so a box costs the
    // same wherever it is and the boxes of a whole text cost one measure.
    const auto caret = static_cast<std::size_t>(field()->cursorPosition());
    const QRect line = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const auto k = static_cast<std::size_t>(offset);
    // The distance between two edges holds however far the field has scrolled. With edges 0, 8, 16
    // and 24, the caret at 2 and its line centred on 30, character 0 starts at 30 + 0 - 16 = 14
    // and is 8 wide.
    const int x = line.center().x() + qRound(at[k] - at[std::min(caret, at.size() - 1)]);
    const QRect box(x, line.top(), qRound(at[k + 1] - at[k]), line.height());
    return QRect(field()->mapToGlobal(box.topLeft()), box.size());
}

int FieldAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = field()->mapFromGlobal(point);
    // The rectangle is tested first because cursorPositionAt gives a position for a point outside
    // the field too.
    return field()->rect().contains(local) ? field()->cursorPositionAt(local) : -1;
}

void FieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to follow its caret. Visiting the end first and the start last leaves the
    // start in view, even where the substring is wider than the field; the caret stays there.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString FieldAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The field has one look throughout: one run, empty of attributes, over
    // the whole text, whatever offset is asked.
    const int length = characterCount();
    // An offset equal to the length is accepted, as the caret may stand behind the last character.
    if (resolved(offset) < 0 || resolved(offset) > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return {};
}

void FieldAccessible::deleteText(int startOffset, int endOffset)
{
    field()->setSelection(startOffset, endOffset - startOffset);
    field()->del();
}

void FieldAccessible::insertText(int offset, const QString &text)
{
    // Moving the caret drops any selection, which insert would otherwise replace.
    field()->setCursorPosition(offset);
    field()->insert(text);
}

void FieldAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // insert replaces the selected text, so selecting the range first makes removal and insertion
    // one call.
    field()->setSelection(startOffset, endOffset - startOffset);
    field()->insert(text);
}

} // namespace tarnwell::detail
