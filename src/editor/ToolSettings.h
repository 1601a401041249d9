#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ToolTypes.h"

namespace kestrovia::editor {

// Colours here are 0xAARRGGBB with alpha 255; the palette converts from and to
// the stored 0x00BBGGRR form.
struct ToolSettings {
    int toolType = ttHand;
    int previousToolType = ttHand;
    std::uint32_t penColor = 0xFF000000u;
    std::uint32_t fillColor = 0xFFFFFFFFu;
    int fillStyle = 0;  // 0 just line, 1 line + fill, 2 just fill
    int penWidth = 1;
    int transparency = 255;
    bool useShadow = true;
    int shadowAlpha = 30;
    std::string stampFile;  // the selected stamp, empty for none
};

// What the tools may ask of the palette besides reading its settings.
class ToolPalette {
public:
    virtual ~ToolPalette() = default;
    virtual const ToolSettings& settings() const = 0;
    virtual void SetPenColor(std::uint32_t argb) = 0;
    virtual void SetFillColor(std::uint32_t argb) = 0;
    virtual void AddHistoryColor(std::uint32_t argb) = 0;
    virtual void RestorePreviousTool() = 0;
    virtual void setTransparency(int value) = 0;  // the transparency slider
    virtual void zoomBy(int step) = 0;            // the zoom slider, +50 or -50
};

}  // namespace kestrovia::editor
