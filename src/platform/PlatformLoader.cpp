#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "AlsaSound.h"
#include "Platform.h"
#include "fake/FakeDesktop.h"
#include "x11/X11Pointer.h"
#include "x11/X11Screens.h"

namespace kestrovia::platform {

std::unique_ptr<Platform> loadPlatform() {
    const char* forced = std::getenv("KESTROVIA_PLATFORM");
    if (forced && std::string_view(forced) == "fake")
        return fake::makeFakePlatform(std::make_shared<fake::FakeDesktop>());

    auto connection = std::make_shared<x11::X11Connection>();
    auto platform = std::make_unique<Platform>();
    platform->name = "x11";
    platform->screens = std::make_unique<x11::X11Screens>(connection);
    platform->pointer = std::make_unique<x11::X11Pointer>(connection);
    platform->sound = std::make_unique<AlsaSound>();
    return platform;
}

}  // namespace kestrovia::platform
