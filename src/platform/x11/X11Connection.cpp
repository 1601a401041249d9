/*
 * Owns a private xcb connection, selects the screen that the display name asks for, and closes the
 * connection on destruction.
 */
#include "X11Connection.h"

#include <stdexcept>

namespace kestrovia::platform::x11 {

X11Connection::X11Connection(const char* display) {
    int screenNumber = 0;
    connection_ = xcb_connect(display, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        // xcb_connect returns a connection object even on failure, and it still has to be
        // released.
        xcb_disconnect(connection_);
        connection_ = nullptr;
        throw std::runtime_error(
            "Cannot open the X display \"" +
            std::string(display ? display : (getenv("DISPLAY") ? getenv("DISPLAY") : "")) + "\"");
    }
    auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // xcb_connect reports the screen number; the roots iterator is advanced that many times,
    // stopping early if screens run out.
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    screen_ = it.data;
}

bool canOpenDisplay() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool ok = !xcb_connection_has_error(c);
    xcb_disconnect(c);
    return ok;
}

X11Connection::~X11Connection() {
    if (connection_) xcb_disconnect(connection_);
}

}  // namespace kestrovia::platform::x11
