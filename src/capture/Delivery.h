#pragma once

#include <span>

#include "imaging/Raster.h"
#include "platform/Sound.h"

namespace kestrovia::capture {

// Where a capture goes, as stored in OutputType.
enum class OutputType { Editor = 0, Clipboard = 1, Folder = 2 };

// Reads the stored number; every value that is not 1 or 2 means the editor.
OutputType outputTypeFromSetting(int value);

// One destination of captured bitmaps.
class CaptureSink {
public:
    virtual ~CaptureSink() = default;
    virtual void deliver(const imaging::ImageView& bitmap) = 0;
};

// Puts a bitmap on the system clipboard, replacing what was there.
class ClipboardSink final : public CaptureSink {
public:
    void deliver(const imaging::ImageView& bitmap) override;
};

// NewCapture: the shutter sound, then the sink chosen by the output type.
class Delivery {
public:
    Delivery(platform::Sound* sound, std::span<const std::uint8_t> shutterWav)
        : sound_(sound), shutterWav_(shutterWav) {}

    // A missing sink (not built yet) falls back to the clipboard, never to nothing.
    void setSink(OutputType type, CaptureSink* sink);

    void newCapture(const imaging::ImageView& bitmap, bool playSound, int outputTypeSetting);

private:
    platform::Sound* sound_;
    std::span<const std::uint8_t> shutterWav_;
    ClipboardSink clipboard_;
    CaptureSink* editor_ = nullptr;
    CaptureSink* folder_ = nullptr;
};

}  // namespace kestrovia::capture
