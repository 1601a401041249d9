/*
 * Runs the capture commands. Each one takes the mode, may ask the user for something, has the host
 * hide the window and wait the configured delay, grabs pixels through the platform's screens and
 * passes the image to the host, then shows the window again. A command started while another
 * capture holds the mode returns without acting. lastCaptureRect_ keeps the desktop-image
 * rectangle of the last capture, which Recapture grabs again. The interactive modes need a
 * CaptureUi and do nothing without one.
 */
#include "CaptureCommands.h"

#include "CaptureGeometry.h"
#include "imaging/RasterOps.h"

namespace kestrovia::capture {

namespace {

imaging::ImageView asImage(const platform::ScreenFrame& frame) {
    return {frame.pixels, frame.width, frame.height, frame.stride, true};
}

// Puts the mode back to idle on every way out, exceptions included.
class ModeScope {
public:
    ModeScope(CaptureMode& mode, CaptureMode value) : mode_(mode) { mode_ = value; }
    ~ModeScope() { mode_ = cmNone; }
    ModeScope(const ModeScope&) = delete;
    ModeScope& operator=(const ModeScope&) = delete;

private:
    CaptureMode& mode_;
};

}  // namespace

bool CaptureCommands::runSequence(CaptureMode mode, const std::function<bool()>& prepare,
                                  const std::function<void()>& work) {
    // Returns false only when a capture is already running; a cancelled prepare still counts as
    // handled and returns true.
    if (mode_ != cmNone) return false;
    ModeScope scope(mode_, mode);
    // prepare runs before hiding and before the delay, so any dialog it opens appears while the
    // window is still up.
    if (prepare && !prepare()) return true;
    const CaptureOptions options = host_.captureOptions();
    if (options.isBeforeHide) host_.hideForCapture();
    host_.waitMilliseconds(options.captureDelay);
    work();
    // Reached only when work returns normally; on an exception ModeScope still resets the mode.
    host_.showAfterCapture();
    return true;
}

imaging::ImageView CaptureCommands::grabScreen(bool wholeDesktop) {
    const auto monitors = platform_.screens->monitors();
    // The whole desktop spans every monitor; otherwise only the primary monitor is grabbed.
    const platform::Rect area =
        wholeDesktop ? platform::virtualDesktop(monitors) : platform::primaryMonitor(monitors);
    return asImage(platform_.screens->grab(area));
}

imaging::ImageView CaptureCommands::grabDesktopArea(const platform::Rect& desktopImageRect) {
    // The rectangle is in desktop-image coordinates and is mapped back to screen coordinates with
    // the current monitor layout before grabbing.
    return asImage(
        platform_.screens->grab(toScreen(desktopImageRect, platform_.screens->monitors())));
}

void CaptureCommands::captureWholeArea(CaptureMode mode, bool wholeDesktop) {
    runSequence(
        mode,
        [&] {
            const auto monitors = platform_.screens->monitors();
            // Recorded in prepare, before the grab, so Recapture can repeat the area even when
            // this grab fails.
            lastCaptureRect_ =
                wholeDesktop ? dualScreenCaptureRect(monitors) : fullScreenCaptureRect(monitors);
            return true;
        },
        [&] {
            // These two commands drop their failures silently: nothing is delivered.
            try {
                host_.newCapture(grabScreen(wholeDesktop));
            } catch (const std::exception&) {
            }
        });
}

void CaptureCommands::captureScreen() {
    captureWholeArea(cmScreen, false);
}

void CaptureCommands::captureDualScreen() {
    captureWholeArea(cmDualScreen, true);
}

void CaptureCommands::captureRecapture() {
    if (!canRecapture()) return;
    runSequence(cmRecapture, nullptr, [&] {
        // Straight from the server: the same pixels as a cut-out of a whole-desktop
        // grab, without copying the rest of the desktop.
        host_.newCapture(grabDesktopArea(lastCaptureRect_));
    });
}

bool CaptureCommands::CaptureWindowByHandle(platform::WindowId window) {
    // The browser page case arrives with the page capture; until then every
    // window is captured as it shows.
    const auto monitors = platform_.screens->monitors();
    const platform::Rect frame = platform_.windows->frameOf(window);
    if (frame.isEmpty()) return false;  // the window went away after the pick
    // Stored in desktop-image coordinates, the space that grabDesktopArea maps back from.
    lastCaptureRect_ = toDesktopImage(frame, monitors);
    if (platform_.foreground) platform_.foreground->activate(window);
    // A fixed 300 ms after activating, independent of the configured delay, for the window to come
    // to the front.
    host_.waitMilliseconds(300);
    host_.newCapture(grabDesktopArea(lastCaptureRect_));
    host_.returnForeground();
    return true;
}

void CaptureCommands::captureWithPicker(CaptureMode mode) {
    // Without a window backend there is nothing to pick, so the command does nothing.
    if (!ui_ || !platform_.windows) return;
    runSequence(mode, nullptr, [&] {
        const platform::WindowId window = ui_->pickWindow(mode, host_.autoScroll());
        if (!window) return;  // cancelled
        // A picked window whose frame is empty is reported through the UI as a failed capture.
        if (!CaptureWindowByHandle(window)) ui_->showCaptureFail();
    });
}

void CaptureCommands::captureControl() {
    captureWithPicker(cmControl);
}

void CaptureCommands::captureWindow() {
    captureWithPicker(cmWindow);
}

void CaptureCommands::deliverSelection(const FrozenSelection& selection) {
    lastCaptureRect_ = selection.rect;
    imaging::Raster bitmap;
    const platform::Rect& r = selection.rect;
    // The pixels are cut from the frozen image carried in the selection, not from a new grab.
    imaging::copyArea(selection.frozen.view(), {r.left, r.top, r.right, r.bottom}, bitmap);
    host_.newCapture(bitmap.view());
}

void CaptureCommands::captureRegion() {
    if (!ui_) return;
    runSequence(cmRegion, nullptr, [&] {
        if (auto selection = ui_->selectOnFrozenDesktop(cmRegion, {})) deliverSelection(*selection);
    });
}

void CaptureCommands::captureRect() {
    if (!ui_) return;
    // Filled by prepare and read by work, so it lives outside both lambdas.
    QSize size;
    runSequence(
        cmRect,
        [&] {
            const auto chosen = ui_->askRectangleSize();
            if (chosen) size = *chosen;
            // A cancelled size dialog ends the command before any hiding or waiting.
            return chosen.has_value();
        },
        [&] {
            if (auto selection = ui_->selectOnFrozenDesktop(cmRect, size))
                deliverSelection(*selection);
        });
}

void CaptureCommands::captureContinuity() {
    // Runs its own two-phase sequence instead of runSequence, because the window is shown again
    // between selecting and the series dialog.
    if (!ui_ || mode_ != cmNone) return;
    // Holds cmRegion while selecting, then switches to cmContinuity for the series; ModeScope
    // resets to cmNone on every return.
    ModeScope scope(mode_, cmRegion);
    const CaptureOptions options = host_.captureOptions();
    if (options.isBeforeHide) host_.hideForCapture();
    host_.waitMilliseconds(options.captureDelay);
    host_.waitMilliseconds(options.captureDelay);  // the overlay's own wait
    const auto selection = ui_->selectOnFrozenDesktop(cmRegion, {});
    host_.showAfterCapture();
    if (!selection) return;

    mode_ = cmContinuity;
    const auto series = ui_->askSeries();
    // A cancelled dialog or a count of zero or less ends here, with the window already shown.
    if (!series || series->count <= 0) return;
    lastCaptureRect_ = selection->rect;
    if (options.isBeforeHide) host_.hideForCapture();
    host_.waitMilliseconds(options.captureDelay);
    const platform::Rect area = selection->rect;
    // Series shots are written as 32-bit BMPs by the host; the flag is reset on both normal and
    // exceptional exit.
    host_.setSeriesDelivery(true);
    try {
        ui_->runSeries(*series, [&] {
            try {
                host_.newCapture(grabDesktopArea(area));
            } catch (...) {
                // A shot that fails is dropped; the series goes on.
            }
        });
    } catch (...) {
        host_.setSeriesDelivery(false);
        throw;
    }
    host_.setSeriesDelivery(false);
    host_.showAfterCapture();
}

}  // namespace kestrovia::capture
