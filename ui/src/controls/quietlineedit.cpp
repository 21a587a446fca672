#include "controls/quietlineedit.h"

#include <QAccessible>
#include <QFocusEvent>

namespace tarnwell::detail {
namespace {

// The field whose selection and caret changes are not told to assistive
// technology while it takes or loses the focus; the handler before ours.
const QObject *quietField = nullptr;
QAccessible::UpdateHandler toldBefore = nullptr;

void tellAllButQuietField(QAccessibleEvent *event)
{
    const QAccessible::Event type = event->type();
    if (event->object() == quietField &&
        (type == QAccessible::TextSelectionChanged || type == QAccessible::TextCaretMoved)) {
        return;
    }
    const QAccessible::UpdateHandler ours = QAccessible::installUpdateHandler(toldBefore);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(ours);
}

// Runs `handler` with `field`'s selection and caret changes untold.
template <typename Handler> void untold(const QObject *field, Handler handler)
{
    quietField = field;
    toldBefore = QAccessible::installUpdateHandler(tellAllButQuietField);
    handler();
    QAccessible::installUpdateHandler(toldBefore);
    quietField = nullptr;
}

} // namespace

void QuietLineEdit::focusInEvent(QFocusEvent *event)
{
    untold(this, [this, event] { QLineEdit::focusInEvent(event); });
}

void QuietLineEdit::focusOutEvent(QFocusEvent *event)
{
    untold(this, [this, event] { QLineEdit::focusOutEvent(event); });
}

} // namespace tarnwell::detail
