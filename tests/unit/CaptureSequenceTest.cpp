#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "capture/CaptureCommands.h"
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
    void newCapture(const imaging::ImageView& bitmap) override {
        steps.push_back("deliver");
        imaging::Raster copy;
        copy.assign(bitmap);
        delivered.push_back(std::move(copy));
        if (onDeliver) onDeliver();
    }
};

class CaptureSequence : public ::testing::Test {
protected:
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<platform::Platform> fake = platform::fake::makeFakePlatform(desktop);
    RecordingHost host;
    CaptureCommands commands{*fake, host};

    void useMonitors(std::vector<platform::Monitor> m) { desktop->monitors = std::move(m); }

    // The delivered picture equals the fake screen at `screenRect`.
    void expectScreenPixels(const imaging::Raster& r, const platform::Rect& screenRect) {
        ASSERT_EQ(r.width(), screenRect.width());
        ASSERT_EQ(r.height(), screenRect.height());
        for (int y = 0; y < r.height(); y += 7)
            for (int x = 0; x < r.width(); x += 5)
                ASSERT_EQ(r.pixel(x, y),
                          0xFF000000u | desktop->screenPixel(screenRect.left + x, screenRect.top + y))
                    << x << "," << y;
    }
};

TEST_F(CaptureSequence, HidesWaitsDeliversShowsInThatOrder) {
    host.options = {true, 500};
    commands.captureScreen();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"hide", "wait 500", "deliver", "show"}));
    EXPECT_EQ(commands.mode(), cmNone);
}

TEST_F(CaptureSequence, WithoutHideBeforeCaptureTheWindowStays) {
    host.options = {false, 0};
    commands.captureDualScreen();
    EXPECT_EQ(host.steps, (std::vector<std::string>{"wait 0", "deliver", "show"}));
}

TEST_F(CaptureSequence, ACaptureArrivingWhileOneRunsIsIgnored) {
    host.options = {false, 0};
    CaptureMode seenInside = cmNone;
    host.onDeliver = [&] {
        seenInside = commands.mode();
        host.onDeliver = nullptr;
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
    EXPECT_EQ(commands.lastCaptureRect(), (platform::Rect{0, 0, 700, 400}));
    ASSERT_EQ(host.delivered.size(), 1u);
    expectScreenPixels(host.delivered[0], platform::Rect{-100, 0, 600, 400});
    EXPECT_EQ(host.delivered[0].pixel(0, 0), 0xFF000000u);  // no monitor there: black
}

TEST_F(CaptureSequence, RepeatBeforeAnyCaptureDoesNothing) {
    commands.captureRecapture();
    EXPECT_TRUE(host.steps.empty());
    EXPECT_TRUE(desktop->grabs.empty());
}

}  // namespace
