#include "access/announcer.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>

namespace tarnwell::detail {

Announcer::Announcer() : QObject(QCoreApplication::instance())
{
    setObjectName(QStringLiteral("announcer"));
}

Announcer *Announcer::instance()
{
    static QPointer<Announcer> announcer;
    if (announcer.isNull()) {
        announcer = new Announcer;
    }
    return announcer;
}

void Announcer::announce(QWidget *window, const QString &text)
{
    window_ = window;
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
