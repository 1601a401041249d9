/*
 * Tests how monitor layouts map to capture rectangles in desktop-image coordinates. In that
 * coordinate system, the bounding box of all monitors starts at (0, 0). The parameterised suite
 * checks the full-screen rectangle, which is the primary monitor, and the dual-screen rectangle,
 * which is the whole bounding box. Worked example for the left-of-primary layout: the box starts
 * at x -1280, so everything shifts by +1280, and the primary's 0 to 1920 becomes 1280 to 3200. The
 * last test checks that `toDesktopImage` and `toScreen` invert each other.
 */
#include <gtest/gtest.h>

#include "capture/CaptureGeometry.h"

using namespace kestrovia::capture;
using kestrovia::platform::Monitor;

namespace {

struct Layout {
    const char* name;
    std::vector<Monitor> monitors;
    // Rect values are written as left, top, right, bottom, while `mon` takes a position and a
    // size.
    Rect fullScreen;  // desktop-image coordinates
    Rect dualScreen;
};

Monitor mon(int x, int y, int w, int h, bool primary = false) {
    // The name is left empty; only the rectangle and the primary flag matter to these functions.
    return {"", Rect::fromSize(x, y, w, h), primary};
}

class CaptureRects : public ::testing::TestWithParam<Layout> {};

TEST_P(CaptureRects, FullScreenIsThePrimaryMonitorAndDualIsTheWholeDesktop) {
    const Layout& l = GetParam();
    EXPECT_EQ(fullScreenCaptureRect(l.monitors), l.fullScreen);
    EXPECT_EQ(dualScreenCaptureRect(l.monitors), l.dualScreen);
}

// The generated test names come from each layout's `name` field.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CaptureRects,
    ::testing::Values(
        Layout{"single", {mon(0, 0, 1920, 1080, true)}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        // Windows-style: the primary at the origin, a monitor to its left.
        Layout{"leftOfPrimary",
               {mon(0, 0, 1920, 1080, true), mon(-1280, 0, 1280, 1024)},
               {1280, 0, 3200, 1080},
               {0, 0, 3200, 1080}},
        Layout{"abovePrimary",
               {mon(0, 0, 1920, 1080, true), mon(200, -768, 1024, 768)},
               {0, 768, 1920, 1848},
               {0, 0, 1920, 1848}},
        // X11-style: everything at or right of the origin, the primary not at (0,0).
        Layout{"primaryNotAtOrigin",
               {mon(0, 256, 1280, 1024), mon(1280, 0, 1920, 1080, true)},
               {1280, 0, 3200, 1080},
               {0, 0, 3200, 1280}},
        Layout{
            "threeMonitors",
            {mon(-1024, 100, 1024, 768), mon(0, 0, 1920, 1080, true), mon(1920, -200, 1080, 1920)},
            {1024, 200, 2944, 1280},
            {0, 0, 4024, 1920}},
        Layout{"noneFlaggedPrimary",
               {mon(500, 0, 800, 600), mon(0, 0, 500, 400)},
               {500, 0, 1300, 600},
               {0, 0, 1300, 600}}),
    [](const auto& param) { return std::string(param.param.name); });

// The bounding box starts at (-1280, -100), so the shift is (+1280, +100): -50 becomes 1230, -20
// becomes 80, 300 becomes 1580 and 400 becomes 500.
TEST(DesktopImage, CoordinatesRoundTripThroughScreenCoordinates) {
    const std::vector<Monitor> monitors{mon(0, 0, 1920, 1080, true), mon(-1280, -100, 1280, 1024)};
    const Rect onScreen{-50, -20, 300, 400};
    const Rect inImage = toDesktopImage(onScreen, monitors);
    EXPECT_EQ(inImage, (Rect{1230, 80, 1580, 500}));
    EXPECT_EQ(toScreen(inImage, monitors), onScreen);
}

}  // namespace
