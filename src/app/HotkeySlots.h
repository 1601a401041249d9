#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace kestrovia::platform {
class GlobalHotkeys;
}

namespace kestrovia::app {

// The nine system-wide hotkeys: each slot binds a command to its current shortcut.
class HotkeySlots {
public:
    static constexpr int kSlots = 9;
    static const std::array<const char*, kSlots>& commands();  // slot 1..9 -> command name

    // `shortcutOf` reads a command's current shortcut code; `invoke` runs it.
    HotkeySlots(platform::GlobalHotkeys* hotkeys, std::function<int(const QString&)> shortcutOf,
                std::function<void(const QString&)> invoke);

    void RegisterHotKeys();
    void UnregisterHotKeys();

    // While set (the Options dialog exists), hotkeys are dropped.
    void setSuspended(bool suspended) { suspended_ = suspended; }

    // A hotkey arrived for `slot` (1..9) with the combination it was taken with.
    void onHotkey(int slot, std::uint16_t shortcut);

private:
    platform::GlobalHotkeys* hotkeys_;
    std::function<int(const QString&)> shortcutOf_;
    std::function<void(const QString&)> invoke_;
    bool suspended_ = false;
    std::array<int, kSlots> refusedReported_{};  // the combination last reported as refused
};

}  // namespace kestrovia::app
