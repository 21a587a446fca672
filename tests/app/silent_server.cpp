// A display server that takes connections and never answers, for the start
// tests: it listens, prints where, accepts every client and reads nothing.
//
// usage: tarnwell_silent_server x11   an abstract X socket of a free display
//                                     number; prints the number
//        tarnwell_silent_server tcp   127.0.0.1, a port the system picks;
//                                     prints the port
//        tarnwell_silent_server unix PATH   a socket at PATH; prints PATH
// It ends by itself after two minutes, should nobody stop it.
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Binds a Unix socket at `path`; an abstract one where it starts with '\0'.
bool bindUnix(int fd, const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    return bind(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0;
}

// The first display number from 2000 whose abstract socket, the one libxcb
// tries first, is free; binding it is what claims it.
int bindX11(int fd)
{
    for (int display = 2000; display < 30000; ++display) {
        if (bindUnix(fd, std::string(1, '\0') + "/tmp/.X11-unix/X" + std::to_string(display))) {
            return display;
        }
    }
    return -1;
}

int bindTcp(int fd)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<const sockaddr *>(&address), length) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        return -1;
    }
    return ntohs(address.sin_port);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view kind = argc > 1 ? argv[1] : "";
    const bool tcp = kind == "tcp";
    const int fd = socket(tcp ? AF_INET : AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::string where;
    if (kind == "x11") {
        where = std::to_string(bindX11(fd));
    } else if (tcp) {
        where = std::to_string(bindTcp(fd));
    } else if (kind == "unix" && argc == 3 && bindUnix(fd, argv[2])) {
        where = argv[2];
    }
    if (fd < 0 || where.empty() || where == "-1" || listen(fd, 16) != 0) {
        std::fprintf(stderr, "usage: tarnwell_silent_server x11 | tcp | unix PATH\n");
        return 2;
    }
    std::printf("%s\n", where.c_str());
    std::fflush(stdout);
    alarm(120);
    std::vector<int> clients;
    for (;;) {
        const int client = accept(fd, nullptr, nullptr);
        if (client >= 0) {
            clients.push_back(client);
        }
    }
}
