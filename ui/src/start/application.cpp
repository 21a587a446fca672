// The program's start: the face, the application's settings, the window and
// the event loop.
#include "tarnwell/application.h"

#include <QApplication>
#include <QIcon>

#include <iostream>
#include <optional>
#include <utility>

#include "look/iconengine.h"
#include "look/palette.h"
#include "tarnwell/commandline.h"
#include "tarnwell/display.h"
#include "tarnwell/face.h"
#include "tarnwell/sessionbus.h"
#include "tarnwell/settings.h"

// The icon's resource (written by ui/CMakeLists.txt) lives in a static
// library: its registration is linked in only when something refers to it.
// Outside any namespace, as Qt requires.
static void initIconResource()
{
    Q_INIT_RESOURCE(icons);
}

namespace tarnwell {
namespace {

constexpr const char *appId = "org.tarnwell.Tarnwell";

} // namespace

void prepareApplication()
{
    detail::keepDesignLook();
    prepareFace();
    QApplication::setFont(faceFont(false));
    // The icon from the program itself: a theme lookup cost 10-17 ms of
    // every start under X, and the SVG would need Qt's SVG plugin.
    QApplication::setWindowIcon(windowIcon());
    // Desktops match the window to the desktop entry this names (on Wayland
    // it is the app id), for its name and icon in task bars and docks.
    QGuiApplication::setDesktopFileName(QLatin1String(appId));
}

std::unique_ptr<Form1> openMainWindow(std::function<void()> endProgram)
{
    auto form = std::make_unique<Form1>(std::move(endProgram));
    form->showMaximized();
    return form;
}

std::optional<int> beforeToolkit(int argc, char **argv)
{
    if (const auto status = readCommandLine(argc, argv, std::cout, std::cerr)) {
        return status;
    }
    boundScaleSettings(std::cerr);
    if (const auto problem = displayProblem(argc, argv)) {
        std::cerr << noDisplayLine(*problem) << '\n';
        return 1;
    }
    // After the display: a silent bus is waited for, a display is not.
    leaveSilentSessionBus(std::cerr);
    return std::nullopt;
}

QIcon windowIcon()
{
    static const bool registered = (initIconResource(), true);
    (void)registered;
    std::vector<std::pair<int, QString>> pictures;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        pictures.emplace_back(side, QStringLiteral(":/icons/%1.rgba").arg(side));
    }
    // X sends every offered size as _NET_WM_ICON at each start; the 256 px
    // picture alone added about 5 ms there (a 256 KiB property), for task
    // bars that show 16 to 48. It stays for whoever asks for a larger pixmap.
    return QIcon(new detail::SizedPicturesEngine(std::move(pictures), 128));
}

int run(int argc, char **argv)
{
    if (const auto status = beforeToolkit(argc, argv)) {
        return *status;
    }
    std::optional<QApplication> app;
    {
        // Should the display go away between the test and Qt's own
        // connection, Qt's abort becomes the same one line and status 1.
        const PlatformStartGuard guard;
        app.emplace(argc, argv);
    }
    prepareApplication();
    const auto form = openMainWindow();
    return QApplication::exec();
}

} // namespace tarnwell
