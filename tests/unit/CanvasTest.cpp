/*
 * Unit tests for `Canvas` drawing into a `Raster`. `picture` renders a raster as text so that
 * whole images can be compared at once. Taken together, the cases pin down the drawing
 * conventions: corners are normalised, the right and bottom edges are excluded, wide pens are
 * centred on the border, and the brush fills inside the pen outline. Flood fill matches one exact
 * colour only.
 */
#include <gtest/gtest.h>

#include <string>

#include "imaging/Canvas.h"

using namespace kestrovia::imaging;

namespace {

// Opaque white, black and red with alpha in the top byte; black matches the pen's colour as used
// in these tests.
constexpr std::uint32_t W = 0xFFFFFFFFu, K = 0xFF000000u, R = 0xFFFF0000u;

// The raster as text: '#' pen black, 'r' red, '.' white, '?' anything else.
std::string picture(const Raster& r) {
    // Each row is followed by a newline, so row y starts at index y * (width + 1). The tests below
    // rely on this when they index rows with `substr`.
    std::string s;
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            const std::uint32_t c = r.pixel(x, y);
            s += c == K ? '#' : c == R ? 'r' : c == W ? '.' : '?';
        }
        s += '\n';
    }
    return s;
}

TEST(CanvasTest, RectangleOutlineOnTheBorderPixelsRightAndBottomExcluded) {
    Raster r(7, 5, W);
    Canvas c(r);
    // The corners (5, 4) and (1, 0) normalise to columns 1 to 4 and rows 0 to 3, because 5 and 4
    // are exclusive.
    c.rectangle(5, 4, 1, 0);  // corners in the other order
    EXPECT_EQ(picture(r),
              ".####..\n"
              ".#..#..\n"
              ".#..#..\n"
              ".####..\n"
              ".......\n");
}

TEST(CanvasTest, FilledRectangleAndJustFill) {
    Raster r(6, 4, W);
    Canvas c(r);
    c.brush = {R, BrushStyle::Solid};
    // The pen outlines the border pixels and the brush fills only the inside, so the 5 x 4
    // rectangle has a 3 x 2 red interior.
    c.rectangle(0, 0, 5, 4);
    EXPECT_EQ(picture(r),
              "#####.\n"
              "#rrr#.\n"
              "#rrr#.\n"
              "#####.\n");
    Raster f(6, 4, W);
    Canvas fill(f);
    // With no pen, the brush alone fills the exact area from (1, 1) up to but not including (4,
    // 3).
    fill.pen.style = PenStyle::None;
    fill.brush = {R, BrushStyle::Solid};
    fill.rectangle(1, 1, 4, 3);
    EXPECT_EQ(picture(f),
              "......\n"
              ".rrr..\n"
              ".rrr..\n"
              "......\n");
}

TEST(CanvasTest, WidePenIsCentredOnTheBorder) {
    Raster r(9, 9, W);
    Canvas c(r);
    c.pen.width = 3;
    // The single white pixel at (4, 4) is the only interior pixel outside both three-wide bands.
    c.rectangle(2, 2, 7, 7);  // border pixels 2 and 6; three wide: 1..3 and 5..7
    EXPECT_EQ(picture(r),
              ".........\n"
              ".#######.\n"
              ".#######.\n"
              ".#######.\n"
              ".###.###.\n"
              ".#######.\n"
              ".#######.\n"
              ".#######.\n"
              ".........\n");
}

TEST(CanvasTest, EllipseStaysInItsBoxAndIsSymmetric) {
    Raster r(11, 7, W);
    Canvas c(r);
    // The box is 11 x 7, so the pixels reach indices 0 to 10 and 0 to 6. Each text row is 12
    // characters long including its newline.
    c.ellipse(0, 0, 11, 7);
    const std::string p = picture(r);
    EXPECT_EQ(p.substr(0, 12), "...#####...\n");
    EXPECT_EQ(p.substr(12 * 3, 12), "#.........#\n");  // the middle row touches both sides
    EXPECT_EQ(p.substr(12 * 6, 12), "...#####...\n");
    // Point symmetry: each pixel equals its mirror through the centre, at (10 - x, 6 - y).
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_EQ(r.pixel(x, y), r.pixel(10 - x, 6 - y)) << x << "," << y;
}

TEST(CanvasTest, ThinLineLeavesItsEndPixel) {
    Raster r(6, 3, W);
    Canvas c(r);
    // From (0, 1) to (5, 1) only x 0 to 4 are painted, so the end point itself stays white.
    c.line({0, 1}, {5, 1});
    EXPECT_EQ(picture(r), "......\n#####.\n......\n");
    Raster d(4, 4, W);
    Canvas diagonal(d);
    diagonal.line({0, 0}, {3, 3});
    // The same rule holds on a diagonal, so (3, 3) is left out.
    EXPECT_EQ(picture(d), "#...\n.#..\n..#.\n....\n");
}

TEST(CanvasTest, PolygonIsFilledAndOutlined) {
    Raster r(7, 5, W);
    Canvas c(r);
    c.pen.color = R;
    c.brush = {K, BrushStyle::Solid};
    c.polygon({{0, 0}, {6, 0}, {3, 4}});
    const std::string p = picture(r);
    EXPECT_EQ(p.substr(0, 8), "rrrrrrr\n");
    // Rows are 8 characters long for a width of 7, so index 8 * 4 + 3 is row 4, column 3.
    EXPECT_EQ(p[8 * 4 + 3], 'r');               // the apex
    EXPECT_NE(p.find('#'), std::string::npos);  // some inside
}

TEST(CanvasTest, FloodFillTakesExactlyOneColour) {
    Raster r(5, 3, W);
    // Column 2 differs from white by one unit in a single channel on each row. That is enough to
    // stop the fill.
    r.setPixel(2, 0, 0xFFFFFFFEu);  // one channel off by one: a wall
    r.setPixel(2, 1, 0xFFFEFFFFu);
    r.setPixel(2, 2, 0xFFFFFEFFu);
    Canvas c(r);
    c.brush = {R, BrushStyle::Solid};
    c.floodFill({0, 0});
    EXPECT_EQ(picture(r), "rr?..\nrr?..\nrr?..\n");
    // The seed (9, 9) lies outside the 5 x 3 raster; the call must simply return without touching
    // anything.
    c.floodFill({9, 9});  // outside: nothing
}

}  // namespace
