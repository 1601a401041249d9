#include <gtest/gtest.h>

#include "editor/Shapes.h"

using namespace kestrovia;
using namespace kestrovia::editor;
using imaging::IntPoint;
using imaging::Raster;

namespace {

TEST(ArrowHeads, AnglesAndPointsForChosenShafts) {
    struct Case {
        IntPoint s, e;
        int penWidth;
        int angle;
        IntPoint left, right;  // HeadPoint(E, 245 - T) and HeadPoint(E, 295 - T)
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}, 1, 0, {95, 90}, {105, 90}},  // a click: the head points down
        {{0, 0}, {100, 0}, 1, 90, {90, 5}, {90, -5}},         // to the right
        {{0, 0}, {0, -50}, 1, 180, {5, -40}, {-5, -40}},      // up
        {{100, 100}, {100, 100}, 5, 0, {94, 86}, {106, 86}},  // L = 15
        {{0, 0}, {-100, 0}, 3, 270, {-88, -5}, {-88, 5}},     // to the left, L = 13
        {{0, 0}, {30, 30}, 1, 45, {20, 26}, {26, 20}},        // diagonal
    };
    for (const Case& c : cases) {
        const int T = arrowAngle(c.s, c.e);
        EXPECT_EQ(T, c.angle);
        const int L = c.penWidth + 10;
        EXPECT_EQ(headPoint(c.e, 245 - T, L), c.left) << "T " << T;
        EXPECT_EQ(headPoint(c.e, 295 - T, L), c.right) << "T " << T;
    }
    // The head at the start of a double arrow points the other way.
    EXPECT_EQ(headPoint({100, 100}, 115, 11), (IntPoint{95, 110}));
    EXPECT_EQ(headPoint({100, 100}, 65, 11), (IntPoint{105, 110}));
}

TEST(ArrowHeads, AClickDrawsAHeadPointingDown) {
    Raster r(40, 40, 0xFFFFFFFFu);
    imaging::Canvas c(r);
    drawShape(c, {20, 20}, {20, 20}, {ttSingleArrow, 1, 0xFF000000u});
    EXPECT_EQ(r.pixel(20, 19), 0xFF000000u);  // just above the apex: inside the head
    EXPECT_EQ(r.pixel(20, 22), 0xFFFFFFFFu);  // below it: nothing
    EXPECT_EQ(r.pixel(15, 10), 0xFF000000u);  // the legs' ends
    EXPECT_EQ(r.pixel(25, 10), 0xFF000000u);
}

TEST(Shadows, SizeAndPlaceForEachShapeFamily) {
    struct Case {
        int tool, penWidth;
        ShadowPlan plan;
    };
    const IntPoint s{50, 40}, e{10, 20};  // dx 40, dy 20, drawn from right to left
    const Case cases[] = {
        {ttLine, 5, {45, 25, {12, 22}}},  // h = 2
        {ttRect, 1, {41, 21, {10, 20}}},  // h = 0
        {ttRound, 4, {44, 24, {12, 22}}},      {ttCircle, 7, {47, 27, {13, 23}}},
        {ttSingleArrow, 4, {52, 32, {8, 18}}},  // 3w more, offset -trunc(w / 2)
        {ttDoubleRect, 5, {55, 35, {8, 18}}},
    };
    for (const Case& c : cases) {
        const ShadowPlan p = shadowPlan(c.tool, s, e, c.penWidth);
        EXPECT_EQ(p.width, c.plan.width) << c.tool;
        EXPECT_EQ(p.height, c.plan.height) << c.tool;
        EXPECT_EQ(p.topLeft, c.plan.topLeft) << c.tool;
        const Raster shadow = buildShadow(s, e, {c.tool, c.penWidth, 0xFF123456u, 0xFF654321u, 0});
        EXPECT_EQ(shadow.width(), c.plan.width);
        EXPECT_EQ(shadow.height(), c.plan.height);
    }
}

