#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Geometry.h"

namespace kestrovia::platform {

struct Monitor {
    std::string name;
    Rect rect;  // in screen coordinates; may be negative on some systems
    bool primary = false;
};

// Pixels of one grab: 32-bit words 0x??RRGGBB, rows top to bottom. The top byte
// carries no meaning (treat the picture as opaque).
struct ScreenFrame {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels

    const std::uint32_t* row(int y) const {
        return pixels + static_cast<std::ptrdiff_t>(y) * stride;
    }
    std::uint32_t rgb(int x, int y) const { return row(y)[x] & 0x00FFFFFFu; }
};

class GrabError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Monitors and the grab of the screen.
class Screens {
public:
    virtual ~Screens() = default;

    // All monitors, the primary one flagged. Never empty while a display is there.
    virtual std::vector<Monitor> monitors() = 0;

    // Copies `area` (screen coordinates) from the screen. Parts outside the screen
    // come out black. The frame stays valid until the next grab on this object;
    // repeated grabs of the same size reuse the same memory.
    // Throws GrabError when the display refuses.
    virtual ScreenFrame grab(const Rect& area) = 0;
};

// The bounding rectangle of all monitors (the virtual desktop).
Rect virtualDesktop(const std::vector<Monitor>& monitors);

// The primary monitor; the first one when none is flagged; empty without monitors.
Rect primaryMonitor(const std::vector<Monitor>& monitors);

}  // namespace kestrovia::platform
