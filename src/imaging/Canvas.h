#pragma once

#include <cstdint>
#include <vector>

#include "Raster.h"

namespace kestrovia::imaging {

struct IntPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

enum class PenStyle { Solid, Dash, None };
enum class BrushStyle { Solid, None };

struct Pen {
    int width = 1;
    std::uint32_t color = 0xFF000000u;  // 0xAARRGGBB
    PenStyle style = PenStyle::Solid;
};

struct Brush {
    std::uint32_t color = 0xFFFFFFFFu;
    BrushStyle style = BrushStyle::None;
};

// Pen-and-brush drawing on a raster: no antialiasing, integer coordinates.
// Boxes are given by two corners in either order; their right and bottom edges
// lie outside (a box (0,0,4,3) covers pixels 0..3 x 0..2). A pen outline is
// centred on the box's border pixels; the brush fills inside it. A line does
// not draw its end pixel when the pen is one pixel wide. Everything is clipped
// to the raster.
class Canvas {
public:
    explicit Canvas(Raster& raster) : raster_(raster) {}

    Pen pen;
    Brush brush;

    void line(IntPoint from, IntPoint to);
    void rectangle(int x1, int y1, int x2, int y2);
    void roundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void ellipse(int x1, int y1, int x2, int y2);
    void polygon(const std::vector<IntPoint>& points);  // closed, even-odd filled
    // Paints with the brush colour the area around `p` connected through sides
    // whose pixels have exactly the colour of the pixel at `p`.
    void floodFill(IntPoint p);
    std::uint32_t pixel(IntPoint p) const;

private:
    void fillRow(int y, int from, int to, std::uint32_t color);
    void drawShape(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    void dashedOutline(int left, int top, int right, int bottom);
    void plot(int x, int y, std::uint32_t color);

    Raster& raster_;
};

}  // namespace kestrovia::imaging