TEST(Shadows, BlackWhereDrawnTransparentElsewhere) {
    const Raster frame = buildShadow({0, 0}, {20, 10}, {ttRect, 1, 0xFFFF0000u, 0xFF00FF00u, 0});
    EXPECT_EQ(frame.pixel(0, 0), 0xFF000000u);  // outline, in black whatever the pen colour
    EXPECT_EQ(frame.pixel(5, 5) >> 24, 0u);     // no brush: transparent inside
    const Raster filled = buildShadow({0, 0}, {20, 10}, {ttRect, 1, 0xFFFF0000u, 0xFF00FF00u, 1});
    EXPECT_EQ(filled.pixel(5, 5), 0xFF000000u);  // line + fill: black inside too
}

TEST(Backup, RestoreRectangleWidensAndClips) {
    EXPECT_EQ(restoreRect(ttRect, {10, 10}, {50, 5}, 3, 52, 12), (AreaRect{7, 2, 52, 12}));
    EXPECT_EQ(restoreRect(ttSelect, {30, 30}, {20, 40}, 1, 100, 100), (AreaRect{19, 29, 31, 41}));
    // Arrows: 3 x margin + 10.
    EXPECT_EQ(restoreRect(ttSingleArrow, {50, 50}, {60, 70}, 2, 200, 200),
              (AreaRect{34, 34, 76, 86}));
    EXPECT_EQ(restoreRect(ttDoubleArrow, {5, 5}, {6, 6}, 1, 10, 10), (AreaRect{0, 0, 10, 10}));
}

TEST(Blending, PerPixelAlphaTimesOpacity) {
    Raster image(3, 1, 0xFFFFFFFFu);
    Raster layer(3, 1, 0xFF000000u);
    layer.setPixel(1, 0, 0x80000000u);  // half transparent
    layer.setPixel(2, 0, 0x00000000u);  // transparent
    blendOnto(image, layer, 0, 0, 255);
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(image.pixel(1, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(image.pixel(2, 0), 0xFFFFFFFFu);
    Raster faint(1, 1, 0xFFFFFFFFu);
    blendOnto(faint, Raster(1, 1, 0xFF000000u), 0, 0, 30);  // a shadow at opacity 30
    EXPECT_EQ(faint.pixel(0, 0), 0xFFE1E1E1u);
    blendOnto(faint, layer, -5, 3, 255);  // wholly outside: nothing, no crash
    EXPECT_EQ(faint.pixel(0, 0), 0xFFE1E1E1u);
}

}  // namespace

#include "editor/FloatingSelection.h"

namespace {

TEST(MergeLayer, StretchedNearestNeighbourBlendedAndClipped) {
    Raster image(6, 4, 0xFFFFFFFFu);
    editor::FloatingLayer layer{
        Raster(2, 1, 0xFF000000u), {-1, 1, 3, 3}, 255};  // 2 x 1 shown as 4 x 2
    layer.raster.setPixel(1, 0, 0x80FF0000u);            // half transparent red
    editor::mergeLayer(image, layer);
    EXPECT_EQ(image.pixel(0, 1), 0xFF000000u);  // the left pixel, its first column cut off
    EXPECT_EQ(image.pixel(0, 2), 0xFF000000u);
    EXPECT_EQ(image.pixel(1, 1), 0xFFFF7F7Fu);  // red at half over white
    EXPECT_EQ(image.pixel(2, 2), 0xFFFF7F7Fu);
    EXPECT_EQ(image.pixel(3, 1), 0xFFFFFFFFu);  // right of the location
    EXPECT_EQ(image.pixel(0, 0), 0xFFFFFFFFu);  // above it
    layer.opacity = 0;
    Raster untouched(6, 4, 0xFFFFFFFFu);
    editor::mergeLayer(untouched, layer);
    EXPECT_EQ(untouched.pixel(0, 1), 0xFFFFFFFFu);
}

}  // namespace
