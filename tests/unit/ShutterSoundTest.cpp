/*
 * Checks that the embedded shutter sound parses as a loud 16-bit stereo WAV and that the parser
 * refuses truncated, non-PCM, oversized or empty input.
 */
#include <gtest/gtest.h>

#include "platform/WavFile.h"
#include "resources/ShutterSound.h"

using namespace kestrovia;

TEST(ShutterSound, IsAShortStereoClipOfTheRightFormat) {
    const auto wav = resources::shutterSound();
    const auto pcm = platform::parseWav(wav);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->channels, 2);
    EXPECT_EQ(pcm->sampleRate, 44100);
    EXPECT_EQ(pcm->bitsPerSample, 16);
    // The samples are raw bytes, so 16096 bytes make 4024 stereo frames of four bytes.
    EXPECT_EQ(pcm->samples.size(), 16096u);
    // Not silence: some sample is loud.
    int loudest = 0;
    // Each little-endian pair is joined low byte first and cast to int16_t so negative samples
    // keep their sign.
    for (std::size_t i = 0; i + 1 < pcm->samples.size(); i += 2)
        loudest = std::max(
            loudest, std::abs(static_cast<int16_t>(pcm->samples[i] | (pcm->samples[i + 1] << 8))));
    EXPECT_GT(loudest, 3000);
}

TEST(WavFile, RejectsWhatIsNotSixteenBitPcm) {
    auto wav = resources::shutterSound();
    std::vector<std::uint8_t> bytes(wav.begin(), wav.end());
    EXPECT_FALSE(platform::parseWav(std::span(bytes).first(30)));  // cut short
    auto compressed = bytes;
    // In a canonical header, offset 20 holds the format code.
    compressed[20] = 3;  // IEEE float
    EXPECT_FALSE(platform::parseWav(compressed));
    auto hugeChunk = bytes;
    // Offsets 40 to 43 hold the data chunk size, here set to 0x7FFFFFFF, far beyond the file's
    // length.
    hugeChunk[40] = 0xFF, hugeChunk[41] = 0xFF, hugeChunk[42] = 0xFF, hugeChunk[43] = 0x7F;
    EXPECT_FALSE(platform::parseWav(hugeChunk));
    EXPECT_FALSE(platform::parseWav({}));
}
