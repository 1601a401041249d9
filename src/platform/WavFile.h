#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace kestrovia::platform {

// The parts of a RIFF/WAVE file that a PCM player needs.
struct WavPcm {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::span<const std::uint8_t> samples;

    int frameBytes() const { return channels * bitsPerSample / 8; }
    std::size_t frames() const { return frameBytes() ? samples.size() / frameBytes() : 0; }
};

// Reads the format and data chunks; nullopt for anything that is not
// uncompressed PCM or is cut short.
std::optional<WavPcm> parseWav(std::span<const std::uint8_t> file);

}  // namespace kestrovia::platform
