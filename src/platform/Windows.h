#pragma once

#include <cstdint>
#include <string>

#include "Geometry.h"

namespace kestrovia::platform {

using WindowId = std::uint32_t;  // 0 = none

// The window tree under the pointer and what the picker needs of it.
// Declared here; the picker's issue completes it.
class WindowTree {
public:
    virtual ~WindowTree() = default;
    virtual WindowId deepestAt(Point screenPoint) = 0;
    virtual WindowId parentOf(WindowId window) = 0;  // 0 at the top
    virtual Rect frameOf(WindowId window) = 0;       // screen coordinates
    virtual std::string classOf(WindowId window) = 0;
};

// Bringing a window to the front through the window manager.
class Foreground {
public:
    virtual ~Foreground() = default;
    virtual WindowId active() = 0;
    virtual bool activate(WindowId window) = 0;
};

}  // namespace kestrovia::platform
