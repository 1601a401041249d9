/*
 * Tests the geometry and pixel helpers used while choosing what to capture: picking the window
 * under a point on a fake desktop, placing the picker and its probe point, normalising and
 * centring rectangles, moving the magnifier panel between corners of the monitor under the cursor,
 * drawing the magnifier, formatting labels, XOR outlines and area copies on rasters, and counting
 * ticks of a timed series of shots. Each test builds its own inputs; only the label test changes
 * shared state, the default QLocale, and sets it back to C at the end.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "capture/SelectionGeometry.h"
#include "capture/SeriesTicker.h"
#include "capture/WindowChoice.h"
#include "imaging/RasterOps.h"
#include "platform/fake/FakeDesktop.h"

using namespace kestrovia;
using namespace kestrovia::capture;
using platform::Monitor;
using platform::fake::FakeWindow;

namespace {

TEST(WindowChoiceTest, DeepestForAControlOutermostForAWindow) {
    // Each window lists its id, its parent id (0 for none), its rectangle and a title; an optional
    // last flag lets input through.
    auto desktop = std::make_shared<platform::fake::FakeDesktop>();
    // A dialog (frame 1 holding client 2) with a button (3), over a background window (9).
    desktop->windows = {{9, 0, Rect::fromSize(0, 0, 800, 600), "Desk"},
                        {1, 0, Rect::fromSize(100, 100, 300, 200), "Frame"},
                        {2, 1, Rect::fromSize(102, 120, 296, 178), "Dialog"},
                        {3, 2, Rect::fromSize(150, 250, 80, 30), "Button"},
                        // a child reaching past its parent's rectangle
                        {4, 2, Rect::fromSize(350, 260, 120, 30), "Wide"}};
    // The tree reads desktop->windows, so the window added later is seen by the same tree.
    auto fake = platform::fake::makeFakePlatform(desktop);
    auto& tree = *fake->windows;
    const Point onButton{160, 260};
    // cmControl gives the deepest window under the point, button 3 inside dialog 2 inside frame 1,
    // while cmWindow and cmIcon give its outermost ancestor, frame 1.
    EXPECT_EQ(chooseWindow(tree, onButton, cmControl), 3u);
    EXPECT_EQ(chooseWindow(tree, onButton, cmWindow), 1u);
    EXPECT_EQ(chooseWindow(tree, onButton, cmIcon), 1u);
    // (450, 270) lies on window 4, spanning x 350 to 470, but past frame 1's right edge at 400, so
    // window 4 itself is chosen.
    const Point pastParent{450, 270};  // on the wide child, outside the dialog and its frame
    EXPECT_EQ(chooseWindow(tree, pastParent, cmWindow), 4u);
    // x = 398 is both on the wide child and at the dialog's right edge, 102 + 296; because the
    // point is inside the parent chain, the outermost window 1 wins over 4.
    const Point onParentEdge{398, 270};  // the dialog's right edge counts as inside
    EXPECT_EQ(chooseWindow(tree, onParentEdge, cmWindow), 1u);
    // A point outside every window gives 0.
    EXPECT_EQ(chooseWindow(tree, {900, 700}, cmWindow), 0u);
    // An overlay over the button that lets input through is passed over, so the button is still
    // chosen.
    desktop->windows.push_back(
        {5, 0, Rect::fromSize(150, 250, 80, 30), "Overlay", true});  // lets input through
    EXPECT_EQ(chooseWindow(tree, onButton, cmControl), 3u);
}

TEST(WindowChoiceTest, TheProbeIsNeverOnThePicker) {
    // The probe is one pixel up and left of the 115 × 38 picker's top-left corner, so it is
    // outside the picker even at negative or screen-corner positions.
    for (const Point cursor : {Point{0, 0}, Point{-100, 50}, Point{1919, 1079}}) {
        const Point probe = probePoint(cursor);
        const Point picker = pickerTopLeft(cursor);
        EXPECT_FALSE(Rect::fromSize(picker.x, picker.y, 115, 38).contains(probe));
        EXPECT_EQ(probe, (Point{picker.x - 1, picker.y - 1}));
    }
}

TEST(Selection, NormalisingAndCentring) {
    // Rect holds left, top, right, bottom; normalising swaps each pair into ascending order.
    EXPECT_EQ(normalised({50, 40, 10, 20}), (Rect{10, 20, 50, 40}));
    EXPECT_EQ(normalised({10, 40, 50, 20}), (Rect{10, 20, 50, 40}));
    // The left is the centre minus half the width and the right is the left plus the width: 100 -
    // 160 = -60 and -60 + 320 = 260; with 5 × 3 the halves 2 and 1 give 98 and 99.
    EXPECT_EQ(centredRect(100, 100, 320, 240), (Rect{-60, -20, 260, 220}));
    EXPECT_EQ(centredRect(100, 100, 5, 3), (Rect{98, 99, 103, 102}));
    // Negative positions: the half size is subtracted, nothing rounds the other way.
    EXPECT_EQ(centredRect(-7, -3, 5, 5), (Rect{-9, -5, -4, 0}));
}

TEST(Selection, MagnifierPanelJumpsBetweenCornersPerMonitor) {
    // A monitor left of the primary one.
    const std::vector<Monitor> monitors{{"P", Rect::fromSize(0, 0, 1920, 1080), true},
                                        {"L", Rect::fromSize(-1280, 0, 1280, 1024), false}};
    // z carries state between calls: the corner and monitor chosen last time decide whether the
    // panel moves.
    ZoomPlacement z;
    placeZoomPanel(z, {800, 500}, monitors);  // middle of the primary: top-left corner
    EXPECT_EQ(z.corner, 2);
    EXPECT_EQ(z.topLeft, (Point{0, 0}));
    placeZoomPanel(z, {100, 100}, monitors);  // into the top-left zone: away to the bottom right
    EXPECT_EQ(z.corner, 1);
    // The 209 × 247 panel in the bottom-right corner starts at 1920 - 209 = 1711 and 1080 - 247 =
    // 833.
    EXPECT_EQ(z.topLeft, (Point{1920 - 209, 1080 - 247}));
    // The top-left zone reaches 50 pixels past the panel, its far edge included, so the panel
    // stays away in corner 1.
    placeZoomPanel(z, {209 + 50, 247 + 50}, monitors);  // the zone's far edge still counts
    EXPECT_EQ(z.corner, 1);
    placeZoomPanel(z, {1800, 1000}, monitors);  // into the bottom-right zone: back to the top left
    EXPECT_EQ(z.corner, 2);
    EXPECT_EQ(z.topLeft, (Point{0, 0}));
    // On monitor L the top-left corner is L's own, at x = -1280.
    placeZoomPanel(z, {-600, 500}, monitors);  // the middle of the other monitor
    EXPECT_EQ(z.monitor, 1);
    EXPECT_EQ(z.topLeft, (Point{-1280, 0}));
    placeZoomPanel(z, {-1200, 50}, monitors);
    // L's right edge is at 0, so its bottom-right corner starts at 0 - 209 and 1024 - 247 = 777.
    EXPECT_EQ(z.topLeft, (Point{-209, 1024 - 247}));
    // Moving within the zone it is already avoiding does not move the panel again.
    placeZoomPanel(z, {-1250, 100}, monitors);  // same zone again: it stays
    EXPECT_EQ(z.topLeft, (Point{-209, 1024 - 247}));
}

TEST(Selection, MagnifierDoublesTheSquareAroundThePoint) {
    // Each pixel encodes its own position, so the tests can tell which source pixel reached the
    // zoom.
    imaging::Raster frozen(300, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            frozen.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x << 8 | y));
    imaging::Raster zoom;
    // The 200 × 200 zoom shows the 100 × 100 square from (50, 30) to (149, 129) around (100, 80),
    // each source pixel as 2 × 2.
    renderMagnifier(frozen.view(), {100, 80}, zoom);
    EXPECT_EQ(zoom.pixel(0, 0), frozen.pixel(50, 30));
    EXPECT_EQ(zoom.pixel(1, 1), frozen.pixel(50, 30));
    EXPECT_EQ(zoom.pixel(2, 0), frozen.pixel(51, 30));
    EXPECT_EQ(zoom.pixel(199, 199), frozen.pixel(149, 129));
    // (99, 90) and (109, 100) lie on the red cross; (98, 91) does not and maps to source (50 + 49,
    // 30 + 45) = (99, 75).
    EXPECT_EQ(zoom.pixel(99, 90), 0xFFFF0000u);  // the cross
    EXPECT_EQ(zoom.pixel(109, 100), 0xFFFF0000u);
    EXPECT_EQ(zoom.pixel(98, 91), frozen.pixel(99, 75));
    // Around (10, 10) the square starts at (-40, -40), so zoom pixel (80, 80) maps to (-40 + 40,
    // -40 + 40) = (0, 0).
    renderMagnifier(frozen.view(), {10, 10}, zoom);  // reaching outside: black there
    EXPECT_EQ(zoom.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(zoom.pixel(80, 80), frozen.pixel(0, 0));
}

TEST(Selection, LabelsUseDigitGroups) {
    // US English groups digits with commas; resetting to C afterwards keeps the other tests
    // independent of this locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(positionLabel(1234, 5), "Position : X=1,234 , Y=5");
    // A reversed rectangle is sized by absolute difference: 3000 - 1000 = 2000 wide and 30 - 10 =
    // 20 high.
    EXPECT_EQ(sizeLabel({3000, 10, 1000, 30}), "Size : Width=2,000 , Height=20");
    QLocale::setDefault(QLocale::c());
}

TEST(RasterOps, XorOutlineTwiceRestoresAndTouchesEachPixelOnce) {
    imaging::Raster r(20, 10, 0xFF000000u);
    // The reversed rectangle covers x 2 to 11 and y 1 to 7, right and bottom excluded, so it is 10
    // × 7; the top and bottom rows give 20 pixels and the sides 2 × 5, with no corner XORed twice.
    imaging::xorOutline(r, {12, 8, 2, 1}, 0x008000);  // a reversed rectangle
    int flipped = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) flipped += r.pixel(x, y) == 0xFF008000u;
    EXPECT_EQ(flipped, 2 * 10 + 2 * 5);  // 10 x 7 outline: corners once
    EXPECT_EQ(r.pixel(2, 1), 0xFF008000u);
    EXPECT_EQ(r.pixel(11, 7), 0xFF008000u);
    EXPECT_EQ(r.pixel(12, 8), 0xFF000000u);  // right and bottom lie outside
    // XOR with the same colour again undoes the first outline exactly.
    imaging::xorOutline(r, {2, 1, 12, 8}, 0x008000);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) ASSERT_EQ(r.pixel(x, y), 0xFF000000u);
    imaging::xorOutline(r, {-5, -5, 30, 30}, 0x008000);  // clipped, no crash
    // Right minus left is 1 but bottom equals top, so the height is 0.
    imaging::xorOutline(r, {4, 4, 5, 4}, 0x008000);      // empty: nothing
    EXPECT_EQ(r.pixel(4, 4), 0xFF000000u);
}

TEST(RasterOps, CopyAreaFillsWhatLiesOutsideWithBlack) {
    imaging::Raster src(4, 4, 0xFF112233u);
    imaging::Raster out;
    // The copy spans x 2 to 5 and y -1 to 2; out(0, 1) comes from src(2, 0), out(1, 3) from src(3,
    // 2), while row -1 and columns 4 and 5 fall outside and stay black.
    imaging::copyArea(src.view(), {2, -1, 6, 3}, out);
    ASSERT_EQ(out.width(), 4);
    ASSERT_EQ(out.height(), 4);
    EXPECT_EQ(out.pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(out.pixel(0, 1), 0xFF112233u);
    EXPECT_EQ(out.pixel(1, 3), 0xFF112233u);
    EXPECT_EQ(out.pixel(2, 1), 0xFF000000u);
}

TEST(SeriesTickerTest, ShotsEveryDelayTimesTenTicks) {
    struct Case {
        int delay, shots;
        std::vector<int> shotTicks;  // tick numbers at which a shot falls
    };
    // A shot falls every delay × 10 ticks and the step after the last shot is marked last; for
    // delay 2 and 3 shots that is ticks 20, 40 and 60.
    const Case cases[] = {{1, 1, {10}}, {2, 3, {20, 40, 60}}, {1, 2, {10, 20}}};
    for (const Case& c : cases) {
        SeriesTicker ticker(c.delay, c.shots);
        EXPECT_EQ(ticker.label(), QString("0 / %1 Page").arg(c.shots));
        std::vector<int> shots;
        bool ended = false;
        // The bound of 1000 ticks stops the loop if the ticker never reports its end.
        for (int tick = 1; tick <= 1000 && !ended; ++tick) {
            const auto step = ticker.tick();
            if (step.shoot) shots.push_back(tick);
            ended = step.last;
        }
        EXPECT_EQ(shots, c.shotTicks) << c.delay << "/" << c.shots;
        EXPECT_EQ(ticker.label(), QString("%1 / %1 Page").arg(c.shots));
    }
    // 60 × 10 = 600 ticks per shot, so 30 shots take 18,000 ticks.
    SeriesTicker thirty(60, 30);  // thirty shots over thirty minutes
    int shots = 0, ticks = 0;
    // ++ticks runs after each step, before the test for last, so the final step is counted too.
    for (bool last = false; !last; ++ticks) {
        const auto step = thirty.tick();
        shots += step.shoot;
        last = step.last;
    }
    EXPECT_EQ(shots, 30);
    EXPECT_EQ(ticks, 30 * 600);
}

}  // namespace
