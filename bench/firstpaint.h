#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>

namespace tarnwell::bench {

// Ends the event loop once the watched widget has had its first paint: the
// quit is queued, so the paint and the flush of that frame finish first.
// Both start-up programs use this one filter, so they stop at the same point.
// With TARNWELL_BENCH_SMAPS naming a file, it copies the process's memory
// map there (/proc/self/smaps) once the frame is out, for script/bench to
// tell where the memory at first paint goes.
class QuitOnFirstPaint final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    saveMemoryMap();
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static void saveMemoryMap()
    {
        const QString to = qEnvironmentVariable("TARNWELL_BENCH_SMAPS");
        if (to.isEmpty()) {
            return;
        }
        QFile from(QStringLiteral("/proc/self/smaps"));
        QFile out(to);
        if (from.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
            out.write(from.readAll());
        }
    }

    bool done_ = false;
};

} // namespace tarnwell::bench
