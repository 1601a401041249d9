#pragma once

#include <cstdint>

namespace kestrovia::platform::x11 {

// The X keysym of a Win32 virtual-key code; 0 when there is none.
std::uint32_t keysymForVirtualKey(int vk);

// X modifier bits (Shift, Control, Mod1) for the modifier bits of a stored
// shortcut code (0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt).
std::uint16_t x11ModifiersForShortcut(int shortcut);

}  // namespace kestrovia::platform::x11
