#pragma once

#include <cstdint>
#include <span>

namespace kestrovia::resources {

// The shutter click: a PCM WAV file (44,100 Hz, 16-bit, stereo, 4,024 frames =
// 16,096 bytes of samples, about 0.09 s), made once and kept for the whole run.
std::span<const std::uint8_t> shutterSound();

}  // namespace kestrovia::resources
