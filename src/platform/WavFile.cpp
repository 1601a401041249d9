/*
 * Walks the RIFF chunk list after the 12-byte header. It records the first suitable "fmt " chunk
 * and returns at the first "data" chunk, whose samples span points into the caller's buffer.
 */
#include "WavFile.h"

namespace kestrovia::platform {

namespace {

std::uint32_t le32(const std::uint8_t* p) {
    // The top byte is widened first so that shifting it by 24 cannot reach the sign bit of int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
bool tagIs(const std::uint8_t* p, const char* tag) {
    return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

}  // namespace

std::optional<WavPcm> parseWav(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !tagIs(file.data(), "RIFF") || !tagIs(file.data() + 8, "WAVE"))
        return std::nullopt;
    WavPcm pcm;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= file.size()) {
        const std::uint8_t* chunk = file.data() + pos;
        const std::size_t size = le32(chunk + 4);
        const std::size_t body = pos + 8;
        // Compared as a subtraction because body never exceeds the size here, so a huge declared
        // size cannot wrap around.
        if (size > file.size() - body) return std::nullopt;
        if (tagIs(chunk, "fmt ") && size >= 16) {
            if (le16(chunk + 8) != 1) return std::nullopt;  // PCM only
            pcm.channels = le16(chunk + 10);
            pcm.sampleRate = static_cast<int>(le32(chunk + 12));
            // Offsets 16 and 20 (byte rate, block align) are skipped; frame size is recomputed
            // from channels and bits.
            pcm.bitsPerSample = le16(chunk + 22);
            haveFormat = true;
        } else if (tagIs(chunk, "data")) {
            // A "data" chunk met before "fmt " is rejected, not skipped.
            if (!haveFormat || pcm.channels <= 0 || pcm.sampleRate <= 0 || pcm.bitsPerSample != 16)
                return std::nullopt;
            pcm.samples = file.subspan(body, size);
            return pcm;
        }
        // For example, a 5-byte chunk at 12 moves pos to 12 + 8 + 5 + 1 = 26.
        pos = body + size + (size & 1);  // chunks are word aligned
    }
    return std::nullopt;
}

}  // namespace kestrovia::platform
