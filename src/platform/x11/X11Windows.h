/*
 * Declares the X11 implementation of both window-tree queries and foreground control in one class,
 * sharing one connection and the atoms the constructor interns. The private helpers take raw xcb
 * windows and map between client windows, window-manager frames and top-levels.
 */
#pragma once

#include <memory>

#include "../Windows.h"
#include "X11Connection.h"

namespace kestrovia::platform::x11 {

class X11Windows final : public WindowTree, public Foreground {
public:
    explicit X11Windows(std::shared_ptr<X11Connection> connection);

    WindowId deepestAt(Point screenPoint) override;
    WindowId parentOf(WindowId window) override;
    Rect frameOf(WindowId window) override;
    std::string classOf(WindowId window) override;

    WindowId active() override;
    bool activate(WindowId window) override;

private:
    xcb_atom_t atom(const char* name);
    bool hasWmState(xcb_window_t window);
    xcb_window_t clientOf(xcb_window_t window);
    xcb_window_t topLevelOf(xcb_window_t window);
    bool isIconic(xcb_window_t client);

    std::shared_ptr<X11Connection> connection_;
    xcb_atom_t wmState_ = 0, netActiveWindow_ = 0, wmChangeState_ = 0;
};

}  // namespace kestrovia::platform::x11
