/*
 * Two raster operations on half-open areas. One XORs an area's outline so drawing it a second time
 * erases it. The other copies an area out of a view, filling whatever lies beyond the source with
 * a fixed colour.
 */
#include "RasterOps.h"

#include <algorithm>
#include <cstring>

namespace kestrovia::imaging {

void xorOutline(Raster& raster, Area a, std::uint32_t rgb) {
    // Right and bottom are exclusive, so one is subtracted to get the last outline pixel; e.g.
    // area 0,0,3,1 gives columns 0..2 of row 0.
    const int left = std::min(a.left, a.right), right = std::max(a.left, a.right) - 1;
    const int top = std::min(a.top, a.bottom), bottom = std::max(a.top, a.bottom) - 1;
    if (right < left || bottom < top) return;
    // Alpha is masked out so the XOR never changes transparency.
    const std::uint32_t mask = rgb & 0x00FFFFFFu;
    auto flip = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < raster.width() && y < raster.height()) raster.row(y)[x] ^= mask;
    };
    for (int x = left; x <= right; ++x) {
        flip(x, top);
        // A one-row area skips the bottom pass so no pixel is flipped twice and cancelled.
        if (bottom != top) flip(x, bottom);
    }
    // Side columns exclude the corner rows already flipped above.
    for (int y = top + 1; y < bottom; ++y) {
        flip(left, y);
        if (right != left) flip(right, y);
    }
}

void copyArea(const ImageView& source, Area a, Raster& out, std::uint32_t outside) {
    // The area is not normalised here: an inverted area gives a 0-sized result.
    const int width = std::max(0, a.right - a.left), height = std::max(0, a.bottom - a.top);
    if (out.width() != width || out.height() != height) out = Raster(width, height, outside);
    const int x0 = std::max(a.left, 0), x1 = std::min(a.right, source.width);
    const int y0 = std::max(a.top, 0), y1 = std::min(a.bottom, source.height);
    // Opaque views may hold junk in the top byte, so copied pixels get alpha 255.
    const std::uint32_t alpha = source.opaque ? 0xFF000000u : 0;
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = out.row(y);
        const int sy = a.top + y;
        if (sy < y0 || sy >= y1 || x0 >= x1) {
            std::fill(row, row + width, outside);
            continue;
        }
        // E.g. left -2, right 3, source width 2: out[0..2) is outside, out[2..4) takes source x
        // 0..1, and out[4] is outside.
        std::fill(row, row + (x0 - a.left), outside);
        const std::uint32_t* in = source.row(sy);
        for (int x = x0; x < x1; ++x) row[x - a.left] = in[x] | alpha;
        std::fill(row + (x1 - a.left), row + width, outside);
    }
}

}  // namespace kestrovia::imaging
