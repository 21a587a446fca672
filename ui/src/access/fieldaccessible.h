#pragma once

// A text field as assistive technology sees it.

#include <QAccessibleWidget>
#include <QFont>
#include <QString>

#include <vector>

class QLineEdit;

namespace tarnwell::detail {

// Qt 6.4's line-edit interface, rewritten on QLineEdit's public API where
// it misleads a screen reader: its text attributes are one run over the
// whole text (Qt's runs of length zero make Orca split "2200" into "2200"
// and "220"), every boundary query is answered in a bounded walk (see
// textboundaries.h), and the description tells like fields apart.
class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
  public:
    explicit FieldAccessible(QLineEdit *field);

    void *interface_cast(QAccessible::InterfaceType type) override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    [[nodiscard]] QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int position) override;
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int *startOffset, int *endOffset) const override;
    [[nodiscard]] QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int *startOffset, int *endOffset) const override;
    [[nodiscard]] QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                       int *startOffset, int *endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString &text) override;
    void replaceText(int startOffset, int endOffset, const QString &text) override;

  private:
    [[nodiscard]] QLineEdit *field() const;
    // -2 stands for the caret, as in Qt's own text interfaces.
    [[nodiscard]] int resolved(int offset) const;
    // Where each character of the field's text begins, and the end.
    [[nodiscard]] const std::vector<qreal> &edges() const;

    mutable QString edgesText_;
    mutable QFont edgesFont_;
    mutable std::vector<qreal> edges_;
    // Characters measured so far, told as the field's characterMeasures.
    mutable int measured_ = 0;
};

} // namespace tarnwell::detail
