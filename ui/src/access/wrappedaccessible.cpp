#include "access/wrappedaccessible.h"

#include <QAccessible>
#include <QColor>
#include <QRect>
#include <QWindow>

namespace tarnwell::detail {
namespace {

// The object Qt's own interface is being made for (one at a time: the
// window has one thread).
const QObject *passedOver = nullptr;

} // namespace

QAccessibleInterface *qtOwnAccessible(QObject *object)
{
    passedOver = object;
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
    passedOver = nullptr;
    return own;
}

bool askingQtOwn(const QObject *object)
{
    return object != nullptr && object == passedOver;
}

WrappedAccessible::WrappedAccessible(QObject *object) : own_(qtOwnAccessible(object))
{
    // Qt's interface went into the cache under the object; the cache now
    // files this one under it instead (the factory's answer), and Qt's
    // stays reachable by its id alone, which ends it with this one.
    Q_ASSERT(own_ != nullptr);
    ownId_ = QAccessible::uniqueId(own_);
}

WrappedAccessible::~WrappedAccessible()
{
    // By id: at the application's end the cache may have ended it already.
    QAccessible::deleteAccessibleInterface(ownId_);
}

bool WrappedAccessible::isValid() const
{
    return own_->isValid();
}

QObject *WrappedAccessible::object() const
{
    return own_->object();
}

QWindow *WrappedAccessible::window() const
{
    return own_->window();
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
WrappedAccessible::relations(QAccessible::Relation match) const
{
    return own_->relations(match);
}

QAccessibleInterface *WrappedAccessible::focusChild() const
{
    return own_->focusChild();
}

QAccessibleInterface *WrappedAccessible::childAt(int x, int y) const
{
    return own_->childAt(x, y);
}

QAccessibleInterface *WrappedAccessible::parent() const
{
    return own_->parent();
}

QAccessibleInterface *WrappedAccessible::child(int index) const
{
    return own_->child(index);
}

int WrappedAccessible::childCount() const
{
    return own_->childCount();
}

int WrappedAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return own_->indexOfChild(child);
}

QString WrappedAccessible::text(QAccessible::Text t) const
{
    return own_->text(t);
}

void WrappedAccessible::setText(QAccessible::Text t, const QString &text)
{
    own_->setText(t, text);
}

QRect WrappedAccessible::rect() const
{
    return own_->rect();
}

QAccessible::Role WrappedAccessible::role() const
{
    return own_->role();
}

QAccessible::State WrappedAccessible::state() const
{
    return own_->state();
}

QColor WrappedAccessible::foregroundColor() const
{
    return own_->foregroundColor();
}

QColor WrappedAccessible::backgroundColor() const
{
    return own_->backgroundColor();
}

void *WrappedAccessible::interface_cast(QAccessible::InterfaceType type)
{
    return own_->interface_cast(type);
}

} // namespace tarnwell::detail
