#pragma once

// The Announcer as assistive technology sees it: a notification whose name is
// the last announcement.

#include <QAccessibleObject>

namespace tarnwell::detail {

class Announcer;

class AnnouncerAccessible final : public QAccessibleObject {
  public:
    explicit AnnouncerAccessible(Announcer *announcer);

    [[nodiscard]] QAccessibleInterface *parent() const override;
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] QAccessibleInterface *child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface * /*child*/) const override
    {
        return -1;
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
    [[nodiscard]] QAccessible::State state() const override;

  private:
    [[nodiscard]] Announcer *announcer() const;
};

} // namespace tarnwell::detail
