#pragma once

// Whether the window system can be reached, found out before QApplication
// is created: Qt aborts (status 134, a core dump) when no platform it tries
// can connect, with a message that points to reinstalling.

#include <QString>
#include <QtGlobal>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell {

// Works out the platforms Qt will try, as Qt does (-platform in argv, else
// QT_QPA_PLATFORM, else X11, with Wayland first in a Wayland session), and
// connects to each display the way its plugin will: libxcb for X11 (DISPLAY
// or -display), the socket for Wayland (WAYLAND_DISPLAY in
// XDG_RUNTIME_DIR, or WAYLAND_SOCKET, where a first round trip must come
// back). A display that takes the connection and does not answer within
// about a second (or an authority file that never ends) counts as one that
// cannot be reached. Platforms without a display, such as offscreen or
// minimal, are left to Qt. Returns nullopt when one of them can be reached,
// else what went wrong, e.g. "cannot open display ':1234'".
[[nodiscard]] std::optional<std::string> displayProblem(int argc, const char *const *argv);

// The one line the program prints for `problem`: the problem and the way out.
[[nodiscard]] std::string noDisplayLine(std::string_view problem);

// Held around the creation of QApplication, should the display go away
// between displayProblem() and Qt's own connection: Qt's fatal message (no
// platform plugin could be started) becomes one line of noDisplayLine() and
// status 1 instead of an abort. Qt's warnings meanwhile are held back, and
// passed on when the start succeeds.
class PlatformStartGuard {
  public:
    PlatformStartGuard();
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;

  private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);
    struct Held {
        QtMsgType type;
        const char *category;
        QString text;
    };
    static std::vector<Held> held_;

    QtMessageHandler previous_;
};

} // namespace tarnwell
