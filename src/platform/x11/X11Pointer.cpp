/*
 * Asks the server where the pointer is, relative to the root window, which is screen coordinates;
 * a failed query yields (0, 0).
 */
#include "X11Pointer.h"

namespace kestrovia::platform::x11 {

Point X11Pointer::position() {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, connection_->root()), nullptr));
    if (!reply) return {};
    return {reply->root_x, reply->root_y};
}

}  // namespace kestrovia::platform::x11
