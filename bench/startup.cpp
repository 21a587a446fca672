// Start to first paint of the real window: the program's own start (see
// tarnwell::run), ending on Form1's first paint like the bare floor window.
#include <QApplication>

#include <cstdlib>

#include "firstpaint.h"
#include "tarnwell/application.h"

int main(int argc, char **argv)
{
    if (const auto status = tarnwell::beforeToolkit(argc, argv)) {
        return *status;
    }
    QApplication app(argc, argv);
    tarnwell::prepareApplication();
    const auto form = tarnwell::openMainWindow();
    tarnwell::bench::QuitOnFirstPaint quit;
    form->installEventFilter(&quit);
    const int status = QApplication::exec();
    // The measurement ends with the first frame: no teardown, which would
    // only add the cost of destroying more or fewer widgets.
    std::_Exit(status);
}
