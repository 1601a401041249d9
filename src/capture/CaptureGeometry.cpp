/*
 * Converts rectangles between screen coordinates and desktop-image coordinates, shifting by the
 * virtual desktop's top-left corner taken from the monitor list, and gives the areas the two
 * full-screen commands remember.
 */
#include "CaptureGeometry.h"

namespace kestrovia::capture {

Rect toDesktopImage(const Rect& screenRect, const std::vector<Monitor>& monitors) {
    const Rect desktop = platform::virtualDesktop(monitors);
    return screenRect.translated(-desktop.left, -desktop.top);
}

Rect toScreen(const Rect& desktopImageRect, const std::vector<Monitor>& monitors) {
    const Rect desktop = platform::virtualDesktop(monitors);
    return desktopImageRect.translated(desktop.left, desktop.top);
}

Rect fullScreenCaptureRect(const std::vector<Monitor>& monitors) {
    return toDesktopImage(platform::primaryMonitor(monitors), monitors);
}

Rect dualScreenCaptureRect(const std::vector<Monitor>& monitors) {
    const Rect desktop = platform::virtualDesktop(monitors);
    // Anchored at (0, 0), since the desktop image starts there; only the size comes from the
    // virtual desktop.
    return Rect::fromSize(0, 0, desktop.width(), desktop.height());
}

}  // namespace kestrovia::capture
