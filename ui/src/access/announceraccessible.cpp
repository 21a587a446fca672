#include "access/announceraccessible.h"

#include <QWidget>

#include "access/announcer.h"

namespace tarnwell::detail {

AnnouncerAccessible::AnnouncerAccessible(Announcer *announcer) : QAccessibleObject(announcer) {}

Announcer *AnnouncerAccessible::announcer() const
{
    return static_cast<Announcer *>(object());
}

QAccessibleInterface *AnnouncerAccessible::parent() const
{
    QWidget *window = announcer()->window();
    return window != nullptr ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

QString AnnouncerAccessible::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? announcer()->text() : QString();
}

QAccessible::State AnnouncerAccessible::state() const
{
    // An empty state set makes Orca drop the event; a read-only, shown
    // status is what a notification is.
    QAccessible::State s;
    s.readOnly = true;
    return s;
}

} // namespace tarnwell::detail
