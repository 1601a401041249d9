#pragma once

#include <cstdint>
#include <string>

#include "Geometry.h"

namespace kestrovia::platform {

using WindowId = std::uint32_t;  // 0 = none

// The window tree as the picker sees it.
class WindowTree {
public:
    virtual ~WindowTree() = default;
    // The deepest window under a screen point, honouring stacking and input
    // shapes (a window that lets input through is not found); 0 for none.
    virtual WindowId deepestAt(Point screenPoint) = 0;
    // The parent, or 0 when the window is a top-level window (its parent is the desktop).
    virtual WindowId parentOf(WindowId window) = 0;
    // The window's rectangle in screen coordinates; empty when it is gone.
    virtual Rect frameOf(WindowId window) = 0;
    // The window's class (WM_CLASS class part); empty when it has none.
    virtual std::string classOf(WindowId window) = 0;
};

// Bringing a window to the front through the window manager.
class Foreground {
public:
    virtual ~Foreground() = default;
    // The active top-level window's client, 0 for none.
    virtual WindowId active() = 0;
    // Restores, raises and activates the top-level window holding `window`;
    // true when it is the active one afterwards.
    virtual bool activate(WindowId window) = 0;
};

}  // namespace kestrovia::platform
