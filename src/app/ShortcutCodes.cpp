/*
 * Converts between the stored shortcut integers and Qt key sequences. vkToKey and keyToVk map a
 * virtual-key code to a Qt key plus a keypad flag and back. Digits, letters and F1 to F24 are
 * handled by arithmetic, and the rest through one lookup table. The two public functions add or
 * strip the modifier bits around that mapping. A code whose key has no mapping becomes an empty
 * sequence, and a sequence that cannot be expressed becomes 0.
 */
#include "ShortcutCodes.h"

#include <array>
#include <utility>

#include "SettingsTable.h"

namespace kestrovia::app {

namespace {

// keypad marks numeric-pad keys, which map to the same Qt key as their twin on the main keyboard
// and are told apart only by Qt::KeypadModifier.
struct VkKey {
    int vk;
    int key;
    bool keypad = false;
};

// Virtual-key codes that are not letters, digits or function keys.
constexpr VkKey kNamedKeys[] = {
    {0x08, Qt::Key_Backspace},
    {0x09, Qt::Key_Tab},
    {0x0D, Qt::Key_Return},
    {0x13, Qt::Key_Pause},
    {0x14, Qt::Key_CapsLock},
    {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},
    {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},
    {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},
    {0x25, Qt::Key_Left},
    {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},
    {0x2C, Qt::Key_Print},
    {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},
    {0x60, Qt::Key_0, true},
    {0x61, Qt::Key_1, true},
    {0x62, Qt::Key_2, true},
    {0x63, Qt::Key_3, true},
    {0x64, Qt::Key_4, true},
    {0x65, Qt::Key_5, true},
    {0x66, Qt::Key_6, true},
    {0x67, Qt::Key_7, true},
    {0x68, Qt::Key_8, true},
    {0x69, Qt::Key_9, true},
    {0x6A, Qt::Key_Asterisk, true},
    {0x6B, Qt::Key_Plus, true},
    {0x6D, Qt::Key_Minus, true},
    {0x6E, Qt::Key_Period, true},
    {0x6F, Qt::Key_Slash, true},
    {0x90, Qt::Key_NumLock},
    {0x91, Qt::Key_ScrollLock},
    {0xBA, Qt::Key_Semicolon},
    {0xBB, Qt::Key_Equal},
    {0xBC, Qt::Key_Comma},
    {0xBD, Qt::Key_Minus},
    {0xBE, Qt::Key_Period},
    {0xBF, Qt::Key_Slash},
    {0xC0, Qt::Key_QuoteLeft},
    {0xDB, Qt::Key_BracketLeft},
    {0xDC, Qt::Key_Backslash},
    {0xDD, Qt::Key_BracketRight},
};

std::pair<int, bool> vkToKey(int vk) {
    // Digit and letter virtual keys equal their ASCII codes, so 'A' (0x41) leads straight to
    // Qt::Key_A.
    if (vk >= '0' && vk <= '9') return {Qt::Key_0 + (vk - '0'), false};
    if (vk >= 'A' && vk <= 'Z') return {Qt::Key_A + (vk - 'A'), false};
    // F1 to F24 are 24 consecutive codes starting at VkF1; for example, 0x78 is F9.
    if (vk >= shortcut::VkF1 && vk <= shortcut::VkF1 + 23)
        return {Qt::Key_F1 + (vk - shortcut::VkF1), false};
    if (vk == 0xDE) return {Qt::Key_Apostrophe, false};
    // The first match wins; Minus, Period and Slash each appear twice, and only the keypad row
    // sets the flag.
    for (const VkKey& k : kNamedKeys)
        if (k.vk == vk) return {k.key, k.keypad};
    // 0 means no mapping, and both callers treat it as an unknown key.
    return {0, false};
}

int keyToVk(int key, bool keypad) {
    // Keypad digits skip the arithmetic, so they find their keypad table row instead of the
    // main-row code.
    if (!keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return shortcut::VkF1 + (key - Qt::Key_F1);
    if (key == Qt::Key_Apostrophe) return 0xDE;
    for (const VkKey& k : kNamedKeys)
        if (k.key == key && k.keypad == keypad) return k.vk;
    return 0;
}

}  // namespace

QKeySequence shortcutToKeySequence(int code) {
    // Only the low byte names the key, and the modifiers come from the bits above it. Example:
    // 0x6070 gives F1 with Ctrl and Shift.
    const auto [key, keypad] = vkToKey(code & 0xFF);
    if (key == 0) return {};
    Qt::KeyboardModifiers modifiers;
    if (code & shortcut::Shift) modifiers |= Qt::ShiftModifier;
    if (code & shortcut::Ctrl) modifiers |= Qt::ControlModifier;
    if (code & shortcut::Alt) modifiers |= Qt::AltModifier;
    if (keypad) modifiers |= Qt::KeypadModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

int keySequenceToShortcut(const QKeySequence& sequence) {
    // Empty and multi-chord sequences cannot be stored as a single code.
    if (sequence.count() != 1) return 0;
    const QKeyCombination combination = sequence[0];
    const Qt::KeyboardModifiers m = combination.keyboardModifiers();
    const int vk = keyToVk(combination.key(), m.testFlag(Qt::KeypadModifier));
    // Meta has no bit in the code, so such a sequence is refused rather than stored without it.
    if (vk == 0 || m.testFlag(Qt::MetaModifier)) return 0;
    int code = vk;
    if (m.testFlag(Qt::ShiftModifier)) code |= shortcut::Shift;
    if (m.testFlag(Qt::ControlModifier)) code |= shortcut::Ctrl;
    if (m.testFlag(Qt::AltModifier)) code |= shortcut::Alt;
    return code;
}

}  // namespace kestrovia::app
