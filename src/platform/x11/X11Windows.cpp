/*
 * Answers window-tree questions and raises windows on an X server through one shared connection,
 * each query waiting for its reply. The constructor interns the atoms once. deepestAt, parentOf
 * and topLevelOf walk the tree, using 0 for the root and for failures. active() reads
 * _NET_ACTIVE_WINDOW and without it falls back to the focused window's client. activate() finds
 * the client, asks the window manager through a root message and a restack, then polls active()
 * before forcing input focus itself.
 */
#include "X11Windows.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace kestrovia::platform::x11 {

X11Windows::X11Windows(std::shared_ptr<X11Connection> connection)
    : connection_(std::move(connection)) {
    wmState_ = atom("WM_STATE");
    netActiveWindow_ = atom("_NET_ACTIVE_WINDOW");
    wmChangeState_ = atom("WM_CHANGE_STATE");
}

// only_if_exists is 0, so the server creates a missing atom; a failed reply yields XCB_ATOM_NONE.
xcb_atom_t X11Windows::atom(const char* name) {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Each step translates the point from root into the current window and takes the child under it;
// 64 levels bound the walk. A point over bare root returns 0.
WindowId X11Windows::deepestAt(Point p) {
    xcb_connection_t* c = connection_->get();
    const xcb_window_t root = connection_->root();
    xcb_window_t window = root;
    // Walk down child by child; the server honours stacking and input shapes.
    for (int depth = 0; depth < 64; ++depth) {
        XcbReply<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
            c,
            xcb_translate_coordinates(c, root, window, static_cast<std::int16_t>(p.x),
                                      static_cast<std::int16_t>(p.y)),
            nullptr));
        if (!reply || reply->child == XCB_WINDOW_NONE) break;
        window = reply->child;
    }
    return window == root ? 0 : window;
}

// Returns 0 for a child of the root and on failure; for the root itself the parent is None, also
// 0. These zeros end the loops in clientOf and topLevelOf.
WindowId X11Windows::parentOf(WindowId window) {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (!tree || tree->parent == connection_->root()) return 0;
    return tree->parent;
}

// Translating the window's origin gives the corner inside the border, so the border is taken off
// the origin and added to both sides. Example: origin (100,50), border 2, size 300x200 gives
// (98,48) 304x204. An empty Rect means a failed query.
Rect X11Windows::frameOf(WindowId window) {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    if (!geometry) return {};
    XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, connection_->root(), 0, 0), nullptr));
    if (!origin) return {};
    // The outer rectangle, border included, like a Windows window rectangle.
    const int border = geometry->border_width;
    return Rect::fromSize(origin->dst_x - border, origin->dst_y - border,
                          geometry->width + 2 * border, geometry->height + 2 * border);
}

std::string X11Windows::classOf(WindowId window) {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!reply) return {};
    const char* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // "instance\0class\0": the class is the second string.
    const void* firstEnd = std::memchr(data, 0, static_cast<std::size_t>(length));
    // A value without any NUL yields an empty class.
    if (!firstEnd) return {};
    const char* cls = static_cast<const char*>(firstEnd) + 1;
    const std::size_t rest = static_cast<std::size_t>(data + length - cls);
    // strnlen keeps the read inside the value when the second string lacks its terminator;
    // "xterm\0XTerm\0" yields "XTerm".
    return std::string(cls, strnlen(cls, rest));
}

bool X11Windows::hasWmState(xcb_window_t window) {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, wmState_, XCB_ATOM_ANY, 0, 2), nullptr));
    // A property type of None means WM_STATE is absent.
    return reply && reply->type != XCB_ATOM_NONE;
}

bool X11Windows::isIconic(xcb_window_t client) {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, client, wmState_, XCB_ATOM_ANY, 0, 2), nullptr));
    // WM_STATE shorter than one 32-bit value counts as not iconic.
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) return false;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) ==
           3;  // IconicState
}

// The application window belonging to `window`: itself or an ancestor carrying
// WM_STATE, else a descendant that does (a frame holds its client below it).
xcb_window_t X11Windows::clientOf(xcb_window_t window) {
    // Upward first: the window or its nearest ancestor with WM_STATE. parentOf ends the walk below
    // the root, so the root itself is never tested.
    for (xcb_window_t w = window; w; w = parentOf(w))
        if (hasWmState(w)) return w;
    xcb_connection_t* c = connection_->get();
    std::vector<xcb_window_t> queue{window};
    // Then breadth-first downward over at most 256 windows; when none carries WM_STATE the window
    // comes back unchanged.
    for (std::size_t i = 0; i < queue.size() && i < 256; ++i) {
        if (hasWmState(queue[i])) return queue[i];
        XcbReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, queue[i]), nullptr));
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        queue.insert(queue.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    return window;
}

xcb_window_t X11Windows::topLevelOf(xcb_window_t window) {
    xcb_window_t top = window;
    // Climbs until parentOf gives 0, which stops at the root's child, under a reparenting window
    // manager the frame.
    for (xcb_window_t p = parentOf(top); p; p = parentOf(top)) top = p;
    return top;
}

WindowId X11Windows::active() {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, connection_->root(), netActiveWindow_, XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // The value is 0 when the window manager reports no active window.
    if (reply && xcb_get_property_value_length(reply.get()) >= 4)
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    // Without a window manager: the window that has the keyboard.
    XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    // The comparison excludes None (0) and PointerRoot (1), which name no real window.
    return focus && focus->focus > XCB_INPUT_FOCUS_POINTER_ROOT ? clientOf(focus->focus) : 0;
}

bool X11Windows::activate(WindowId window) {
    xcb_connection_t* c = connection_->get();
    const xcb_window_t client = clientOf(window);
    // Already active: nothing is sent.
    if (active() == client) return true;
    const xcb_window_t root = connection_->root();
    const std::uint32_t mask =
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // A ClientMessage about client, sent to the root with the substructure masks so the window
    // manager receives it.
    auto sendToRoot = [&](xcb_atom_t type, std::uint32_t d0, std::uint32_t d1, std::uint32_t d2) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = client;
        event.type = type;
        event.data.data32[0] = d0;
        event.data.data32[1] = d1;
        event.data.data32[2] = d2;
        xcb_send_event(c, 0, root, mask, reinterpret_cast<const char*>(&event));
    };
    if (isIconic(client)) xcb_map_window(c, client);  // restores a minimised window
    // Source 2 (a pager): window managers honour it without focus-stealing checks.
    sendToRoot(netActiveWindow_, 2, XCB_CURRENT_TIME, 0);
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    // The frame, not the client, is restacked, because siblings under the root are what compete
    // for stacking.
    xcb_configure_window(c, topLevelOf(client), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(c);
    // At most 50 polls 4 ms apart, about 200 ms.
    for (int i = 0; i < 50; ++i) {  // the window manager answers within a few milliseconds
        if (active() == client) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    // No window manager took it: give the keyboard directly.
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, client, XCB_CURRENT_TIME);
    // The round trip makes sure the server has processed the focus change before active() reads
    // it; the reply itself is discarded.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    return active() == client;
}

}  // namespace kestrovia::platform::x11
