/*
 * Turns stored shortcut codes into passive key grabs on the root window and recognises their
 * presses in the toolkit's native event stream. Registering maps the virtual key to a keycode and
 * grabs it once per lock-key state. Presses that reach the filter are matched against grabs_ by
 * keycode and cleaned modifiers, then handed to the handler. The NumLock bit is looked up again on
 * each grab and ungrab, so a keyboard remapping between calls is followed.
 */
#include "X11Hotkeys.h"

#include <X11/keysym.h>
#include <xcb/xcb_keysyms.h>

#include <QCoreApplication>

#include "VkKeysyms.h"
#include "X11Connection.h"

namespace kestrovia::platform::x11 {

namespace {
// Masking a press's state with these bits drops CapsLock and NumLock (when NumLock sits outside
// them), so one entry matches every lock variant.
constexpr std::uint16_t kRelevantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
}

X11Hotkeys::X11Hotkeys(xcb_connection_t* toolkitConnection, xcb_window_t root)
    : connection_(toolkitConnection),
      root_(root),
      symbols_(xcb_key_symbols_alloc(toolkitConnection)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Hotkeys::~X11Hotkeys() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const auto& [slot, grab] : grabs_) ungrab(grab, 4);
    xcb_flush(connection_);
    xcb_key_symbols_free(symbols_);
}

std::uint16_t X11Hotkeys::numLockMask() {
    // The keycode list comes back malloc'd and ends with XCB_NO_SYMBOL; only the first keycode is
    // used.
    XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols_, XK_Num_Lock));
    if (!codes || codes.get()[0] == XCB_NO_SYMBOL) return 0;
    XcbReply<xcb_get_modifier_mapping_reply_t> mapping(xcb_get_modifier_mapping_reply(
        connection_, xcb_get_modifier_mapping(connection_), nullptr));
    if (!mapping) return 0;
    const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The mapping holds eight rows in X order (Shift, Lock, Control, Mod1 to Mod5); finding
    // NumLock in row 4 gives 1 << 4, the Mod2 mask.
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int i = 0; i < perModifier; ++i)
            if (keys[modifier * perModifier + i] == codes.get()[0])
                return static_cast<std::uint16_t>(1u << modifier);
    return 0;
}

void X11Hotkeys::ungrab(const Grab& grab, int variants) {
    const std::uint16_t numLock = numLockMask();
    // The index order matches registerHotkey, so ungrab(grab, i) releases exactly the first i
    // variants taken there.
    const std::uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, numLock,
                                   static_cast<std::uint16_t>(numLock | XCB_MOD_MASK_LOCK)};
    for (int i = 0; i < variants; ++i)
        xcb_ungrab_key(connection_, grab.keycode, root_, grab.modifiers | locks[i]);
}

bool X11Hotkeys::registerHotkey(int slot, std::uint16_t shortcut) {
    unregisterHotkey(slot);
    const std::uint32_t keysym = keysymForVirtualKey(shortcut & 0xFF);
    if (shortcut == 0 || keysym == 0) return false;
    XcbReply<xcb_keycode_t> codes(xcb_key_symbols_get_keycode(symbols_, keysym));
    if (!codes || codes.get()[0] == XCB_NO_SYMBOL) return false;  // not on this keyboard

    const Grab grab{codes.get()[0], x11ModifiersForShortcut(shortcut), shortcut};
    const std::uint16_t numLock = numLockMask();
    const std::uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, numLock,
                                   static_cast<std::uint16_t>(numLock | XCB_MOD_MASK_LOCK)};
    // Without a NumLock modifier, only the plain and CapsLock variants are grabbed.
    const int variants = numLock ? 4 : 2;
    for (int i = 0; i < variants; ++i) {
        XcbReply<xcb_generic_error_t> error(xcb_request_check(
            connection_,
            xcb_grab_key_checked(connection_, 1, root_, grab.modifiers | locks[i], grab.keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
        if (error) {  // another client holds it (BadAccess)
            // Variants 0 to i-1 were already taken and are released, so a failed registration
            // holds nothing.
            ungrab(grab, i);
            xcb_flush(connection_);
            return false;
        }
    }
    grabs_[slot] = grab;
    return true;
}

void X11Hotkeys::unregisterHotkey(int slot) {
    auto it = grabs_.find(slot);
    if (it == grabs_.end()) return;
    // Copied before erasing, because the iterator becomes invalid.
    const Grab grab = it->second;
    grabs_.erase(it);
    // Two slots may share a combination; the key stays grabbed while one holds it.
    for (const auto& [other, g] : grabs_)
        if (g.keycode == grab.keycode && g.modifiers == grab.modifiers) return;
    ungrab(grab, 4);
    xcb_flush(connection_);
}

bool X11Hotkeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The high bit only marks events sent by another client, so it is cleared before comparing the
    // type.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (key->event != root_) return false;  // an ordinary key press in one of our windows
    const std::uint16_t modifiers = key->state & kRelevantModifiers;
    // std::map iterates in slot order, so when two slots share a combination only the lower one is
    // called; returning true consumes the event.
    for (const auto& [slot, grab] : grabs_) {  // the lowest slot wins
        if (grab.keycode == key->detail && grab.modifiers == modifiers) {
            if (handler_) handler_(slot, grab.shortcut);
            return true;
        }
    }
    return false;
}

}  // namespace kestrovia::platform::x11
