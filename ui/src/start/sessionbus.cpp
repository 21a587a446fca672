#include "tarnwell/sessionbus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tarnwell {
namespace {

constexpr std::chrono::milliseconds answerLimit{1000};

// A path no socket can have (a file is no folder), which makes libdbus
// fail at once.
constexpr const char *refusingBus = "unix:path=/dev/null/no-session-bus";

// The value of `key` in one address's "key=value,..." list, unescaped
// ("%2f" is "/"), or nullopt.
std::optional<std::string> addressValue(std::string_view entry, std::string_view key)
{
    while (!entry.empty()) {
        const std::size_t end = std::min(entry.find(','), entry.size());
        const std::string_view pair = entry.substr(0, end);
        entry.remove_prefix(std::min(end + 1, entry.size()));
        if (pair.size() <= key.size() || !pair.starts_with(key) || pair[key.size()] != '=') {
            continue;
        }
        std::string value;
        const std::string_view escaped = pair.substr(key.size() + 1);
        for (std::size_t k = 0; k < escaped.size(); ++k) {
            int byte = 0;
            if (escaped[k] == '%' && k + 2 < escaped.size() &&
                std::from_chars(escaped.data() + k + 1, escaped.data() + k + 3, byte, 16).ptr ==
                    escaped.data() + k + 3) {
                value += static_cast<char>(byte);
                k += 2;
            } else {
                value += escaped[k];
            }
        }
        return value;
    }
    return std::nullopt;
}

// The Unix socket of the first address (libdbus tries them in order), as
// connect takes it; false when the address is another transport.
bool socketOf(std::string_view address, sockaddr_un &socketAddress, socklen_t &size)
{
    std::string_view entry = address.substr(0, std::min(address.find(';'), address.size()));
    if (!entry.starts_with("unix:")) {
        return false;
    }
    entry.remove_prefix(5);
    const std::optional<std::string> path = addressValue(entry, "path");
    const std::optional<std::string> abstract = addressValue(entry, "abstract");
    const std::string &name = path ? *path : abstract ? *abstract : std::string();
    if ((!path && !abstract) || name.size() + 1 >= sizeof socketAddress.sun_path) {
        return false;
    }
    socketAddress = {};
    socketAddress.sun_family = AF_UNIX;
    // An abstract name starts with a zero byte and is not ended by one.
    const std::size_t at = path ? 0 : 1;
    std::memcpy(socketAddress.sun_path + at, name.data(), name.size());
    size =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + at + name.size() + (path ? 1 : 0));
    return true;
}

// Waits until `fd` has `events`, up to the deadline.
bool ready(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd watched{fd, events, 0};
        const int got = poll(&watched, 1, static_cast<int>(left.count()));
        if (got > 0) {
            return true;
        }
        if (got == 0 || errno != EINTR) {
            return false;
        }
    }
}

enum class Answer { Given, Refused, None };

// The client's first words of the D-Bus handshake: a zero byte, then AUTH
// EXTERNAL with the user id in hex digits of its decimal text. Any reply,
// OK or REJECTED, shows a bus that answers.
Answer handshake(int fd, std::chrono::steady_clock::time_point deadline)
{
    std::string hello(1, '\0');
    hello += "AUTH EXTERNAL ";
    for (const char digit : std::to_string(getuid())) {
        constexpr const char *hex = "0123456789abcdef";
        hello += hex[static_cast<unsigned char>(digit) >> 4];
        hello += hex[static_cast<unsigned char>(digit) & 0xF];
    }
    hello += "\r\n";
    if (!ready(fd, POLLOUT, deadline) ||
        send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(hello.size())) {
        return Answer::Refused;
    }
    if (!ready(fd, POLLIN, deadline)) {
        return Answer::None;
    }
    char reply = 0;
    return recv(fd, &reply, 1, 0) == 1 ? Answer::Given : Answer::Refused;
}

} // namespace

std::optional<std::string> silentBus(std::string_view address)
{
    sockaddr_un socketAddress{};
    socklen_t size = 0;
    if (!socketOf(address, socketAddress, size)) {
        return std::nullopt;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + answerLimit;
    Answer answer = Answer::Refused;
    if (connect(fd, reinterpret_cast<const sockaddr *>(&socketAddress), size) == 0) {
        answer = handshake(fd, deadline);
    } else if (errno == EAGAIN) {
        answer = Answer::None; // its queue is full: the connection itself would wait
    }
    close(fd);
    if (answer != Answer::None) {
        return std::nullopt;
    }
    return "the session bus '" + std::string(address) + "' does not answer within a second";
}

void leaveSilentSessionBus(std::ostream &err)
{
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr) {
        return;
    }
    if (const std::optional<std::string> problem = silentBus(address)) {
        setenv("DBUS_SESSION_BUS_ADDRESS", refusingBus, 1);
        err << "tarnwell: " << *problem << "; starting without it (no screen reader)\n";
    }
}

} // namespace tarnwell
