/*
 * Chooses the window a picker mode captures by walking up from the deepest window at the probe
 * point.
 */
#include "WindowChoice.h"

namespace kestrovia::capture {

WindowId chooseWindow(platform::WindowTree& tree, Point probe, CaptureMode mode) {
    WindowId selected = tree.deepestAt(probe);
    if (!selected || (mode != cmWindow && mode != cmIcon)) return selected;
    for (WindowId parent = tree.parentOf(selected); parent; parent = tree.parentOf(selected)) {
        const platform::Rect r = tree.frameOf(parent);
        const bool holdsProbe =
            probe.x >= r.left && probe.x <= r.right && probe.y >= r.top && probe.y <= r.bottom;
        // Stops at the first ancestor that misses the probe or has a zero width or height, keeping
        // the last child that passed.
        if (!holdsProbe || r.width() == 0 || r.height() == 0) break;
        selected = parent;
    }
    return selected;
}

}  // namespace kestrovia::capture
