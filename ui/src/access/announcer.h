#pragma once

// What a screen reader is told after a calculation, without moving the focus.

#include <QObject>
#include <QPointer>
#include <QString>

namespace tarnwell::detail {

// A status that assistive technology hears as a notification each time it is
// shown. Qt 6.4 has no announcement event, and its name and description
// change events carry no text that Orca 43 can speak; the "showing" change of
// an object in the notification role is what Orca presents, wherever the
// focus is. The object is not a widget: nothing is drawn, nothing takes focus,
// and it is no child of the window in the accessibility tree.
class Announcer final : public QObject {
    Q_OBJECT
  public:
    // The application's announcer, made when first asked for (a run with
    // no calculation never has one) and owned by the application, so that
    // a window keeps exactly the objects it was built with.
    [[nodiscard]] static Announcer *instance();

    [[nodiscard]] QString text() const { return text_; }
    // The window whose calculation was announced last; null once it is gone.
    [[nodiscard]] QWidget *window() const { return window_; }

    void announce(QWidget *window, const QString &text);

  signals:
    // After each announcement has gone out to assistive technology.
    void announced(const QString &text);

  private:
    Announcer();

    QPointer<QWidget> window_;
    QString text_;
};

} // namespace tarnwell::detail
