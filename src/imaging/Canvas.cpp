/*
 * Draws lines, boxes, rounded boxes, ellipses, polygons and flood fills directly into a Raster's
 * 32-bit pixels. There is no blending: every write replaces the pixel. Rectangles, rounded
 * rectangles and ellipses all go through drawShape, which describes the brush area and the pen
 * band as RoundBox spans per row and writes them with fillRow. Lines walk the pixels step by step
 * in the Bresenham manner and write through plot or fillRow. Those two helpers do all the
 * clipping, so callers may pass coordinates outside the raster. pen and brush are read at each
 * call.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrovia::imaging {

namespace {

// A box with rounded corners (corner ellipse cw x ch; 0 for square corners,
// the box's own size for an ellipse), as horizontal spans per row.
struct RoundBox {
    double left, top, right, bottom;  // pixel-centre coordinates, inclusive
    double rx, ry;                    // corner radii

    bool valid() const { return right >= left && bottom >= top; }

    // The pixels of row y inside the shape: [from, to); empty when from >= to.
    void span(int y, int& from, int& to) const {
        from = 1, to = 0;
        // Rows more than half a pixel above top or below bottom get an empty span.
        if (!valid() || y < top - 0.5 || y > bottom + 0.5) return;
        double inset = 0;
        // Corners are rounded only when both radii are positive; otherwise the span is the full
        // box width.
        if (rx > 0 && ry > 0) {
            const double cyTop = top + ry, cyBottom = bottom - ry;
            double dy = 0;
            if (y < cyTop)
                dy = cyTop - y;
            else if (y > cyBottom)
                dy = y - cyBottom;
            if (dy > 0) {
                // t is the row's distance from the corner centre, scaled by the radius plus half a
                // pixel, and inset is how far the ellipse pulls the row in. With rx = ry = 2 and
                // dy = 2, t = 0.8 and inset = 2.5 * (1 - 0.6) = 1.0.
                const double t = dy / (ry + 0.5);
                if (t >= 1) return;
                inset = (rx + 0.5) * (1 - std::sqrt(1 - t * t));
            }
        }
        // The epsilon keeps edges that fall exactly on a half pixel steady. For left 0 and right 3
        // with no inset, the span is [0, 4).
        from = static_cast<int>(std::ceil(left - 0.5 + inset - 1e-9));
        to = static_cast<int>(std::floor(right + 0.5 - inset + 1e-9)) + 1;
    }
};

}  // namespace

void Canvas::plot(int x, int y, std::uint32_t color) {
    if (x >= 0 && y >= 0 && x < raster_.width() && y < raster_.height()) raster_.row(y)[x] = color;
}

void Canvas::fillRow(int y, int from, int to, std::uint32_t color) {
    if (y < 0 || y >= raster_.height()) return;
    from = std::max(from, 0);
    to = std::min(to, raster_.width());
    if (from < to) std::fill(raster_.row(y) + from, raster_.row(y) + to, color);
}

std::uint32_t Canvas::pixel(IntPoint p) const {
    if (p.x < 0 || p.y < 0 || p.x >= raster_.width() || p.y >= raster_.height()) return 0;
    return raster_.pixel(p.x, p.y);
}

void Canvas::line(IntPoint a, IntPoint b) {
    if (pen.style == PenStyle::None) return;
    const int w = std::max(1, pen.width);
    const int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    const bool mostlyHorizontal = dx >= dy;
    // before is the number of band pixels on the minus side of the line. With w = 4, before = 1
    // and the band runs from -1 to +2.
    const int before = (w - 1) / 2;
    int err = dx - dy, x = a.x, y = a.y, step = 0;
    for (;;) {
        const bool atEnd = x == b.x && y == b.y;
        if (atEnd && w == 1) break;  // a thin line leaves its end pixel
        // Dashes are counted in steps: 4 drawn, then 2 skipped.
        const bool dashOn = pen.style != PenStyle::Dash || (step % 6) < 4;
        if (dashOn) {
            if (w == 1) {
                plot(x, y, pen.color);
            } else if (mostlyHorizontal) {
                for (int i = 0; i < w; ++i) plot(x, y - before + i, pen.color);
            } else {
                fillRow(y, x - before, x - before + w, pen.color);
            }
        }
        if (atEnd) break;
        ++step;
        // The error term decides whether x, y or both advance, keeping the walk within half a
        // pixel of the true line.
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
    // Drawn after the walk, these caps also cover the end pixel that a wide line reaches.
    if (w > 1) {  // square caps, so wide strokes join without gaps
        for (const IntPoint& p : {a, b})
            for (int i = 0; i < w; ++i)
                fillRow(p.y - before + i, p.x - before, p.x - before + w, pen.color);
    }
}

void Canvas::dashedOutline(int l, int t, int r, int b) {
    // The dashed outline is always one pixel wide. The caller's pen is restored afterwards.
    const Pen saved = pen;
    pen.width = 1;
    // The outline runs on r - 1 and b - 1 because those edges are exclusive. Each side stops
    // before its end pixel, and the next side starts on it.
    line({l, t}, {r - 1, t});
    line({r - 1, t}, {r - 1, b - 1});
    line({r - 1, b - 1}, {l, b - 1});
    line({l, b - 1}, {l, t});
    pen = saved;
}

void Canvas::drawShape(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight) {
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2),
              b = std::max(y1, y2);
    // A box with no width or no height draws nothing.
    if (r <= l || b <= t) return;
    const bool hasPen = pen.style != PenStyle::None;
    // Corner sizes are capped at the box size and halved, so ellipse(0,0,10,6) gives rx = 5 and ry
    // = 3.
    const double rx = std::min(cornerWidth, r - l) / 2.0, ry = std::min(cornerHeight, b - t) / 2.0;
    // The border pixels run along l, r - 1, t and b - 1.
    const RoundBox box{static_cast<double>(l), static_cast<double>(t), r - 1.0, b - 1.0, rx, ry};
    // This path handles only square corners. A dashed pen on a rounded box or ellipse falls
    // through to the solid band below.
    if (pen.style == PenStyle::Dash && cornerWidth == 0) {
        if (brush.style == BrushStyle::Solid)
            for (int y = t; y < b; ++y) fillRow(y, l, r, brush.color);
        dashedOutline(l, t, r, b);
        return;
    }
    const int w = hasPen ? std::max(1, pen.width) : 0;
    // For w = 3, out = 1 and in = 2, so the pen covers l - 1 to l + 1. For w = 1, it covers l
    // alone.
    const double out = (w - 1) / 2.0, in = w - out;  // the pen spans w pixels across the border
    const RoundBox outer{box.left - out,   box.top - out,         box.right + out,
                         box.bottom + out, rx > 0 ? rx + out : 0, ry > 0 ? ry + out : 0};
    const RoundBox inner{box.left + in,
                         box.top + in,
                         box.right - in,
                         box.bottom - in,
                         rx > 0 ? std::max(0.0, rx - in) : 0,
                         ry > 0 ? std::max(0.0, ry - in) : 0};
    // Rows run over the outer box, which reaches past the shape when the pen is wide.
    const int top = static_cast<int>(std::floor(outer.top)),
              bottom = static_cast<int>(std::ceil(outer.bottom));
    for (int y = top; y <= bottom; ++y) {
        int from, to;
        if (brush.style == BrushStyle::Solid) {
            // The brush fills the box including its border pixels; the pen is written on top
            // afterwards.
            box.span(y, from, to);
            fillRow(y, from, to, brush.color);
        }
        if (!hasPen) continue;
        outer.span(y, from, to);
        if (from >= to) continue;
        int innerFrom, innerTo;
        inner.span(y, innerFrom, innerTo);
        // A row with no inner span, such as a top or bottom band, is pen from end to end.
        if (innerFrom >= innerTo) {
            fillRow(y, from, to, pen.color);
        } else {
            // Otherwise the pen covers the two pieces of the outer span that lie outside the inner
            // span.
            fillRow(y, from, std::max(innerFrom, from), pen.color);
            fillRow(y, std::min(innerTo, to), to, pen.color);
        }
    }
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    drawShape(x1, y1, x2, y2, 0, 0);
}

void Canvas::roundRect(int x1, int y1, int x2, int y2, int cw, int ch) {
    // Negative corner sizes count as square corners.
    drawShape(x1, y1, x2, y2, std::max(0, cw), std::max(0, ch));
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    // An ellipse is a rounded box whose corner ellipse is the whole box.
    drawShape(x1, y1, x2, y2, std::abs(x2 - x1), std::abs(y2 - y1));
}

void Canvas::polygon(const std::vector<IntPoint>& points) {
    if (points.size() < 2) return;
    // A fill needs at least three points; two points only draw their outline.
    if (brush.style == BrushStyle::Solid && points.size() >= 3) {
        int top = points[0].y, bottom = points[0].y;
        for (const IntPoint& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        std::vector<double> crossings;
        for (int y = top; y <= bottom; ++y) {
            const double cy = y + 0.5;  // sample at pixel centres
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const IntPoint& a = points[i];
                const IntPoint& b = points[(i + 1) % points.size()];
                // An edge counts when exactly one end lies at or above the sample row. This skips
                // horizontal edges and counts a shared vertex once.
                if ((a.y + 0.5 <= cy) == (b.y + 0.5 <= cy)) continue;
                crossings.push_back(
                    a.x + 0.5 + (cy - a.y - 0.5) * (b.x - a.x) / static_cast<double>(b.y - a.y));
            }
            std::sort(crossings.begin(), crossings.end());
            // Crossings are paired even-odd. ceil(c - 0.5) picks the first pixel whose centre is
            // at or past the crossing, so crossings 2.5 and 6.5 fill pixels 2 to 5.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
                fillRow(y, static_cast<int>(std::ceil(crossings[i] - 0.5)),
                        static_cast<int>(std::ceil(crossings[i + 1] - 0.5)), brush.color);
        }
    }
    if (pen.style != PenStyle::None)
        for (std::size_t i = 0; i < points.size(); ++i)
            line(points[i], points[(i + 1) % points.size()]);
}

void Canvas::floodFill(IntPoint start) {
    const int w = raster_.width(), h = raster_.height();
    if (start.x < 0 || start.y < 0 || start.x >= w || start.y >= h) return;
    const std::uint32_t target = raster_.pixel(start.x, start.y);
    const std::uint32_t paint = brush.color;
    // If the brush colour equals the target, nothing is done. Painted pixels would still match the
    // target, and the loop would never end.
    if (target == paint) return;
    std::vector<IntPoint> stack{start};
    while (!stack.empty()) {
        const IntPoint p = stack.back();
        stack.pop_back();
        std::uint32_t* row = raster_.row(p.y);
        // A pixel may have been painted since its seed was pushed.
        if (row[p.x] != target) continue;
        int left = p.x, right = p.x;
        while (left > 0 && row[left - 1] == target) --left;
        while (right < w - 1 && row[right + 1] == target) ++right;
        std::fill(row + left, row + right + 1, paint);
        for (const int ny : {p.y - 1, p.y + 1}) {
            if (ny < 0 || ny >= h) continue;
            const std::uint32_t* next = raster_.row(ny);
            for (int x = left; x <= right; ++x)
                if (next[x] == target && (x == left || next[x - 1] != target))
                    stack.push_back({x, ny});
        }
    }
}

}  // namespace kestrovia::imaging
