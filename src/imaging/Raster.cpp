/*
 * Owned raster storage: construction clamps sizes and fills, and assignment copies any strided
 * view row by row.
 */
#include "Raster.h"

#include <cstring>

namespace kestrovia::imaging {

// Negative sizes become 0, giving an empty raster with no pixels.
Raster::Raster(int width, int height, std::uint32_t fill)
    : width_(width > 0 ? width : 0),
      height_(height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * height_, fill) {}

void Raster::assign(const ImageView& source) {
    width_ = source.width;
    height_ = source.height;
    // Only resized, so a same-sized assign reuses the existing buffer.
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        // Source rows are reached through the view's stride, while the destination rows are packed
        // at its width.
        const std::uint32_t* in = source.row(y);
        std::uint32_t* out = row(y);
        if (source.opaque) {
            for (int x = 0; x < width_; ++x) out[x] = in[x] | 0xFF000000u;
        } else {
            std::memcpy(out, in, static_cast<std::size_t>(width_) * 4);
        }
    }
}

}  // namespace kestrovia::imaging
