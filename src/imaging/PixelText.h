#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

#include "Raster.h"

namespace kestrovia::imaging {

// "#,##0": digit groups with the locale's separator, no decimals.
QString formatCount(long long n);

// A QImage over the view's pixels, without a copy (RGB32 when the view is
// opaque, ARGB32 otherwise); valid as long as the pixels are.
QImage asQImage(const ImageView& view);

// `source` laid over `target` with `alpha` (0..255); the result is opaque.
inline std::uint32_t blendOver(std::uint32_t target, std::uint32_t source, std::uint32_t alpha) {
    if (alpha == 0) return target;
    if (alpha == 255) return source | 0xFF000000u;
    const std::uint32_t rest = 255 - alpha;
    const std::uint32_t r =
        (((source >> 16) & 0xFF) * alpha + ((target >> 16) & 0xFF) * rest + 127) / 255;
    const std::uint32_t g =
        (((source >> 8) & 0xFF) * alpha + ((target >> 8) & 0xFF) * rest + 127) / 255;
    const std::uint32_t b = ((source & 0xFF) * alpha + (target & 0xFF) * rest + 127) / 255;
    return 0xFF000000u | r << 16 | g << 8 | b;
}

}  // namespace kestrovia::imaging
