/*
 * Tests whether a window system Qt would try can be reached, and turns a failed start into one
 * line on standard error. displayProblem walks the platform list taken from the arguments or the
 * environment and stops at the first entry that connects or that it has no test for.
 * PlatformStartGuard covers the start itself: while it lives, Qt's messages collect in the shared
 * held_, to be replayed by its destructor or, on a fatal one, reduced to the line from
 * noDisplayLine as the process ends.
 */
#include "tarnwell/display.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>
#include <vector>

namespace tarnwell {
namespace {

// Unset and empty look the same to callers. The view points into the environment itself, so it
// holds only while the variable is unchanged.
std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view(value);
}

// The value of Qt's option `-name` (or `--name`) in argv; the last one wins,
// as in Qt.
std::string_view argument(int argc, const char *const *argv, std::string_view name)
{
    std::string_view value;
    // Stops one short of the end, so a name in last place, with no value after it, is ignored.
    for (int k = 1; k + 1 < argc; ++k) {
        std::string_view arg(argv[k]);
        if (arg.starts_with("--")) {
            arg.remove_prefix(1);
        }
        if (arg.size() == name.size() + 1 && arg.front() == '-' && arg.substr(1) == name) {
            value = argv[++k];
        }
    }
    return value;
}

// The platform list Qt goes through, first to last, each "name[:options]".
std::vector<std::string_view> platforms(int argc, const char *const *argv)
{
    std::string_view list = argument(argc, argv, "platform");
    if (list.empty()) {
        list = environment("QT_QPA_PLATFORM");
    }
    if (list.empty()) {
        list = environment("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    }
    std::vector<std::string_view> names;
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(';'), list.size());
        // Both ends are clamped: in "xcb;wayland:x" the colon at 11 belongs to the second entry,
        // so the first is cut at the semicolon, at 3.
        if (const std::string_view name = list.substr(0, std::min(list.find(':'), end));
            !name.empty()) {
            names.push_back(name);
        }
        // Drops the entry and its semicolon; the last entry has none, and removing more than is
        // left would be undefined.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return names;
}

std::optional<std::string> x11Problem(int argc, const char *const *argv)
{
    std::string display(argument(argc, argv, "display"));
    if (display.empty()) {
        display = environment("DISPLAY");
    }
    if (display.empty()) {
        return "no display: DISPLAY is not set";
    }
    // The same connection the X11 plugin opens, authentication included;
    // the plugin then opens its own.
    xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
    // xcb_connect reports failure through the object it returns, which must be disconnected even
    // then, and read before that frees it.
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) {
        return "cannot open display '" + display + "'";
    }
    return std::nullopt;
}

std::optional<std::string> waylandProblem()
{
    if (!environment("WAYLAND_SOCKET").empty()) {
        return std::nullopt; // a connection handed over by the compositor
    }
    // As libwayland-client finds the compositor.
    std::string name(environment("WAYLAND_DISPLAY"));
    if (name.empty()) {
        name = "wayland-0";
    }
    std::string path = name;
    if (!name.starts_with('/')) {
        const std::string_view runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return "no Wayland display: XDG_RUNTIME_DIR is not set";
        }
        path = std::string(runtime) + "/" + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equal length is refused too: the copy below needs one more byte for the terminating null.
    if (path.size() >= sizeof(address.sun_path)) {
        return "cannot connect to the Wayland display '" + name + "'";
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0) {
        close(fd);
    }
    if (!connected) {
        return "cannot connect to the Wayland display '" + name + "'";
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> displayProblem(int argc, const char *const *argv)
{
    std::string problems;
    for (const std::string_view platform : platforms(argc, argv)) {
        std::optional<std::string> problem;
        if (platform == "xcb") {
            problem = x11Problem(argc, argv);
        } else if (platform.starts_with("wayland")) {
            problem = waylandProblem();
        } else {
            return std::nullopt; // no display of ours to test: Qt's to judge
        }
        if (!problem) {
            return std::nullopt;
        }
        problems += (problems.empty() ? "" : " and ") + *problem;
    }
    // Each failed platform adds text, so this is reached only when the list held no names, as with
    // ";".
    if (problems.empty()) {
        return "no window system platform given";
    }
    return problems;
}

std::string noDisplayLine(std::string_view problem)
{
    return "tarnwell: " + std::string(problem) + "; tarnwell-cli prints the same sheet without one";
}

// Static because Qt's message handler is a plain function with no object passed to it; guards
// alive together would share this list.
std::vector<PlatformStartGuard::Held> PlatformStartGuard::held_;

PlatformStartGuard::PlatformStartGuard() : previous_(qInstallMessageHandler(handle))
{
    held_.clear();
}

PlatformStartGuard::~PlatformStartGuard()
{
    // Must come before the replay: qt_message_output calls the installed handler, and handle would
    // append to held_ while the loop walks it.
    qInstallMessageHandler(previous_);
    for (const Held &message : held_) {
        qt_message_output(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                          message.text);
    }
    held_.clear();
}

void PlatformStartGuard::handle(QtMsgType type, const QMessageLogContext &context,
                                const QString &text)
{
    if (type == QtFatalMsg) {
        // Qt's last warning names the platform that failed; its fatal
        // message only says that none could be started, and advises
        // reinstalling.
        const QString why =
            held_.empty() ? text.section(QLatin1Char('.'), 0, 0) : held_.back().text;
        std::cerr << noDisplayLine("the window system could not be started (" +
                                   why.simplified().toStdString() + ")")
                  << std::endl;
        // Returning from a fatal message would let Qt abort. _Exit runs no destructors, so the
        // held messages are never replayed.
        std::_Exit(1);
    }
    // A category's name is a string of the program's (or Qt's) own, which
    // outlives the message.
    held_.push_back({type, context.category, text});
}

} // namespace tarnwell
