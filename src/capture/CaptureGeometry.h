#pragma once

#include <vector>

#include "platform/Screens.h"

namespace kestrovia::capture {

using platform::Monitor;
using platform::Rect;

// Desktop-image coordinates: screen coordinates minus the virtual desktop's
// top-left corner, so the desktop image starts at (0, 0).
Rect toDesktopImage(const Rect& screenRect, const std::vector<Monitor>& monitors);
Rect toScreen(const Rect& desktopImageRect, const std::vector<Monitor>& monitors);

// The area Full Screen remembers: the primary monitor within the desktop image.
Rect fullScreenCaptureRect(const std::vector<Monitor>& monitors);

// The area Full Screen(Dual Monitor) remembers: the whole desktop image.
Rect dualScreenCaptureRect(const std::vector<Monitor>& monitors);

}  // namespace kestrovia::capture
