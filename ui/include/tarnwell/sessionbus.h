#pragma once

// The session bus, tried before the toolkit starts: Qt's accessibility
// bridge connects to it as the application starts and waits without a bound
// for a bus that takes the connection and never answers (40 s and more, with
// no window).

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace tarnwell {

// What is wrong with the bus at `address` (a D-Bus address, as in
// DBUS_SESSION_BUS_ADDRESS) when it takes a connection and does not begin
// the handshake within about a second; nullopt when it answers, refuses at
// once (Qt then goes on without it by itself), or is no Unix socket.
[[nodiscard]] std::optional<std::string> silentBus(std::string_view address);

// Where the session bus is silent: points Qt to a bus that refuses at once,
// so the window starts without the bus's services (no screen reader), and
// says so in one line on err.
void leaveSilentSessionBus(std::ostream &err);

} // namespace tarnwell
