#pragma once

#include <cstdint>
#include <functional>

namespace kestrovia::platform {

// System-wide hotkeys. `shortcut` uses the stored shortcut code: a Win32
// virtual-key code in the low byte plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
// Declared here; the hotkey issue completes the X11 side.
class GlobalHotkeys {
public:
    virtual ~GlobalHotkeys() = default;
    // False when the combination cannot be taken (held elsewhere, unmappable, 0).
    virtual bool registerHotkey(int slot, std::uint16_t shortcut) = 0;
    virtual void unregisterHotkey(int slot) = 0;
    virtual void setHandler(std::function<void(int slot, std::uint16_t shortcut)> handler) = 0;
};

}  // namespace kestrovia::platform
