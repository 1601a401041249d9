// The capture modes' windows on the offscreen platform, driven by events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "capture/dlgCaptureRect.h"
#include "capture/dlgCaptureRepeat.h"
#include "capture/frmCapture.h"
#include "capture/frmCaptureRepeat.h"
#include "capture/frmFullSnap.h"
#include "platform/fake/FakeDesktop.h"

using namespace kestrovia;
using namespace kestrovia::capture;
using platform::fake::FakeDesktop;

namespace {

// Each test gets a new fake desktop and a fake platform built on it; SetUp sets the monitors
// before any form is created.
class CaptureWindows : public ::testing::Test {
protected:
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<platform::Platform> fake = platform::fake::makeFakePlatform(desktop);

    // The primary monitor is 640x480 at the origin and L is 320x240 to its left, so the desktop
    // spans x from -320 to 640: 960 by 480.
    void SetUp() override {
        // A monitor left of the primary one: overlay coordinates start at its edge.
        desktop->monitors = {{"P", platform::Rect::fromSize(0, 0, 640, 480), true},
                             {"L", platform::Rect::fromSize(-320, 0, 320, 240), false}};
    }
    // The move to the midpoint gives the form a move event between press and release, as a real
    // drag would; all points are in widget coordinates.
    static void drag(QWidget* w, QPoint from, QPoint to) {
        QTest::mousePress(w, Qt::LeftButton, {}, from);
        QTest::mouseMove(w, (from + to) / 2);
        QTest::mouseMove(w, to);
        QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    }
};

TEST_F(CaptureWindows, OverlayFreezesTheWholeDesktop) {
    TFullSnapForm overlay(*fake, cmRegion);
    // The overlay covers both monitors, starting at the left monitor's edge.
    EXPECT_EQ(overlay.geometry(), QRect(-320, 0, 960, 480));
    ASSERT_EQ(overlay.frozen().width(), 960);
    // Overlay (0,0) is the screen point (-320, 0).
    EXPECT_EQ(overlay.frozen().pixel(5, 7), 0xFF000000u | desktop->screenPixel(-315, 7));
}

// Dragging from (100, 80) to (260, 190) gives Rect{100, 80, 260, 190}, 160 wide.
TEST_F(CaptureWindows, ReverseDragGivesTheSameRectangleAndLeavesTheImageClean) {
    TFullSnapForm forward(*fake, cmRegion);
    forward.start();
    const imaging::Raster before = forward.frozen();
    drag(&forward, {100, 80}, {260, 190});
    ASSERT_TRUE(forward.confirmed());
    EXPECT_EQ(forward.SelectRect(), (Rect{100, 80, 260, 190}));
    EXPECT_EQ(forward.SelectWidth(), 160);
    // Samples every seventh pixel of the selection's top row to show that the selection is not
    // drawn into the frozen image.
    for (int x = 100; x < 260; x += 7)
        ASSERT_EQ(forward.frozen().pixel(x, 80), before.pixel(x, 80));

    TFullSnapForm reverse(*fake, cmRegion);
    reverse.start();
    // The same corners dragged the other way round must give the same rectangle.
    drag(&reverse, {260, 190}, {100, 80});
    ASSERT_TRUE(reverse.confirmed());
    EXPECT_EQ(reverse.SelectRect(), forward.SelectRect());
}

TEST_F(CaptureWindows, EveryOtherWayOutCancels) {
    {
        // A drag from (100, 80) to (200, 80) has zero height, so it must not confirm.
        TFullSnapForm overlay(*fake, cmRegion);  // zero height
        overlay.start();
        drag(&overlay, {100, 80}, {200, 80});
        EXPECT_FALSE(overlay.confirmed());
    }
    {
        TFullSnapForm overlay(*fake, cmRegion);  // a click without movement
        overlay.start();
        QTest::mouseClick(&overlay, Qt::LeftButton, {}, {50, 50});
        EXPECT_FALSE(overlay.confirmed());
    }
    {
        // In the fixed-size rectangle mode a right press cancels and hides the overlay.
        TFullSnapForm overlay(*fake, cmRect, {100, 50});
        overlay.start();
        QTest::mousePress(&overlay, Qt::RightButton, {}, {50, 50});
        EXPECT_FALSE(overlay.confirmed());
        EXPECT_FALSE(overlay.isVisible());
    }
    {
        TFullSnapForm overlay(*fake, cmRegion);
        overlay.start();
        QTest::keyClick(&overlay, Qt::Key_Escape);
        EXPECT_FALSE(overlay.confirmed());
    }
}

// The 100x51 size is centred on the click at (10, 10): left 10 - 50 = -40, top 10 - 25 = -15,
// right -40 + 100 = 60, bottom -15 + 51 = 36, so it reaches past the overlay's edge.
TEST_F(CaptureWindows, RectangleModeCentresTheFixedSizeOnTheClick) {
    TFullSnapForm overlay(*fake, cmRect, {100, 51});
    overlay.start();
    // The hover at (500, 300) comes first; the rectangle follows the click position instead.
    QTest::mouseMove(&overlay, {500, 300});
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, {10, 10});  // near the edge it reaches outside
    ASSERT_TRUE(overlay.confirmed());
    EXPECT_EQ(overlay.SelectRect(), (Rect{-40, -15, 60, 36}));
}

