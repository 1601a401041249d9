#pragma once

#include <memory>
#include <string>

#include "Hotkeys.h"
#include "Pointer.h"
#include "Screens.h"
#include "Sound.h"
#include "Windows.h"

namespace kestrovia::platform {

// Everything the program asks of the desktop. A member left null is a facility
// this platform does not offer (yet); callers check before use.
struct Platform {
    std::string name;
    std::unique_ptr<Screens> screens;
    std::unique_ptr<Pointer> pointer;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<WindowTree> windows;
    std::unique_ptr<Foreground> foreground;
    std::unique_ptr<GlobalHotkeys> hotkeys;
};

// The one place that picks the implementation: the X11 one when a display can be
// opened, the scripted fake when KESTROVIA_PLATFORM=fake. Throws std::runtime_error
// with a readable text when neither is possible.
std::unique_ptr<Platform> loadPlatform();

}  // namespace kestrovia::platform
