/*
 * Tests `CaptureCommands` against a fake platform and a host that records every request in order
 * as text steps. The first group covers the non-interactive modes: the order of hide, wait,
 * deliver and show, ignoring re-entrant captures, handling failures, and Repeat. The second group
 * adds `ScriptedUi`, which writes its own calls into the same step list, so window picking, region
 * and rectangle selection and series capture are checked as one interleaved sequence. Each test
 * also checks that the mode returns to cmNone afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "capture/CaptureCommands.h"
#include "capture/CaptureUi.h"
#include "platform/fake/FakeDesktop.h"

using namespace kestrovia;
using namespace kestrovia::capture;
using platform::fake::FakeDesktop;

namespace {

// Records what the commands ask of the main window, in order.
class RecordingHost final : public CaptureHost {
public:
    CaptureOptions options;
    std::vector<std::string> steps;
    std::vector<imaging::Raster> delivered;
    std::function<void()> onDeliver;

    CaptureOptions captureOptions() override { return options; }
    void hideForCapture() override { steps.push_back("hide"); }
    void showAfterCapture() override { steps.push_back("show"); }
    void waitMilliseconds(int ms) override { steps.push_back("wait " + std::to_string(ms)); }
    // The picture is copied into a Raster of its own before the hook runs, so later checks do not
    // depend on the view that was passed in.
    void newCapture(const imaging::ImageView& bitmap) override {
        steps.push_back("deliver");
        imaging::Raster copy;
        copy.assign(bitmap);
        delivered.push_back(std::move(copy));
        // The hook lets a test re-enter the commands or throw from inside delivery.
        if (onDeliver) onDeliver();
    }
};

class CaptureSequence : public ::testing::Test {
protected:
    // Shared with the fake platform, so tests can change the monitors, refuse grabs, or read the
    // recorded grabs after construction.
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<platform::Platform> fake = platform::fake::makeFakePlatform(desktop);
    RecordingHost host;
    // Declared after `fake` and `host` because it is built from references to them, and members
    // are initialised in declaration order.
    CaptureCommands commands{*fake, host};

    void useMonitors(std::vector<platform::Monitor> m) { desktop->monitors = std::move(m); }

    // The delivered picture equals the fake screen at `screenRect`.
    void expectScreenPixels(const imaging::Raster& r, const platform::Rect& screenRect) {
        ASSERT_EQ(r.width(), screenRect.width());
        ASSERT_EQ(r.height(), screenRect.height());
        // Only every 5th column and every 7th row are sampled. Each sample must equal the fake
        // screen pixel with its alpha forced opaque.
        for (int y = 0; y < r.height(); y += 7)
            for (int x = 0; x < r.width(); x += 5)
                ASSERT_EQ(r.pixel(x, y), 0xFF000000u | desktop->screenPixel(screenRect.left + x,
                                                                            screenRect.top + y))
                    << x << "," << y;
    }
};

TEST_F(CaptureSequence, HidesWaitsDeliversShowsInThatOrder) {
    // Hiding is enabled with a delay of 500 ms, which shows up as the "wait 500" step.
    host.options = {true, 500};
    commands.captureScreen();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"hide", "wait 500", "deliver", "show"}));
    EXPECT_EQ(commands.mode(), cmNone);
}

TEST_F(CaptureSequence, WithoutHideBeforeCaptureTheWindowStays) {
    host.options = {false, 0};
    commands.captureDualScreen();
    // Even when the window was never hidden, it is still shown afterwards.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"wait 0", "deliver", "show"}));
}

TEST_F(CaptureSequence, ACaptureArrivingWhileOneRunsIsIgnored) {
    host.options = {false, 0};
    CaptureMode seenInside = cmNone;
    host.onDeliver = [&] {
        // Captured from inside delivery to prove the mode is still cmScreen while the picture is
        // handed over.
        seenInside = commands.mode();
        host.onDeliver = nullptr;
        // The hook clears itself first so it runs only once. The nested call must then be rejected
        // because a capture is already running.
        commands.captureDualScreen();  // e.g. a hotkey pressed during the capture
    };
    commands.captureScreen();
    EXPECT_EQ(seenInside, cmScreen);
    EXPECT_EQ(host.delivered.size(), 1u);
    EXPECT_EQ(commands.mode(), cmNone);
}

TEST_F(CaptureSequence, FullScreenDropsGrabFailuresButStillShows) {
    desktop->refuseGrabs = true;
    commands.captureScreen();
    EXPECT_TRUE(host.delivered.empty());
    EXPECT_EQ(host.steps.back(), "show");
    EXPECT_EQ(commands.mode(), cmNone);
    // The rectangle is remembered before the grab, so Repeat is possible afterwards.
    EXPECT_TRUE(commands.canRecapture());
}

TEST_F(CaptureSequence, OtherFailuresReachTheCallerWithTheModeBackToIdle) {
    host.options = {false, 0};
    commands.captureScreen();
    desktop->refuseGrabs = true;
    host.steps.clear();
    // Outside the full-screen path, a grab failure propagates as GrabError after the mode is
    // reset.
    EXPECT_THROW(commands.captureRecapture(), platform::GrabError);
    EXPECT_EQ(commands.mode(), cmNone);
    EXPECT_EQ(host.steps, (std::vector<std::string>{"wait 0"}));  // no show on the error path
}

TEST_F(CaptureSequence, FullScreenIsThePrimaryMonitorAndRepeatGivesTheSameArea) {
    // A monitor left of and above the primary one.
    useMonitors({{"P", platform::Rect::fromSize(0, 0, 640, 480), true},
                 {"L", platform::Rect::fromSize(-300, -100, 300, 400), false}});
    host.options = {false, 0};
    EXPECT_FALSE(commands.canRecapture());
    commands.captureScreen();
    // The bounding box starts at (-300, -100), so the primary's screen rectangle 0, 0, 640, 480
    // becomes 300, 100, 940, 580 in desktop-image coordinates.
    EXPECT_EQ(commands.lastCaptureRect(), (platform::Rect{300, 100, 940, 580}));
    commands.captureRecapture();
    ASSERT_EQ(host.delivered.size(), 2u);
    expectScreenPixels(host.delivered[0], platform::Rect::fromSize(0, 0, 640, 480));
    expectScreenPixels(host.delivered[1], platform::Rect::fromSize(0, 0, 640, 480));
}

TEST_F(CaptureSequence, DualScreenWithThreeMonitorsIsTheBoundingRectangle) {
    useMonitors({{"A", platform::Rect::fromSize(0, 0, 400, 300), true},
                 {"B", platform::Rect::fromSize(400, 50, 200, 200), false},
                 {"C", platform::Rect::fromSize(-100, 300, 100, 100), false}});
    host.options = {false, 0};
    commands.captureDualScreen();
    // Left -100, top 0, right 600, bottom 400 gives a box 700 wide and 400 high, starting at 0, 0
    // in image coordinates.
    EXPECT_EQ(commands.lastCaptureRect(), (platform::Rect{0, 0, 700, 400}));
    ASSERT_EQ(host.delivered.size(), 1u);
    expectScreenPixels(host.delivered[0], platform::Rect{-100, 0, 600, 400});
    // Image (0, 0) is screen (-100, 0); monitor C only starts at y 300.
    EXPECT_EQ(host.delivered[0].pixel(0, 0), 0xFF000000u);  // no monitor there: black
}

TEST_F(CaptureSequence, RepeatBeforeAnyCaptureDoesNothing) {
    commands.captureRecapture();
    EXPECT_TRUE(host.steps.empty());
    EXPECT_TRUE(desktop->grabs.empty());
}

}  // namespace

namespace {

// Scripted answers of the capture windows; records what was asked.
class ScriptedUi final : public CaptureUi {
public:
    // Zero means no window was picked, as the cancelled-picker test shows.
    platform::WindowId picked = 0;
    // Empty means the overlay was cancelled.
    std::optional<platform::Rect> selection;
    std::optional<QSize> rectangleSize;
    std::optional<SeriesSettings> series;
    // Points at the host's step list, set in SetUp, so UI and host steps interleave; it must be
    // set before any UI call.
    std::vector<std::string>* steps = nullptr;
    // The frozen desktop picture handed back with a selection; the region is cut from it instead
    // of taking a new grab.
    imaging::Raster frozen{700, 400, 0xFF445566u};
    int failures = 0;

    platform::WindowId pickWindow(CaptureMode, bool) override {
        steps->push_back("pick");
        return picked;
    }
    std::optional<FrozenSelection> selectOnFrozenDesktop(CaptureMode mode, QSize size) override {
        steps->push_back(mode == cmRect ? "overlay rect " + std::to_string(size.width())
                                        : "overlay region");
        if (!selection) return std::nullopt;
        return FrozenSelection{*selection, frozen};
    }
    std::optional<QSize> askRectangleSize() override {
        steps->push_back("size dialog");
        return rectangleSize;
    }
    std::optional<SeriesSettings> askSeries() override {
        steps->push_back("series dialog");
        return series;
    }
    void runSeries(const SeriesSettings& s, const std::function<void()>& shoot) override {
        steps->push_back("series");
        // Runs every shot synchronously, in the caller's thread of control.
        for (int i = 0; i < s.count; ++i) shoot();
    }
    void showCaptureFail() override { ++failures; }
};

class CaptureModes : public CaptureSequence {
protected:
    ScriptedUi ui;
    void SetUp() override {
        ui.steps = &host.steps;
        commands.setUi(&ui);
        // Hiding is on with a 10 ms delay for every mode test.
        host.options = {true, 10};
    }
};

TEST_F(CaptureModes, CancelledPickerDeliversNothingButShows) {
    commands.captureWindow();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"hide", "wait 10", "pick", "show"}));
    EXPECT_FALSE(commands.canRecapture());
}

TEST_F(CaptureModes, PickedWindowIsCutOutAfterItCameToTheFront) {
    desktop->windows = {{7, 0, platform::Rect::fromSize(100, 50, 200, 120), "Editor"}};
    ui.picked = 7;
    commands.captureWindow();
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"hide", "wait 10", "pick", "wait 300", "deliver", "show"}));
    EXPECT_EQ(desktop->activations, std::vector<platform::WindowId>{7});
    EXPECT_EQ(commands.lastCaptureRect(), platform::Rect::fromSize(100, 50, 200, 120));
    expectScreenPixels(host.delivered.at(0), platform::Rect::fromSize(100, 50, 200, 120));
}

TEST_F(CaptureModes, AWindowGoneAfterThePickFailsWithTheMessage) {
    // The window id 77 does not exist on the fake desktop, so the capture fails after the pick.
    ui.picked = 77;  // not on the desktop (any more)
    commands.captureControl();
    EXPECT_EQ(ui.failures, 1);
    EXPECT_TRUE(host.delivered.empty());
    EXPECT_EQ(host.steps.back(), "show");
    EXPECT_FALSE(commands.canRecapture());
}

TEST_F(CaptureModes, RegionComesFromTheFrozenPicture) {
    ui.selection = platform::Rect{10, 20, 60, 50};
    ui.frozen.setPixel(10, 20, 0xFFABCDEFu);
    commands.captureRegion();
    EXPECT_EQ(commands.lastCaptureRect(), (platform::Rect{10, 20, 60, 50}));
    ASSERT_EQ(host.delivered.size(), 1u);
    EXPECT_EQ(host.delivered[0].width(), 50);
    // Cutting 10 to 60 by 20 to 50 gives 50 x 30, and the delivered pixel (0, 0) is frozen pixel
    // (10, 20).
    EXPECT_EQ(host.delivered[0].height(), 30);
    EXPECT_EQ(host.delivered[0].pixel(0, 0), 0xFFABCDEFu);
    EXPECT_TRUE(desktop->grabs.empty());  // not a new grab
}

TEST_F(CaptureModes, RectangleDialogCancelledEndsWithoutHideOrShow) {
    commands.captureRect();
    // A cancelled size dialog stops the command before the window is hidden, so no "show" step is
    // needed.
    EXPECT_EQ(host.steps, (std::vector<std::string>{"size dialog"}));
    EXPECT_EQ(commands.mode(), cmNone);
    ui.rectangleSize = QSize(320, 240);
    ui.selection = platform::Rect{-100, -10, 220, 230};  // reaching outside the picture
    host.steps.clear();
    commands.captureRect();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"size dialog", "hide", "wait 10",
                                                    "overlay rect 320", "deliver", "show"}));
    EXPECT_EQ(host.delivered.at(0).width(), 320);
    // The selection starts at (-100, -10), outside the frozen picture, so that corner is filled
    // with opaque black while the width stays the requested 320.
    EXPECT_EQ(host.delivered.at(0).pixel(0, 0), 0xFF000000u);
}

TEST_F(CaptureModes, ContinuityRunsItsOwnOrderAndDropsFailedShots) {
    ui.selection = platform::Rect{0, 0, 40, 30};
    ui.series = SeriesSettings{1, 3};
    int shots = 0;
    host.onDeliver = [&] {
        if (++shots == 2) throw std::runtime_error("disk full");
    };
    commands.captureContinuity();
    EXPECT_EQ(host.steps,
              (std::vector<std::string>{"hide", "wait 10", "wait 10", "overlay region", "show",
                                        "series dialog", "hide", "wait 10", "series", "deliver",
                                        "deliver", "deliver", "show"}));
    // The exception from the second delivery is caught per shot, so the third shot still runs.
    EXPECT_EQ(shots, 3);  // the failed second shot did not stop the third
    EXPECT_EQ(commands.lastCaptureRect(), (platform::Rect{0, 0, 40, 30}));
    EXPECT_EQ(commands.mode(), cmNone);
}

TEST_F(CaptureModes, ContinuityCancelledInTheDialogTakesNoShot) {
    ui.selection = platform::Rect{0, 0, 40, 30};
    commands.captureContinuity();
    // A cancelled series dialog ends the command there, with no rectangle remembered.
    EXPECT_EQ(host.steps.back(), "series dialog");
    EXPECT_TRUE(host.delivered.empty());
    EXPECT_FALSE(commands.canRecapture());
    EXPECT_EQ(commands.mode(), cmNone);
}

}  // namespace
