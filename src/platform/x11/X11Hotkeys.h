#pragma once

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <map>

#include "../Hotkeys.h"

typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace kestrovia::platform::x11 {

// Global hotkeys as passive key grabs on the root window, on the toolkit's own
// connection so that the key presses arrive through its event loop. Each
// combination is grabbed with every NumLock and CapsLock state.
class X11Hotkeys final : public GlobalHotkeys, public QAbstractNativeEventFilter {
public:
    X11Hotkeys(xcb_connection_t* toolkitConnection, xcb_window_t root);
    ~X11Hotkeys() override;

    bool registerHotkey(int slot, std::uint16_t shortcut) override;
    void unregisterHotkey(int slot) override;
    void setHandler(std::function<void(int, std::uint16_t)> handler) override {
        handler_ = std::move(handler);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        xcb_keycode_t keycode;
        std::uint16_t modifiers;
        std::uint16_t shortcut;
    };
    std::uint16_t numLockMask();
    void ungrab(const Grab& grab, int variants);

    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_key_symbols_t* symbols_;
    std::map<int, Grab> grabs_;
    std::function<void(int, std::uint16_t)> handler_;
};

}  // namespace kestrovia::platform::x11
