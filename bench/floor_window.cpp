// Start-up floors, shown maximised like the real window and ending on the
// first paint: by default the bare window of the same controls; --empty a
// plain window of the same size with no text at all; --label the same with
// one label, so the first text any Qt window draws is paid for.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bare_window.h"
#include "firstpaint.h"

namespace {

std::unique_ptr<QWidget> floorWindow(const char *kind)
{
    if (kind == nullptr) {
        return std::make_unique<tarnwell::bench::BareWindow>();
    }
    auto window = std::make_unique<QWidget>();
    if (std::strcmp(kind, "--label") == 0) {
        auto *label = new QLabel(QStringLiteral("Enter desired Value"), window.get());
        label->move(16, 16);
    } else if (std::strcmp(kind, "--empty") != 0) {
        return nullptr;
    }
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const auto window = floorWindow(argc > 1 ? argv[1] : nullptr);
    if (!window) {
        std::fputs("usage: tarnwell_floor_window [--empty | --label]\n", stderr);
        return 2;
    }
    tarnwell::bench::QuitOnFirstPaint quit;
    window->installEventFilter(&quit);
    window->showMaximized();
    const int status = QApplication::exec();
    // The measurement ends with the first frame: no teardown, which would
    // only add the cost of destroying more or fewer widgets.
    std::_Exit(status);
}
