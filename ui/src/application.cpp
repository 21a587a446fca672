// The program's start: the face, the application's settings, the window and
// the event loop.
#include "tarnwell/application.h"

#include <QApplication>

#include <utility>

#include "tarnwell/face.h"

namespace tarnwell {
namespace {

constexpr const char *appId = "org.tarnwell.Tarnwell";

} // namespace

void prepareApplication()
{
    prepareFace();
    QApplication::setFont(faceFont(false));
    // The window's icon comes from the desktop entry this names: desktops
    // match the window to it. Looking the icon up in the theme ourselves cost
    // 10-17 ms of every start under X, and the SVG needs Qt's SVG plugin.
    QGuiApplication::setDesktopFileName(QLatin1String(appId));
}

std::unique_ptr<Form1> openMainWindow(std::function<void()> endProgram)
{
    auto form = std::make_unique<Form1>(std::move(endProgram));
    form->showMaximized();
    return form;
}

int run(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareApplication();
    const auto form = openMainWindow();
    return QApplication::exec();
}

} // namespace tarnwell
