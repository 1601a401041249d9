/*
 * Geometry and drawing helpers for the frozen-desktop overlay: normalising and centring
 * rectangles, placing the magnifier panel in a monitor corner away from the cursor, drawing the
 * magnified picture with its cross, and the position and size label texts.
 */
#include "SelectionGeometry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "imaging/PixelText.h"

namespace kestrovia::capture {

Rect normalised(const Rect& r) {
    return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
            std::max(r.top, r.bottom)};
}

Rect centredRect(int x, int y, int width, int height) {
    // Example: x=100 and width=7 give left 97 and right 104.
    const int left = x - width / 2;  // C++ division truncates toward zero, as div does
    const int top = y - height / 2;
    return {left, top, left + width, top + height};
}

namespace {

bool inside(Point p, int l, int t, int r, int b) {
    return p.x >= l && p.x <= r && p.y >= t && p.y <= b;
}

// The first monitor whose bounds hold the cursor (edges included); the nearest
// one when it is on none.
int monitorUnder(Point cursor, const std::vector<platform::Monitor>& monitors) {
    int nearest = 0;
    long long best = std::numeric_limits<long long>::max();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const Rect& m = monitors[i].rect;
        if (inside(cursor, m.left, m.top, m.right, m.bottom)) return static_cast<int>(i);
        // Distance from the cursor to the monitor's rectangle: it is zero along an axis where the
        // cursor lies between the edges, so a monitor directly above scores only dy. Squares are
        // compared in long long.
        const long long dx = std::max({m.left - cursor.x, 0, cursor.x - m.right});
        const long long dy = std::max({m.top - cursor.y, 0, cursor.y - m.bottom});
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

}  // namespace

bool placeZoomPanel(ZoomPlacement& z, Point cursor,
                    const std::vector<platform::Monitor>& monitors) {
    if (monitors.empty()) return false;
    const int index = monitorUnder(cursor, monitors);
    const Rect& m = monitors[static_cast<std::size_t>(index)].rect;
    constexpr int W = kZoomPanelWidth, H = kZoomPanelHeight;
    // Zone 1 means the cursor is near the top-left, within the panel size plus 50 px; zone 2 means
    // near the bottom-right; 0 means elsewhere.
    int zone = 0;
    if (inside(cursor, m.left, m.top, m.left + W + 50, m.top + H + 50))
        zone = 1;
    else if (inside(cursor, m.right - W - 50, m.bottom - H - 50, m.right, m.bottom))
        zone = 2;

    const Point before = z.topLeft;
    const int cornerBefore = z.corner;
    // On the first placement, or when the cursor moves to another monitor while clear of both
    // corners, the panel goes to that monitor's top-left corner (corner 2).
    if ((z.corner == 0 && zone == 0) || (index != z.monitor && zone == 0)) {
        z = {2, index, {m.left, m.top}};
    } else if (zone == 0 || (zone == z.corner && index == z.monitor)) {
        return false;
    } else {
        z.corner = zone;
        z.monitor = index;
        // Moves the panel to the opposite corner: a cursor at the top-left puts the panel
        // bottom-right, and the other way round.
        z.topLeft = zone == 1 ? Point{m.right - W, m.bottom - H} : Point{m.left, m.top};
    }
    // A first placement counts as a move even when the top-left point is unchanged.
    return z.topLeft != before || cornerBefore == 0;
}

void renderMagnifier(const imaging::ImageView& frozen, Point at, imaging::Raster& zoom) {
    constexpr std::uint32_t black = 0xFF000000u, red = 0xFFFF0000u;
    // Reallocated only when the size differs, so repeated calls reuse the raster.
    if (zoom.width() != 200 || zoom.height() != 200) zoom = imaging::Raster(200, 200, black);
    for (int y = 0; y < 200; ++y) {
        std::uint32_t* row = zoom.row(y);
        // Each source pixel covers 2 x 2 output pixels: output rows 0 and 1 read at.y - 50, and
        // row 199 reads at.y + 49.
        const int sy = at.y - 50 + y / 2;
        for (int x = 0; x < 200; ++x) {
            const int sx = at.x - 50 + x / 2;
            row[x] = (sx >= 0 && sy >= 0 && sx < frozen.width && sy < frozen.height)
                         ? frozen.pixel(sx, sy)
                         : black;
        }
    }
    // Draws two red bars, 2 pixels wide and 20 pixels long, crossing at pixels 99..100 in the
    // centre.
    for (int y = 90; y < 110; ++y)
        for (int x = 99; x < 101; ++x) zoom.setPixel(x, y, red);
    for (int y = 99; y < 101; ++y)
        for (int x = 90; x < 110; ++x) zoom.setPixel(x, y, red);
}

QString positionLabel(int x, int y) {
    return QStringLiteral("Position : X=%1 , Y=%2")
        .arg(imaging::formatCount(x), imaging::formatCount(y));
}

QString sizeLabel(const Rect& s) {
    return QStringLiteral("Size : Width=%1 , Height=%2")
        .arg(imaging::formatCount(std::llabs(static_cast<long long>(s.right) - s.left)),
             imaging::formatCount(std::llabs(static_cast<long long>(s.bottom) - s.top)));
}

}  // namespace kestrovia::capture
