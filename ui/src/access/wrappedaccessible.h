#pragma once

// Qt's own accessible interface of a widget, worn inside one of ours.

#include <QAccessibleInterface>

namespace tarnwell::detail {

// Qt's own interface for `object`, made by Qt's factories as if ours had
// none: for a widget whose Qt interface is right in all but a few answers,
// which a wrapper then corrects. The cache keeps it under its own id; the
// wrapper, cached for the object, ends it (WrappedAccessible).
[[nodiscard]] QAccessibleInterface *qtOwnAccessible(QObject *object);

// Whether our factory is being passed over for `object` just now.
[[nodiscard]] bool askingQtOwn(const QObject *object);

// An interface that answers every question with Qt's own interface of the
// same object; a subclass overrides what Qt's gets wrong. The object's own
// children (Qt's table cells, tab buttons) keep Qt's interfaces, and find
// this one as their parent, since the cache gives it for the object.
class WrappedAccessible : public QAccessibleInterface {
  public:
    explicit WrappedAccessible(QObject *object);
    ~WrappedAccessible() override;
    WrappedAccessible(const WrappedAccessible &) = delete;
    WrappedAccessible &operator=(const WrappedAccessible &) = delete;

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QObject *object() const override;
    [[nodiscard]] QWindow *window() const override;
    [[nodiscard]] QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override;
    [[nodiscard]] QAccessibleInterface *focusChild() const override;
    [[nodiscard]] QAccessibleInterface *childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface *parent() const override;
    [[nodiscard]] QAccessibleInterface *child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface *child) const override;
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QColor foregroundColor() const override;
    [[nodiscard]] QColor backgroundColor() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

  protected:
    // Qt's interface: never null while this one is valid.
    [[nodiscard]] QAccessibleInterface *own() const { return own_; }

  private:
    QAccessibleInterface *own_;
    QAccessible::Id ownId_ = 0;
};

} // namespace tarnwell::detail
