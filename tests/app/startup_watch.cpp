// Not a test by itself: watches an X display's root window for startup
// notification messages and prints each whole one on a line of its own,
// ending at the first "remove:" message or after the given seconds.
//
// usage: tarnwell_startup_watch SECONDS   (prints "ready" once it listens)

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace {

xcb_atom_t atom(xcb_connection_t *connection, std::string_view name)
{
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

} // namespace

int main(int argc, char **argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::cerr << "tarnwell_startup_watch: cannot open the display\n";
        return 1;
    }
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Launchers and clients send these messages to the root window with
    // the property-change mask.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
    std::cout << "ready" << std::endl;

    std::string message;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_poll_for_event(connection), &std::free);
        if (!event) {
            if (xcb_connection_has_error(connection) != 0) {
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        if ((event->response_type & 0x7FU) != XCB_CLIENT_MESSAGE) {
            continue;
        }
        const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event.get());
        if (client->format != 8 || (client->type != begin && client->type != more)) {
            continue;
        }
        if (client->type == begin) {
            message.clear();
        }
        // Twenty bytes a message, the text ending at its first NUL.
        const auto *data = reinterpret_cast<const char *>(client->data.data8);
        const std::size_t length = strnlen(data, 20);
        message.append(data, length);
        if (length < 20) {
            std::cout << message << std::endl;
            if (message.starts_with("remove:")) {
                return 0;
            }
            message.clear();
        }
    }
    return 0;
}
