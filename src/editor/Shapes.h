#pragma once

#include <cstdint>

#include "ToolTypes.h"
#include "imaging/Canvas.h"

namespace kestrovia::editor {

using imaging::IntPoint;

// What the shape tools read from the palette.
struct ShapeStyle {
    int tool = ttRect;
    int penWidth = 1;
    std::uint32_t penColor = 0xFF000000u;  // 0xAARRGGBB
    std::uint32_t fillColor = 0xFFFFFFFFu;
    int fillStyle = 0;  // 0 just line, 1 line + fill, 2 just fill
};

// The arrow's direction in whole degrees: atan2 of the x and y differences
// (0 points down the screen, 90 right), 0..360, rounded half to even.
int arrowAngle(IntPoint from, IntPoint to);

// A point at distance `length` from `c` in direction `degrees`, rounded half to even.
IntPoint headPoint(IntPoint c, double degrees, int length);

// Draws a shape tool's figure from `start` to `end` (rectangle, rounded
// rectangle, ellipse, line or one of the six arrows) with the style's pen and brush.
void drawShape(imaging::Canvas& canvas, IntPoint start, IntPoint end, const ShapeStyle& style);

// Where a shape's drop shadow goes: the size of its raster and its top-left
// corner on the image.
struct ShadowPlan {
    int width = 0, height = 0;
    IntPoint topLeft;
};
ShadowPlan shadowPlan(int tool, IntPoint start, IntPoint end, int penWidth);

// The shadow raster: the shape in black on transparent, drawn at the plan's
// origin; blend it at plan.topLeft with the shadow opacity.
imaging::Raster buildShadow(IntPoint start, IntPoint end, const ShapeStyle& style);

// The rectangle RestoreBackup copies back: around start and last, widened by
// `margin` (3 x margin + 10 for arrows), clipped to the backup.
struct AreaRect {
    int left, top, right, bottom;
    friend bool operator==(const AreaRect&, const AreaRect&) = default;
};
AreaRect restoreRect(int tool, IntPoint start, IntPoint last, int margin, int backupWidth,
                     int backupHeight);

// Copies `area` of the backup back into the image; false when the two no
// longer have the same size.
bool restoreFromBackup(imaging::Raster& image, const imaging::Raster& backup, const AreaRect& area);

// Blends `source` (per-pixel alpha times `opacity`) onto `target` with its
// top-left corner at (x, y); the target stays opaque.
void blendOnto(imaging::Raster& target, const imaging::Raster& source, int x, int y, int opacity);

}  // namespace kestrovia::editor
