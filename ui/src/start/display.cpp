#include "tarnwell/display.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

namespace tarnwell {
namespace {

// How long a display has to answer. A server answers a new client at once;
// one that accepts and never answers (or an authority file that never ends)
// would keep the start waiting for ever, and Qt's plugins after it.
constexpr std::chrono::milliseconds answerLimit{1000};
constexpr std::string_view silent = ": no answer within a second";
// An authority file holds an entry of about 50 bytes per display and host;
// one larger than this is no authority file.
constexpr off_t largestAuthority = 1 << 20;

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
        if (const std::string_view name = list.substr(0, std::min(list.find(':'), end));
            !name.empty()) {
            names.push_back(name);
        }
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return names;
}

// The same connection the X11 plugin opens, authentication included (the
// plugin then opens its own), in a thread of its own: libxcb waits for the
// server's answer without limit, and reads the authority file to its end.
// nullopt: no answer within answerLimit; the thread is left to the exit.
std::optional<bool> x11Connects(const std::string &display)
{
    std::packaged_task<bool()> attempt([display] {
        xcb_connection_t *connection = xcb_connect(display.c_str(), nullptr);
        const bool connected = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return connected;
    });
    std::future<bool> connected = attempt.get_future();
    std::thread(std::move(attempt)).detach();
    if (connected.wait_for(answerLimit) != std::future_status::ready) {
        return std::nullopt;
    }
    return connected.get();
}

// The authority file libxcb reads, as libXau names it.
std::string authorityFile()
{
    if (const std::string_view chosen = environment("XAUTHORITY"); !chosen.empty()) {
        return std::string(chosen);
    }
    return std::string(environment("HOME")) + "/.Xauthority";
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
    const std::optional<bool> connected = x11Connects(display);
    if (connected == true) {
        return std::nullopt;
    }
    const std::string problem = "cannot open display '" + display + "'";
    if (connected == false) {
        return problem;
    }
    // Silent: an authority file that is no file (/dev/zero never ends) is
    // the likelier cause, and the one to name.
    const std::string authority = authorityFile();
    struct stat status {};
    if (stat(authority.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
        return problem + ": its authority file '" + authority + "' is not one";
    }
    // libxcb reads the whole file, entry by entry: one of gigabytes (a
    // sparse file reads as endless empty entries) keeps it reading.
    if (S_ISREG(status.st_mode) && status.st_size > largestAuthority) {
        return problem + ": its authority file '" + authority + "' holds " +
               std::to_string(status.st_size) + " bytes, too many to be one";
    }
    return problem + std::string(silent);
}

enum class Answer { Given, Refused, None };

// Whether the compositor at the other end of `fd` answers a wl_display.sync
// with its wl_callback.done within answerLimit, in the protocol's own words:
// each message is its object, then its size (high 16 bits) and opcode, then
// its arguments, in host byte order. A socket that only listens takes the
// request and never answers, as Qt's plugin would then wait.
Answer waylandAnswers(int fd)
{
    constexpr std::uint32_t display = 1;  // wl_display, always object 1
    constexpr std::uint32_t callback = 2; // the first new object's id
    constexpr std::uint32_t header = 8;
    const std::array<std::uint32_t, 3> sync = {display, (12U << 16) | 0U, callback};
    if (send(fd, sync.data(), sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync)) {
        return Answer::Refused;
    }
    const auto deadline = std::chrono::steady_clock::now() + answerLimit;
    std::array<unsigned char, 4096> received{};
    std::size_t have = 0;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) == 0) {
            return Answer::None;
        }
        const ssize_t got = recv(fd, received.data() + have, received.size() - have, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return Answer::Refused;
        }
        have += static_cast<std::size_t>(got);
        std::size_t at = 0;
        while (have - at >= header) {
            std::array<std::uint32_t, 2> words{};
            std::memcpy(words.data(), received.data() + at, header);
            const std::uint32_t size = words[1] >> 16;
            if (size < header || size > received.size()) {
                return Answer::Refused;
            }
            if (have - at < size) {
                break;
            }
            if (words[0] == callback && (words[1] & 0xFFFFU) == 0) {
                return Answer::Given;
            }
            at += size;
        }
        std::memmove(received.data(), received.data() + at, have - at);
        have -= at;
    }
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
    if (path.size() >= sizeof(address.sun_path)) {
        return "cannot connect to the Wayland display '" + name + "'";
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        fd >= 0 && connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    const Answer answer = connected ? waylandAnswers(fd) : Answer::Refused;
    if (fd >= 0) {
        close(fd);
    }
    const std::string problem = "cannot connect to the Wayland display '" + name + "'";
    if (answer == Answer::None) {
        return problem + std::string(silent);
    }
    if (answer == Answer::Refused) {
        return problem;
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
    if (problems.empty()) {
        return "no window system platform given";
    }
    return problems;
}

std::string noDisplayLine(std::string_view problem)
{
    return "tarnwell: " + std::string(problem) + "; tarnwell-cli prints the same sheet without one";
}

std::vector<PlatformStartGuard::Held> PlatformStartGuard::held_;

PlatformStartGuard::PlatformStartGuard() : previous_(qInstallMessageHandler(handle))
{
    held_.clear();
}

PlatformStartGuard::~PlatformStartGuard()
{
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
        std::_Exit(1);
    }
    // A category's name is a string of the program's (or Qt's) own, which
    // outlives the message.
    held_.push_back({type, context.category, text});
}

} // namespace tarnwell
