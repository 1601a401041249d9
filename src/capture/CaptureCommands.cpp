#include "CaptureCommands.h"

#include "CaptureGeometry.h"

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

bool CaptureCommands::runSequence(CaptureMode mode, const std::function<void()>& prepare,
                                  const std::function<void()>& work) {
    if (mode_ != cmNone) return false;
    ModeScope scope(mode_, mode);
    if (prepare) prepare();
    const CaptureOptions options = host_.captureOptions();
    if (options.isBeforeHide) host_.hideForCapture();
    host_.waitMilliseconds(options.captureDelay);
    work();
    host_.showAfterCapture();
    return true;
}

imaging::ImageView CaptureCommands::grabScreen(bool wholeDesktop) {
    const auto monitors = screens_.monitors();
    const platform::Rect area =
        wholeDesktop ? platform::virtualDesktop(monitors) : platform::primaryMonitor(monitors);
    return asImage(screens_.grab(area));
}

imaging::ImageView CaptureCommands::grabDesktopArea(const platform::Rect& desktopImageRect) {
    return asImage(screens_.grab(toScreen(desktopImageRect, screens_.monitors())));
}

void CaptureCommands::captureWholeArea(CaptureMode mode, bool wholeDesktop) {
    runSequence(
        mode,
        [&] {
            const auto monitors = screens_.monitors();
            lastCaptureRect_ = wholeDesktop ? dualScreenCaptureRect(monitors)
                                            : fullScreenCaptureRect(monitors);
        },
        [&] {
            // These two commands drop their failures silently: nothing is delivered.
            try {
                host_.newCapture(grabScreen(wholeDesktop));
            } catch (const std::exception&) {
            }
        });
}

void CaptureCommands::captureScreen() { captureWholeArea(cmScreen, false); }

void CaptureCommands::captureDualScreen() { captureWholeArea(cmDualScreen, true); }

void CaptureCommands::captureRecapture() {
    if (!canRecapture()) return;
    runSequence(cmRecapture, nullptr, [&] {
        // Straight from the server: the same pixels as a cut-out of a whole-desktop
        // grab, without copying the rest of the desktop.
        host_.newCapture(grabDesktopArea(lastCaptureRect_));
    });
}

}  // namespace kestrovia::capture
