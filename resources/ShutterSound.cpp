/*
 * Builds a small 16-bit stereo PCM WAV in memory once. It writes a 44-byte RIFF header
 * little-endian through put16, put32 and putTag, then interleaved samples of low-pass filtered
 * pseudo-random noise shaped by two decaying envelopes. shutterSound hands out a span over the
 * kept bytes.
 */
#include "ShutterSound.h"

#include <cmath>
#include <vector>

namespace kestrovia::resources {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFrames = 4024;
constexpr std::uint32_t kDataBytes = kFrames * kChannels * 2;

void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// Two short bursts of filtered noise, like a mechanical shutter opening and closing.
std::vector<std::uint8_t> makeShutterWav() {
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + kDataBytes);
    putTag(wav, "RIFF");
    // The RIFF size counts everything after its first 8 bytes: 36 + 16,096 = 16,132.
    put32(wav, 36 + kDataBytes);
    putTag(wav, "WAVE");
    putTag(wav, "fmt ");
    put32(wav, 16);
    put16(wav, 1);  // PCM
    put16(wav, kChannels);
    put32(wav, kRate);
    // Byte rate 44,100 x 2 x 2 = 176,400, then a block align of 4.
    put32(wav, kRate * kChannels * 2);
    put16(wav, kChannels * 2);
    put16(wav, 16);
    putTag(wav, "data");
    put32(wav, kDataBytes);

    std::uint32_t seed = 0x4B455354;  // fixed, so the click is the same on every run
    double lowPass = 0;
    // 4024 x 11 / 20 = 2213 in integer arithmetic, about 50 ms in.
    const int secondClick = kFrames * 11 / 20;
    for (int i = 0; i < kFrames; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the LCG state, mapped to [-1, 1).
        const double noise = static_cast<double>(seed >> 8) / (1u << 24) * 2.0 - 1.0;
        lowPass += 0.35 * (noise - lowPass);
        const double t1 = static_cast<double>(i) / kRate;
        const double t2 = static_cast<double>(i - secondClick) / kRate;
        double envelope = std::exp(-t1 * 90.0);
        if (i >= secondClick) envelope += 0.7 * std::exp(-t2 * 120.0);
        // Ramps the last 200 frames down linearly, reaching 1/200 at the final frame.
        const double fadeOut = std::min(1.0, static_cast<double>(kFrames - i) / 200.0);
        // The filter keeps lowPass within [-1, 1] and the envelope stays at most 1, so samples
        // stay within ±20,000 and fit int16.
        const auto sample = static_cast<std::int16_t>(lowPass * envelope * fadeOut * 20000.0);
        for (int c = 0; c < kChannels; ++c) put16(wav, static_cast<std::uint16_t>(sample));
    }
    return wav;
}

}  // namespace

std::span<const std::uint8_t> shutterSound() {
    // Made on the first call; the span points at this static vector, which stays valid for the
    // rest of the run.
    static const std::vector<std::uint8_t> wav = makeShutterWav();
    return wav;
}

}  // namespace kestrovia::resources
