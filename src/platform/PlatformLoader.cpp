/*
 * Builds the Platform: either the scripted fake, or X11 members sharing one xcb connection plus
 * ALSA sound. Global hotkeys are added only when the toolkit itself runs on X11; otherwise that
 * member stays null.
 */
#include <QGuiApplication>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "AlsaSound.h"
#include "Platform.h"
#include "fake/FakeDesktop.h"
#include "x11/X11Hotkeys.h"
#include "x11/X11Pointer.h"
#include "x11/X11Screens.h"
#include "x11/X11Windows.h"

namespace kestrovia::platform {

std::unique_ptr<Platform> loadPlatform() {
    const char* forced = std::getenv("KESTROVIA_PLATFORM");
    // Only the exact value "fake" selects the fake; any other value falls through to X11.
    if (forced && std::string_view(forced) == "fake")
        return fake::makeFakePlatform(std::make_shared<fake::FakeDesktop>());

    // The X11Connection constructor throws std::runtime_error when no display answers, so loading
    // stops here without a platform.
    auto connection = std::make_shared<x11::X11Connection>();
    auto platform = std::make_unique<Platform>();
    platform->name = "x11";
    platform->screens = std::make_unique<x11::X11Screens>(connection);
    platform->pointer = std::make_unique<x11::X11Pointer>(connection);
    platform->sound = std::make_unique<AlsaSound>();
    platform->windows = std::make_unique<x11::X11Windows>(connection);
    platform->foreground = std::make_unique<x11::X11Windows>(connection);
    // Hotkey presses must arrive through the toolkit's event loop, so the grabs
    // are made on its connection.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // With no application object, or a toolkit not on xcb, hotkeys stay null; the grabs use the
    // root of the connection's first screen.
    if (x11 && x11->connection())
        platform->hotkeys = std::make_unique<x11::X11Hotkeys>(
            x11->connection(),
            xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root);
    return platform;
}

}  // namespace kestrovia::platform
