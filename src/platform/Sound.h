#pragma once

#include <cstdint>
#include <span>

namespace kestrovia::platform {

// Plays short event sounds without waiting. A machine without a sound device
// stays silent; playing never fails loudly.
class Sound {
public:
    virtual ~Sound() = default;

    // `wav` is a RIFF/WAVE file with 16-bit PCM; it must stay valid while it plays.
    // A new call stops the sound still playing.
    virtual void playAsync(std::span<const std::uint8_t> wav) = 0;
};

}  // namespace kestrovia::platform
