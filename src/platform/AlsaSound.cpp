#include "AlsaSound.h"

#include <alsa/asoundlib.h>

#include <QTimer>

#include "WavFile.h"

namespace kestrovia::platform {

namespace {
// ALSA prints every missing card to stderr; a machine without sound is normal here.
void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

AlsaSound::AlsaSound() {
    snd_lib_error_set_handler(&quietAlsaErrors);
}

AlsaSound::~AlsaSound() {
    if (pcm_) {
        snd_pcm_nonblock(pcm_, 0);
        snd_pcm_drain(pcm_);  // let the last click finish; it is shorter than a tenth of a second
    }
    close();
}

void AlsaSound::close() {
    if (pcm_) snd_pcm_close(pcm_);
    pcm_ = nullptr;
}

void AlsaSound::playAsync(std::span<const std::uint8_t> wav) {
    close();  // a new sound replaces the one still playing
    const auto pcm = parseWav(wav);
    if (!pcm || pcm->frames() == 0) return;
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
        pcm_ = nullptr;
        return;
    }
    const unsigned clipMicroseconds = static_cast<unsigned>(pcm->frames() * 1'000'000ull /
                                                            static_cast<unsigned>(pcm->sampleRate));
    // A buffer longer than the clip takes it in one write.
    if (snd_pcm_set_params(pcm_, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                           static_cast<unsigned>(pcm->channels),
                           static_cast<unsigned>(pcm->sampleRate), 1,
                           clipMicroseconds + 200'000) < 0 ||
        snd_pcm_writei(pcm_, pcm->samples.data(), pcm->frames()) < 0) {
        close();
        return;
    }
    // The start threshold is the buffer size, which the clip does not fill.
    if (snd_pcm_state(pcm_) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm_);
    const unsigned generation = ++generation_;
    QTimer::singleShot(static_cast<int>(clipMicroseconds / 1000) + 300, &timerContext_,
                       [this, generation] {
                           if (generation == generation_) close();
                       });
}

}  // namespace kestrovia::platform
