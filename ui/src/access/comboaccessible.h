#pragma once

// A closed combo box as assistive technology sees it.

#include <QAccessibleTextInterface>

#include "access/wrappedaccessible.h"

class QComboBox;

namespace tarnwell::detail {

// Qt 6.4's combo box, with its shown choice as read-only text. Orca reads a
// combo box's value from its list's selection, which Qt 6.4 gives no screen
// reader, and else from its text: without one, "Mode combo box" alone, the
// choice unsaid.
class ComboAccessible final : public WrappedAccessible, public QAccessibleTextInterface {
  public:
    explicit ComboAccessible(QComboBox *box);

    void *interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface, over the shown choice
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    [[nodiscard]] QString text(int startOffset, int endOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    [[nodiscard]] int offsetAtPoint(const QPoint & /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    [[nodiscard]] QString attributes(int offset, int *startOffset, int *endOffset) const override;

  private:
    [[nodiscard]] QString shown() const;
};

} // namespace tarnwell::detail
