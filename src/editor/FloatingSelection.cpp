/*
 * Provides the pixel and geometry work of the floating selection. mergeLayer blends a layer into
 * the image, composedLayer bakes the layer's opacity into its own alpha, and resizeSelection
 * applies the Ctrl rule to a rectangle proposed by dragging the frame. Pixels are 32-bit, with
 * alpha in the top byte.
 */
#include "FloatingSelection.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/PixelText.h"

namespace kestrovia::editor {

void mergeLayer(imaging::Raster& image, const FloatingLayer& layer) {
    const imaging::Raster& src = layer.raster;
    const FloatRect& loc = layer.location;
    // An empty raster or a zero-size location merges nothing. A negative size is allowed and is
    // flipped below.
    if (src.isEmpty() || loc.width() == 0 || loc.height() == 0) return;
    const double left = std::min(loc.left, loc.right), top = std::min(loc.top, loc.bottom);
    const double width = std::abs(loc.width()), height = std::abs(loc.height());
    // The destination span covers every pixel the location touches, clipped to the image. For
    // example, left 10.5 with width 20 gives x0 10 and x1 31.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(image.width(), static_cast<int>(std::ceil(left + width)));
    const int y1 = std::min(image.height(), static_cast<int>(std::ceil(top + height)));
    if (x1 <= x0 || y1 <= y0) return;
    // The number of source pixels per destination pixel: a 100-pixel-wide raster on a location 50
    // wide gives sx 2.
    const double sx = src.width() / width, sy = src.height() / height;
    // The source column of every target column, sampled at pixel centres; -1 outside.
    std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        // The centre of destination column x maps back to u. With left 10.5 and sx 1, x 10 gives u
        // 0 (source column 0) and x 30 gives u 20.
        const double u = (x + 0.5 - left) * sx;
        columns[static_cast<std::size_t>(x - x0)] =
            u < 0 || u >= src.width() ? -1 : static_cast<int>(u);
    }
    // Opacity is clamped to 0..255; at 0 nothing is drawn.
    const std::uint32_t opacity = static_cast<std::uint32_t>(std::clamp(layer.opacity, 0, 255));
    if (opacity == 0) return;
    for (int y = y0; y < y1; ++y) {
        const double v = (y + 0.5 - top) * sy;
        // Rows are sampled the same way as columns; a row whose centre falls outside the source is
        // skipped whole.
        if (v < 0 || v >= src.height()) continue;
        const std::uint32_t* in = src.row(static_cast<int>(v));
        std::uint32_t* out = image.row(y) + x0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const int c = columns[i];
            if (c < 0) continue;
            const std::uint32_t s = in[c];
            // At full opacity the pixel's own alpha stands, without a division.
            const std::uint32_t a = opacity == 255 ? s >> 24 : ((s >> 24) * opacity + 127) / 255;
            // An opaque pixel needs nothing of what lies below: skip reading it.
            out[i] = a == 255 ? (s | 0xFF000000u) : imaging::blendOver(out[i], s, a);
        }
    }
}

imaging::Raster composedLayer(const FloatingLayer& layer) {
    // The output starts fully transparent and has the raster's size, whatever the location.
    imaging::Raster out(layer.raster.width(), layer.raster.height(), 0);
    const std::uint32_t opacity = static_cast<std::uint32_t>(std::clamp(layer.opacity, 0, 255));
    for (int y = 0; y < out.height(); ++y) {
        const std::uint32_t* in = layer.raster.row(y);
        std::uint32_t* o = out.row(y);
        for (int x = 0; x < out.width(); ++x) {
            // Alpha is scaled by opacity with rounding: alpha 200 at opacity 128 gives (25600 +
            // 127) / 255 = 100. Colour channels are copied unchanged.
            const std::uint32_t a = ((in[x] >> 24) * opacity + 127) / 255;
            o[x] = (in[x] & 0x00FFFFFFu) | a << 24;
        }
    }
    return out;
}

FloatRect resizeSelection(const FloatRect& old, const FloatRect& proposed, FrameHandle handle,
                          bool ctrl) {
    // Without Ctrl, or when the whole frame is moved, the proposed rectangle is returned as it is.
    if (handle == FrameHandle::Move || !ctrl) return proposed;
    // The old centre stays fixed. Each dragged side sets its half-size from the proposed edge;
    // sides not dragged keep the old half-size. For example, an old rectangle 0 to 10 wide with
    // the right edge proposed at 8 gives cx 5 and hw 3, so the result spans 2 to 8.
    const double cx = (old.left + old.right) / 2, cy = (old.top + old.bottom) / 2;
    double hw = old.width() / 2, hh = old.height() / 2;
    const bool left = handle == FrameHandle::Left || handle == FrameHandle::TopLeft ||
                      handle == FrameHandle::BottomLeft;
    const bool right = handle == FrameHandle::Right || handle == FrameHandle::TopRight ||
                       handle == FrameHandle::BottomRight;
    const bool top = handle == FrameHandle::Top || handle == FrameHandle::TopLeft ||
                     handle == FrameHandle::TopRight;
    const bool bottom = handle == FrameHandle::Bottom || handle == FrameHandle::BottomLeft ||
                        handle == FrameHandle::BottomRight;
    if (left) hw = cx - proposed.left;
    if (right) hw = proposed.right - cx;
    if (top) hh = cy - proposed.top;
    if (bottom) hh = proposed.bottom - cy;
    // The floor of 2 keeps the result at least 4 x 4. It also turns a proposed edge dragged past
    // the centre into that minimum rather than a flipped rectangle.
    hw = std::max(hw, 2.0);
    hh = std::max(hh, 2.0);
    return {cx - hw, cy - hh, cx + hw, cy + hh};
}

}  // namespace kestrovia::editor
