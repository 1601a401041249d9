#pragma once

#include <cstdint>

namespace kestrovia::capture {

// Which capture command is running; cmNone between commands.
enum CaptureMode : std::uint8_t {
    cmNone = 0,
    cmControl = 1,
    cmWindow = 2,
    cmRegion = 3,
    cmRect = 4,
    cmScreen = 5,
    cmDualScreen = 6,
    cmRecapture = 7,
    cmIcon = 8,
    cmContinuity = 9,
};

}  // namespace kestrovia::capture
