#pragma once

#include <functional>

#include "CaptureHost.h"
#include "CaptureMode.h"
#include "platform/Screens.h"

namespace kestrovia::capture {

// The capture state of the main window and the commands that need no overlay.
class CaptureCommands {
public:
    CaptureCommands(platform::Screens& screens, CaptureHost& host)
        : screens_(screens), host_(host) {}

    CaptureMode mode() const { return mode_; }
    const platform::Rect& lastCaptureRect() const { return lastCaptureRect_; }
    void resetLastCaptureRect() { lastCaptureRect_ = {}; }

    // acCaptureRecaptureUpdate: enabled once an area with a width and a height is known.
    bool canRecapture() const {
        return lastCaptureRect_.width() > 0 && lastCaptureRect_.height() > 0;
    }

    void captureScreen();      // acCaptureScreen: the primary monitor
    void captureDualScreen();  // acCaptureDualScreen: the whole desktop image
    void captureRecapture();   // acCaptureRecapture: LastCaptureRect again

    // The common sequence: guard, mode, hide, delay, work, show, idle. `prepare`
    // runs right after the mode is set. Returns false when another capture runs.
    bool runSequence(CaptureMode mode, const std::function<void()>& prepare,
                     const std::function<void()>& work);

    // GrabScreen: the primary monitor (false) or the whole desktop image (true).
    imaging::ImageView grabScreen(bool wholeDesktop);
    // A rectangle of the desktop image, fresh from the screen; outside it is black.
    imaging::ImageView grabDesktopArea(const platform::Rect& desktopImageRect);

private:
    void captureWholeArea(CaptureMode mode, bool wholeDesktop);

    platform::Screens& screens_;
    CaptureHost& host_;
    CaptureMode mode_ = cmNone;
    platform::Rect lastCaptureRect_;
};

}  // namespace kestrovia::capture
