/*
 * Binds nine fixed commands to system-wide hotkeys through GlobalHotkeys. Slot n, counted from 1,
 * maps to the nth name in commands(). Registration reads each command's current shortcut through
 * shortcutOf_, and incoming hotkeys return through the handler set in the constructor and run the
 * command via invoke_.
 */
#include "HotkeySlots.h"

#include <cstdio>

#include "ShortcutCodes.h"
#include "platform/Hotkeys.h"

namespace kestrovia::app {

const std::array<const char*, HotkeySlots::kSlots>& HotkeySlots::commands() {
    static const std::array<const char*, kSlots> names{
        "acCaptureControl",   "acCaptureWindow", "acCaptureRegion",
        "acCaptureRect",      "acCaptureScreen", "acCaptureContinuity",
        "acCaptureRecapture", "acShow",          "acHide"};
    return names;
}

HotkeySlots::HotkeySlots(platform::GlobalHotkeys* hotkeys,
                         std::function<int(const QString&)> shortcutOf,
                         std::function<void(const QString&)> invoke)
    : hotkeys_(hotkeys), shortcutOf_(std::move(shortcutOf)), invoke_(std::move(invoke)) {
    // The handler captures this, so this object must outlive any hotkey delivery.
    if (hotkeys_)
        hotkeys_->setHandler([this](int slot, std::uint16_t code) { onHotkey(slot, code); });
}

void HotkeySlots::RegisterHotKeys() {
    if (!hotkeys_) return;
    for (int slot = 1; slot <= kSlots; ++slot) {
        const QString command = QString::fromLatin1(commands()[slot - 1]);
        const int code = shortcutOf_(command);
        // A code of 0 means the command has no shortcut, so a failed registration for it is not a
        // refusal.
        if (hotkeys_->registerHotkey(slot, static_cast<std::uint16_t>(code)) || code == 0) continue;
        // Not reported to the user by a box; said once per combination on stderr.
        if (refusedReported_[slot - 1] == code) continue;
        // refusedReported_ starts at zero and keeps the last refused code per slot, so a different
        // combination for that slot is printed again.
        refusedReported_[slot - 1] = code;
        std::fprintf(
            stderr,
            "Kestrovia: the hotkey %s for %s could not be taken (another program may hold it).\n",
            qPrintable(shortcutToKeySequence(code).toString()), qPrintable(command));
    }
}

void HotkeySlots::UnregisterHotKeys() {
    if (!hotkeys_) return;
    for (int slot = 1; slot <= kSlots; ++slot) hotkeys_->unregisterHotkey(slot);
}

void HotkeySlots::onHotkey(int slot, std::uint16_t shortcut) {
    // Drops hotkeys while suspended and any slot number outside 1 to 9.
    if (suspended_ || slot < 1 || slot > kSlots) return;
    const QString command = QString::fromLatin1(commands()[slot - 1]);
    // The command's shortcut may have changed since the key was taken.
    if (shortcutOf_(command) != shortcut) return;
    invoke_(command);
}

}  // namespace kestrovia::app
