#pragma once

#include "CaptureMode.h"
#include "platform/Windows.h"

namespace kestrovia::capture {

using platform::Point;
using platform::WindowId;

// The picker arrow's top-left corner for a pointer position: the pointer's hot
// spot sits at (5, 9) inside the arrow.
inline Point pickerTopLeft(Point cursor) {
    return {cursor.x - 5, cursor.y - 9};
}

// Where the picker looks: one pixel up and left of the arrow, so never on it.
inline Point probePoint(Point cursor) {
    return {cursor.x - 6, cursor.y - 10};
}

// The window a picker mode takes at `probe`: the deepest one for a control; for
// a window or its icons the outermost ancestor whose rectangle still holds the
// probe point (edges included). 0 for none.
WindowId chooseWindow(platform::WindowTree& tree, Point probe, CaptureMode mode);

}  // namespace kestrovia::capture
