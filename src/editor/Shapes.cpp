/*
 * Draws the shape tools' figures onto a Canvas and prepares what their drags need. It places
 * arrowheads from the shaft's angle, builds a drop-shadow raster with its position on the image,
 * finds the rectangle to copy back from the backup before each redraw, and alpha-blends one raster
 * onto another. A drag preview runs restoreRect and restoreFromBackup, then drawShape; the final
 * draw may first blend buildShadow's raster at shadowPlan's corner. Angles and head points are
 * rounded through roundHalfEven, so results depend on the floating-point rounding mode staying at
 * its default.
 */
#include "Shapes.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdlib>

#include "imaging/PixelText.h"

namespace kestrovia::editor {

namespace {

constexpr double kPi = 3.14159265358979323846;

// nearbyint follows the current floating-point rounding mode; in the default to-nearest mode ties
// go to the even integer, so 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}  // default mode: to nearest even

IntPoint offset(IntPoint p, IntPoint by) {
    return {p.x + by.x, p.y + by.y};
}

// fillStyle 0 gives an outline with no brush, 2 a fill with no pen, and 1 both pen and brush.
void boxPenAndBrush(imaging::Canvas& c, const ShapeStyle& s) {
    c.pen = {s.penWidth, s.penColor,
             s.fillStyle == 2 ? imaging::PenStyle::None : imaging::PenStyle::Solid};
    c.brush = {s.fillColor,
               s.fillStyle == 0 ? imaging::BrushStyle::None : imaging::BrushStyle::Solid};
}

// T is arrowAngle's result and L the head length; round and square heads reach R = L / 2 to each
// side, e.g. L = 11 gives R = 5 and a box from at - 4 to at + 5.
void arrowHead(imaging::Canvas& c, IntPoint at, int tool, int T, int L, bool atStart) {
    const int R = L / 2;
    switch (tool) {
        case ttSingleArrow:
        case ttDoubleArrow:
            // In headPoint's angles the shaft runs from start to end in direction 90 - T, so the
            // start head's barbs at 90 - T ± 25 lie back along the shaft and its tip points away
            // from the end; the end head uses 270 - T ± 25. Example: start (0,0), end (0,10), pen
            // 1 gives T = 0, L = 11, and the end barb at 245 degrees lands at (-5,0); the polygon
            // repeats `at` to close.
            if (atStart)
                c.polygon({at, headPoint(at, 115 - T, L), headPoint(at, 65 - T, L), at});
            else
                c.polygon({at, headPoint(at, 245 - T, L), headPoint(at, 295 - T, L), at});
            break;
        case ttSingleCircle:
        case ttDoubleCircle:
            c.ellipse(at.x - R + 1, at.y - R + 1, at.x + R, at.y + R);
            break;
        default:
            // ttSingleRect and ttDoubleRect, the remaining arrow types, take this branch.
            c.rectangle(at.x - R + 1, at.y - R + 1, at.x + R, at.y + R);
            break;
    }
}

void drawArrow(imaging::Canvas& c, IntPoint s, IntPoint e, int tool, int w, std::uint32_t colour) {
    // The shaft is drawn first and the heads are filled in the same colour over it; pen and brush
    // stay set on the canvas afterwards.
    c.pen = {w, colour, imaging::PenStyle::Solid};
    c.line(s, e);
    c.brush = {colour, imaging::BrushStyle::Solid};
    const int T = arrowAngle(s, e);
    const int L = w + 10;
    const bool doubled = tool == ttDoubleArrow || tool == ttDoubleCircle || tool == ttDoubleRect;
    if (doubled) arrowHead(c, s, tool, T, L, true);
    arrowHead(c, e, tool, T, L, false);
}

}  // namespace

// atan2 takes the x difference first, so straight down is 0 and straight right is 90; a negative
// result is lifted by 360, e.g. from (0,0) to (-10,0) gives -90, then 270. Rounding can yield 360
// for angles just under it.
int arrowAngle(IntPoint from, IntPoint to) {
    double theta =
        std::atan2(static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y)) * 180.0 /
        kPi;
    if (theta < 0) theta += 360;
    return roundHalfEven(theta);
}

IntPoint headPoint(IntPoint c, double degrees, int length) {
    const double a = degrees * kPi / 180.0;
    return {c.x + roundHalfEven(length * std::cos(a)), c.y + roundHalfEven(length * std::sin(a))};
}

void drawShape(imaging::Canvas& c, IntPoint s, IntPoint e, const ShapeStyle& style) {
    const int w = style.penWidth;
    switch (style.tool) {
        case ttRect:
            boxPenAndBrush(c, style);
            c.rectangle(s.x, s.y, e.x, e.y);
            break;
        case ttRound:
            boxPenAndBrush(c, style);
            // Corner ellipses are twice the pen width across, e.g. pen 3 gives 6 by 6.
            c.roundRect(s.x, s.y, e.x, e.y, 2 * w, 2 * w);
            break;
        case ttCircle:
            boxPenAndBrush(c, style);
            c.ellipse(s.x, s.y, e.x, e.y);
            break;
        case ttLine:
            c.pen = {w, style.penColor, imaging::PenStyle::Solid};
            c.line(s, e);
            break;
        // Tool types outside the shapes draw nothing.
        default:
            if (isArrow(style.tool)) drawArrow(c, s, e, style.tool, w, style.penColor);
            break;
    }
}