TEST_F(CaptureWindows, PositionLabelShowsOverlayCoordinates) {
    // The cursor is on the left monitor, but the labels below give overlay coordinates, not screen
    // ones.
    desktop->cursor = {-300, 100};  // on the left monitor
    TFullSnapForm overlay(*fake, cmRegion);
    overlay.start();
    QTest::mouseMove(&overlay, {20, 100});
    EXPECT_EQ(overlay.positionText(), "Position : X=20 , Y=100");
    QTest::mousePress(&overlay, Qt::LeftButton, {}, {20, 100});
    // A drag from (20, 100) to (220, 160) gives the size 200x60.
    QTest::mouseMove(&overlay, {1220 - 1000, 160});
    EXPECT_EQ(overlay.sizeText(), "Size : Width=200 , Height=60");
    // The cursor is in the left monitor's top-left zone, so the magnifier sits in
    // that monitor's bottom-right corner: (-209, 240 - 247) on the screen.
    ASSERT_TRUE(overlay.zoomPanel());
    // The screen x of -209 becomes overlay x 111 after adding 320, and the y stays -7.
    EXPECT_EQ(overlay.zoomPanel()->pos(), QPoint(320 - 209, -7));
}

// Window 9002 is a child of 9001 and lies inside it.
TEST_F(CaptureWindows, PickerFollowsTheMouseAndOutlinesTheChosenWindow) {
    // Ids far from the offscreen platform's own window ids.
    desktop->windows = {{9001, 0, platform::Rect::fromSize(100, 100, 300, 200), "Frame"},
                        {9002, 9001, platform::Rect::fromSize(110, 130, 280, 160), "Button"}};
    // The picker window is expected at (201, 201), which is 5 left of and 9 above the cursor; a
    // press at (5, 9) inside it is therefore where the cursor is.
    desktop->cursor = {206, 210};  // probe (200, 200) on the button
    for (CaptureMode mode : {cmControl, cmWindow}) {
        TCaptureForm picker(*fake, mode, true);
        picker.start();
        // One tick of tracking, called directly so that the test does not wait for a timer.
        picker.Timer1Timer();
        EXPECT_EQ(picker.pos(), QPoint(201, 201));
        // cmControl picks the innermost window under the probe, the button, and cmWindow picks its
        // top-level window, the frame; the outline takes that window's rectangle.
        EXPECT_EQ(picker.SelectedWindow(), mode == cmControl ? 9002u : 9001u);
        const QRect outlined = picker.frame()->geometry();
        EXPECT_EQ(outlined,
                  mode == cmControl ? QRect(110, 130, 280, 160) : QRect(100, 100, 300, 200));
        EXPECT_EQ(picker.frame()->palette().color(QPalette::Window),
                  TCaptureForm::frameColour(mode));
        EXPECT_FALSE(picker.isScrollCursor());
        // A right press cancels, and the chosen window goes back to 0.
        QTest::mousePress(&picker, Qt::RightButton, {}, {5, 9});
        EXPECT_EQ(picker.SelectedWindow(), 0u);  // cancelled
    }
    EXPECT_EQ(TCaptureForm::frameColour(cmWindow), QColor(Qt::red));
    EXPECT_EQ(TCaptureForm::frameColour(cmIcon), QColor(Qt::yellow));
    EXPECT_EQ(TCaptureForm::frameColour(cmControl), QColor(0, 255, 0));
}

