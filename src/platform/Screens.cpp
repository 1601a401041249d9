/*
 * Helpers over monitor lists; both return the zeroed Rect for an empty list rather than failing.
 */
#include "Screens.h"

namespace kestrovia::platform {

Rect virtualDesktop(const std::vector<Monitor>& monitors) {
    Rect all;
    for (const Monitor& m : monitors) all = all.united(m.rect);
    return all;
}

Rect primaryMonitor(const std::vector<Monitor>& monitors) {
    for (const Monitor& m : monitors)
        if (m.primary) return m.rect;
    return monitors.empty() ? Rect{} : monitors.front().rect;
}

}  // namespace kestrovia::platform