// Arrows get a margin of trunc(w / 2) before the box and 3w extra in each dimension for heads and
// pen, e.g. w = 5 gives offset -2 and size dx + 15; other shapes start half a pen width down and
// right of the box with size dx + w.
ShadowPlan shadowPlan(int tool, IntPoint s, IntPoint e, int w) {
    const int mx = std::min(s.x, e.x), my = std::min(s.y, e.y);
    const int dx = std::abs(s.x - e.x), dy = std::abs(s.y - e.y);
    if (isArrow(tool)) {
        const int o = -static_cast<int>(std::trunc(w / 2.0));
        return {dx + 3 * w, dy + 3 * w, {mx + o, my + o}};
    }
    const int h = w / 2;
    return {dx + w, dy + w, {mx + h, my + h}};
}

imaging::Raster buildShadow(IntPoint s, IntPoint e, const ShapeStyle& style) {
    const int w = style.penWidth, h = w / 2;
    const ShadowPlan plan = shadowPlan(style.tool, s, e, w);
    // Negative sizes are clamped to an empty raster; the raster starts opaque white, which the
    // final pass turns transparent.
    imaging::Raster r(std::max(plan.width, 0), std::max(plan.height, 0), 0xFFFFFFFFu);
    imaging::Canvas c(r);
    const int mx = std::min(s.x, e.x), my = std::min(s.y, e.y);
    constexpr std::uint32_t black = 0xFF000000u;
    // The line starts h in from the raster edge, and the raster itself sits at mx + h, so the
    // shadow line lies 2h down and right of the real one.
    if (style.tool == ttLine) {
        c.pen = {w, black, imaging::PenStyle::Solid};
        c.line({s.x - mx + h, s.y - my + h}, {e.x - mx + h, e.y - my + h});
    } else if (isArrow(style.tool)) {
        // k = trunc(1.5 w) puts the arrow's box corner k pixels inside the raster; with the plan's
        // offset of -trunc(w / 2) it lands about w pixels down and right, e.g. w = 5 gives 7 - 2 =
        // 5.
        const int k = static_cast<int>(std::trunc(1.5 * w));
        const IntPoint shift{-(mx - k), -(my - k)};
        drawArrow(c, offset(s, shift), offset(e, shift), style.tool, w, black);
    } else {
        // The copied style keeps fillStyle, so an outline-only shape casts an outline-only shadow.
        ShapeStyle shadow = style;
        shadow.penColor = shadow.fillColor = black;
        boxPenAndBrush(c, shadow);
        const int x2 = r.width() - h, y2 = r.height() - h;
        if (style.tool == ttRect)
            c.rectangle(h, h, x2, y2);
        else if (style.tool == ttRound)
            c.roundRect(h, h, x2, y2, 2 * w, 2 * w);
        else
            c.ellipse(h, h, x2, y2);
    }
    // Opaque black where drawn, fully transparent where still white.
    for (int y = 0; y < r.height(); ++y) {
        // Only pixels whose RGB is exactly white count as untouched; any other colour keeps its
        // RGB and becomes fully opaque.
        std::uint32_t* row = r.row(y);
        for (int x = 0; x < r.width(); ++x)
            row[x] = (row[x] & 0x00FFFFFFu) == 0x00FFFFFFu ? 0x00FFFFFFu : (row[x] | 0xFF000000u);
    }
    return r;
}

AreaRect restoreRect(int tool, IntPoint s, IntPoint last, int margin, int backupWidth,
                     int backupHeight) {
    // Arrows widen by 3 x margin + 10 because their heads reach w + 10 past each end point, e.g.
    // margin 3 gives m = 19; right and bottom are exclusive bounds.
    const int m = isArrow(tool) ? 3 * margin + 10 : margin;
    return {std::max(std::min(s.x, last.x) - m, 0), std::max(std::min(s.y, last.y) - m, 0),
            std::min(std::max(s.x, last.x) + m, backupWidth),
            std::min(std::max(s.y, last.y) + m, backupHeight)};
}

bool restoreFromBackup(imaging::Raster& image, const imaging::Raster& backup, const AreaRect& r) {
    // A size mismatch returns false before copying anything; otherwise the rectangle, already
    // clipped to the backup's size, lies within both rasters.
    if (image.width() != backup.width() || image.height() != backup.height()) return false;
    for (int y = r.top; y < r.bottom; ++y)
        std::copy(backup.row(y) + r.left, backup.row(y) + r.right, image.row(y) + r.left);
    return true;
}

void blendOnto(imaging::Raster& target, const imaging::Raster& source, int x0, int y0,
               int opacity) {
    opacity = std::clamp(opacity, 0, 255);
    // Source rows and columns that would fall outside the target are skipped, e.g. x0 = -3 starts
    // at source column 3, so out[x] stays inside the target row.
    const int fromY = std::max(0, -y0), toY = std::min(source.height(), target.height() - y0);
    const int fromX = std::max(0, -x0), toX = std::min(source.width(), target.width() - x0);
    for (int y = fromY; y < toY; ++y) {
        const std::uint32_t* in = source.row(y);
        std::uint32_t* out = target.row(y + y0) + x0;
        for (int x = fromX; x < toX; ++x) {
            const std::uint32_t s = in[x];
            // The effective alpha is source alpha times opacity over 255, rounded: alpha 255 at
            // opacity 30 gives (7650 + 127) / 255 = 30, and alpha 0 gives 0.
            out[x] = imaging::blendOver(
                out[x], s, ((s >> 24) * static_cast<std::uint32_t>(opacity) + 127) / 255);
        }
    }
}

}  // namespace kestrovia::editor
