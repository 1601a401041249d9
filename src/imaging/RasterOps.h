#pragma once

#include <cstdint>

#include "Raster.h"

namespace kestrovia::imaging {

struct Area {
    int left, top, right, bottom;  // right and bottom lie outside
};

// XORs the one-pixel outline of `area` (normalised, clipped to the raster) with
// `rgb`, touching every outline pixel exactly once: drawing it twice restores
// the raster.
void xorOutline(Raster& raster, Area area, std::uint32_t rgb);

// Copies `area` of `source` into `out` (resized to the area); what lies outside
// the source becomes `outside`. The result is opaque when the source is.
void copyArea(const ImageView& source, Area area, Raster& out, std::uint32_t outside = 0xFF000000u);

}  // namespace kestrovia::imaging
