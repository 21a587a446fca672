// What a huge text costs in a field of the real window: the idle window's
// CPU after a paste, a keystroke at the end of the text, the accessible
// text's queries, and the memory after repeated paste, select all and
// delete. Prints one line per figure; asserts nothing.
//
//     QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=1.5 tarnwell_bench_paste [MiB]

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tarnwell/application.h"

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Resident memory in MB, from /proc.
double residentMegabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024;
        }
    }
    return 0;
}

// The event loop for `ms`, idle where the window is.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void key(QWidget *field, int key, Qt::KeyboardModifiers modifiers = {}, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

// Counts the paint events a widget receives: the caret's blinks.
class PaintCount final : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The share of a core the window takes over 3 s, from 2 s after the paste.
void idleAfterPaste(QLineEdit *field, qsizetype length)
{
    QGuiApplication::clipboard()->setText(QString(length, QLatin1Char('7')));
    key(field, Qt::Key_V, Qt::ControlModifier);
    settle(2000);
    PaintCount count;
    field->installEventFilter(&count);
    const double before = cpuSeconds();
    settle(3000);
    std::printf("idle after the paste: %.1f %% of a core over 3 s (%d repaints of the field, "
                "focused: %s)\n",
                (cpuSeconds() - before) / 3 * 100, count.paints, field->hasFocus() ? "yes" : "no");
    field->removeEventFilter(&count);
}

void keystrokeAtEnd(QLineEdit *field)
{
    key(field, Qt::Key_End);
    settle(50);
    QElapsedTimer timer;
    timer.start();
    key(field, Qt::Key_5, {}, QStringLiteral("5"));
    QCoreApplication::processEvents();
    const double typed = timer.nsecsElapsed() / 1e6;
    timer.restart();
    key(field, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    std::printf("a keystroke at the end: %.1f ms typed, %.1f ms erased\n", typed,
                timer.nsecsElapsed() / 1e6);
}

// The extents of the whole text, as AT-SPI's GetRangeExtents asks for them:
// one character's box after the other.
void rangeExtents(QLineEdit *field, int length)
{
    field->setText(QString(length, QLatin1Char('3')));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(field)->textInterface();
    QElapsedTimer timer;
    timer.start();
    QRect all;
    for (int i = 0; i < length; ++i) {
        all |= text->characterRect(i);
    }
    const double boxes = timer.nsecsElapsed() / 1e6;
    timer.restart();
    int start = 0;
    int end = 0;
    (void)text->textAtOffset(length / 2, QAccessible::WordBoundary, &start, &end);
    std::printf("%d characters: their boxes in %.1f ms, the word at the middle in %.2f ms\n",
                length, boxes, timer.nsecsElapsed() / 1e6);
}

void repeatedPastes(QLineEdit *field)
{
    field->clear();
    settle(200);
    const double before = residentMegabytes();
    QGuiApplication::clipboard()->setText(QString(1024 * 1024, QLatin1Char('1')));
    for (int cycle = 0; cycle < 12; ++cycle) {
        key(field, Qt::Key_V, Qt::ControlModifier);
        key(field, Qt::Key_A, Qt::ControlModifier);
        key(field, Qt::Key_Delete);
        settle(50);
    }
    std::printf("12 x (1 MiB paste, select all, delete): %.0f MB resident before, %.0f MB after\n",
                before, residentMegabytes());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tarnwell::prepareApplication();
    const auto form = tarnwell::openMainWindow();
    settle(500);
    const qsizetype mebibytes = argc > 1 ? std::atoi(argv[1]) : 5;
    auto *row = form->findChild<QTabBar *>();
    row->setCurrentIndex(2);
    auto *field = form->findChild<QLineEdit *>(QStringLiteral("Text7"));
    form->activateWindow();
    field->setFocus(Qt::MouseFocusReason);
    settle(100);
    idleAfterPaste(field, mebibytes * 1024 * 1024);
    keystrokeAtEnd(field);
    for (const int length : {1000, 4000, 16000}) {
        rangeExtents(field, length);
    }
    repeatedPastes(field);
    std::fflush(stdout);
    std::_Exit(0);
}
