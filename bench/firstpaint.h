#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace tarnwell::bench {

// Ends the event loop once the watched widget has had its first paint: the
// quit is queued, so the paint and the flush of that frame finish first.
// Both start-up programs use this one filter, so they stop at the same point.
class QuitOnFirstPaint final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool done_ = false;
};

} // namespace tarnwell::bench
