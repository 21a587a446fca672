// Start-up floor: the bare window of the same controls, shown maximised like
// the real one, ending on its first paint.
#include <QApplication>

#include <cstdlib>

#include "bare_window.h"
#include "firstpaint.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tarnwell::bench::BareWindow window;
    tarnwell::bench::QuitOnFirstPaint quit;
    window.installEventFilter(&quit);
    window.showMaximized();
    const int status = QApplication::exec();
    // The measurement ends with the first frame: no teardown, which would
    // only add the cost of destroying more or fewer widgets.
    std::_Exit(status);
}
