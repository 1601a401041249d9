#pragma once

#include <optional>

#include "imaging/Raster.h"

namespace kestrovia::editor {

// A location in image coordinates; may be fractional (a pasted picture is
// centred with halves).
struct FloatRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    friend bool operator==(const FloatRect&, const FloatRect&) = default;
};

// The floating selection: a raster over the image at a location of its own,
// blended with per-pixel alpha times its opacity.
struct FloatingLayer {
    imaging::Raster raster;
    FloatRect location;
    int opacity = 255;
};

// CommitSelection's merge: the layer drawn over the image at scale 1,
// stretched to its location nearest-neighbour, clipped to the image.
void mergeLayer(imaging::Raster& image, const FloatingLayer& layer);

// The raster as it shows on its own (per-pixel alpha times opacity over full
// transparency), at the raster's own size: what Copy puts on the clipboard.
imaging::Raster composedLayer(const FloatingLayer& layer);

// Which part of the frame is dragged.
enum class FrameHandle {
    Move,
    Left,
    Top,
    Right,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// SelectionResizing: with Ctrl the resize is symmetric about the old centre and
// never smaller than 4 x 4; moving the whole frame is left alone.
FloatRect resizeSelection(const FloatRect& old, const FloatRect& proposed, FrameHandle handle,
                          bool ctrl);

}  // namespace kestrovia::editor
