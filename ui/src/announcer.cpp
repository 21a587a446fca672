#include "announcer.h"

#include <QAccessible>
#include <QWidget>

namespace tarnwell::detail {

Announcer::Announcer(QWidget *window) : QObject(window)
{
    setObjectName(QStringLiteral("announcer"));
}

Announcer *Announcer::of(QWidget *window)
{
    auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    return announcer != nullptr ? announcer : new Announcer(window);
}

QWidget *Announcer::window() const
{
    return static_cast<QWidget *>(parent());
}

void Announcer::announce(const QString &text)
{
    text_ = text;
    // Hidden first, so that every announcement is a new showing, even of
    // the same words.
    QAccessibleEvent hide(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hide);
    QAccessibleEvent show(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
    emit announced(text);
}

} // namespace tarnwell::detail
