#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../Platform.h"

namespace kestrovia::platform::fake {

// A window of the scripted desktop; siblings stack in list order, the last on top.
struct FakeWindow {
    WindowId id;
    WindowId parent;  // 0: a top-level window
    Rect rect;        // screen coordinates
    std::string windowClass;
    bool passesInput = false;  // like a window with an empty input shape
};

// A scripted desktop for tests: monitors, a picture of the screen, a pointer,
// and a record of what the program asked of it.
struct FakeDesktop {
    std::vector<Monitor> monitors{{"MAIN", Rect::fromSize(0, 0, 800, 600), true}};
    Point cursor;
    // The screen's colour (0x00RRGGBB) at a screen point covered by a monitor;
    // points that no monitor covers are black.
    std::function<std::uint32_t(int x, int y)> pixelAt = &FakeDesktop::pattern;
    bool refuseGrabs = false;

    std::map<int, std::uint16_t> hotkeys;   // slot -> registered shortcut
    std::set<std::uint16_t> heldElsewhere;  // combinations another program holds
    std::function<void(int, std::uint16_t)> hotkeyHandler;
    // A system-wide key press: the first slot holding the combination fires.
    bool pressHotkey(std::uint16_t shortcut) {
        for (const auto& [slot, code] : hotkeys)
            if (code == shortcut && hotkeyHandler) {
                hotkeyHandler(slot, code);
                return true;
            }
        return false;
    }

    std::vector<FakeWindow> windows;
    WindowId activeWindow = 0;
    std::vector<WindowId> activations;  // every window asked to come to the front

    std::vector<Rect> grabs;                // every area asked for, in order
    std::vector<std::size_t> soundsPlayed;  // byte size of every clip played

    // A picture in which every pixel tells its own position.
    static std::uint32_t pattern(int x, int y) {
        return (static_cast<std::uint32_t>(x & 0xFF) << 16) |
               (static_cast<std::uint32_t>(y & 0xFF) << 8) |
               static_cast<std::uint32_t>(((x >> 8) & 0x0F) | (((y >> 8) & 0x0F) << 4));
    }
    std::uint32_t screenPixel(int x, int y) const;
};

// A platform whose members act on `desktop`. Facilities the fake does not
// script yet are left null, as on a platform that lacks them.
std::unique_ptr<Platform> makeFakePlatform(std::shared_ptr<FakeDesktop> desktop);

}  // namespace kestrovia::platform::fake
