#pragma once

// A line edit that tells a screen reader nothing of the selection Tab makes
// on arriving and drops on leaving.

#include <QLineEdit>

class QFocusEvent;

namespace tarnwell::detail {

// Arriving by Tab, QLineEdit selects the whole text and tells of it at once,
// while Qt tells of the focus only after: Orca would read the selection of a
// field it does not yet take as focused ("2200 selected"), then the field
// again on the focus. Leaving, QLineEdit drops that selection and tells of
// it while Orca still takes the field as focused: "Text unselected" before
// every next control. Untold, the selection is read once, with the field.
class QuietLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit QuietLineEdit(QWidget *parent) : QLineEdit(parent) {}

  protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace tarnwell::detail