TEST_F(CaptureWindows, PickerClickKeepsTheWindowAndEscCancels) {
    // A window with this class name makes the picker show the scroll cursor.
    desktop->windows = {
        {9001, 0, platform::Rect::fromSize(0, 0, 300, 200), "internet explorer_server"}};
    desktop->cursor = {50, 50};
    TCaptureForm picker(*fake, cmControl, true);
    picker.start();
    picker.Timer1Timer();
    EXPECT_TRUE(picker.isScrollCursor());  // a page: the click would scroll through it
    // A left press keeps the window found under the cursor and hides the picker.
    QTest::mousePress(&picker, Qt::LeftButton, {}, {5, 9});
    EXPECT_EQ(picker.SelectedWindow(), 9001u);
    EXPECT_FALSE(picker.isVisible());

    // With cmWindow and false as the third argument, the picker does not show the scroll cursor
    // for this window.
    TCaptureForm other(*fake, cmWindow, false);
    other.start();
    other.Timer1Timer();
    EXPECT_FALSE(other.isScrollCursor());
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.SelectedWindow(), 0u);
}

TEST_F(CaptureWindows, RectangleDialogPresets) {
    // 320x240 matches no preset, so the list shows "User Select".
    TCaptureRecDialog dialog({320, 240});
    EXPECT_EQ(dialog.chosenSize(), QSize(320, 240));
    EXPECT_EQ(dialog.presets()->currentText(), "User Select");
    dialog.presets()->setCurrentIndex(8);
    // activated is emitted by hand because setCurrentIndex alone does not emit it; entry 8 sets
    // 1280x1024.
    emit dialog.presets()->activated(8);
    EXPECT_EQ(dialog.chosenSize(), QSize(1280, 1024));
    emit dialog.presets()->activated(0);  // "User Select" changes nothing
    EXPECT_EQ(dialog.chosenSize(), QSize(1280, 1024));
    dialog.widthField()->setValue(9999);
    // The width field's maximum is 5120, so 9999 is clamped to it.
    EXPECT_EQ(dialog.widthField()->value(), 5120);
}

TEST_F(CaptureWindows, SeriesDialogStartsAtThreeSecondsAndFiveShots) {
    TCaptureRepeatDialog dialog;
    EXPECT_EQ(dialog.settings().delaySeconds, 3);
    EXPECT_EQ(dialog.settings().count, 5);
    // The count field has a minimum of 1 and the delay field a maximum of 60.
    dialog.countField()->setValue(0);
    EXPECT_EQ(dialog.countField()->value(), 1);
    dialog.delayField()->setValue(61);
    EXPECT_EQ(dialog.delayField()->value(), 60);
}

TEST_F(CaptureWindows, SeriesWindowStopsAfterTheLastShotOrOnStop) {
    TCaptureRepeatForm progress;
    // Setup(1, 2) asks for two shots, and the label starts at "0 / 2 Page".
    progress.Setup(1, 2);
    EXPECT_EQ(progress.pos(), QPoint(0, 0));
    EXPECT_EQ(progress.label()->text(), "0 / 2 Page");
    int shots = 0;
    // A zero-delay timer runs the ticks inside exec's event loop, after exec has started.
    QTimer::singleShot(0, [&] {
        // Fifteen ticks give the first shot and a progress value of 5; Stop then ends exec before
        // the second shot.
        for (int i = 0; i < 15; ++i) progress.Timer1Timer();
        EXPECT_EQ(progress.label()->text(), "1 / 2 Page");
        EXPECT_EQ(progress.progressBar()->value(), 5);
        progress.stopButton()->click();
    });
    progress.exec([&] { ++shots; });
    EXPECT_EQ(shots, 1);  // stopped before the second
    EXPECT_FALSE(progress.isVisible());

    TCaptureRepeatForm whole;
    whole.Setup(1, 2);
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 20; ++i) whole.Timer1Timer();
    });
    shots = 0;
    // With twenty ticks both shots are taken, and exec returns without Stop.
    whole.exec([&] { ++shots; });  // returns by itself after the second shot
    EXPECT_EQ(shots, 2);
}

}  // namespace
