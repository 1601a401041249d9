#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <string>

namespace kestrovia::platform::x11 {

// One xcb connection of our own, so that grabs never wait behind the toolkit's
// event traffic.
class X11Connection {
public:
    // Opens `display` (null = $DISPLAY); throws std::runtime_error on failure.
    explicit X11Connection(const char* display = nullptr);
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* get() const { return connection_; }
    xcb_screen_t* screen() const { return screen_; }
    xcb_window_t root() const { return screen_->root; }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_screen_t* screen_ = nullptr;
};

// True when the X display named by $DISPLAY answers.
bool canOpenDisplay();

// Owns a reply or error that xcb allocated with malloc.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbReply = std::unique_ptr<T, FreeDeleter>;

}  // namespace kestrovia::platform::x11
