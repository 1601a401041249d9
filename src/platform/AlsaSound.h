#pragma once

#include <QObject>

#include "Sound.h"

typedef struct _snd_pcm snd_pcm_t;

namespace kestrovia::platform {

// Event sounds through ALSA's default device. The whole clip is handed to the
// device buffer at once, so nothing waits; the device is closed again once the
// clip has played.
class AlsaSound final : public Sound {
public:
    AlsaSound();
    ~AlsaSound() override;
    void playAsync(std::span<const std::uint8_t> wav) override;

private:
    void close();

    snd_pcm_t* pcm_ = nullptr;
    unsigned generation_ = 0;
    QObject timerContext_;  // cancels the pending close when we go away
};

}  // namespace kestrovia::platform
