// libFuzzer target: the WAV parser behind the event sound.
#include <cstdint>

#include "platform/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pcm = kestrovia::platform::parseWav({data, size});
    // What it hands out must lie inside the input.
    if (pcm && (pcm->samples.data() < data || pcm->samples.data() + pcm->samples.size() > data + size))
        __builtin_trap();
    return 0;
}
