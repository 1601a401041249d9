#pragma once

#include <functional>

#include "CaptureHost.h"
#include "CaptureMode.h"
#include "CaptureUi.h"
#include "platform/Platform.h"

namespace kestrovia::capture {

// The capture state of the main window and every capture command.
class CaptureCommands {
public:
    // `ui` may be null where no overlay is wanted (the commands that need one then do nothing).
    CaptureCommands(platform::Platform& platform, CaptureHost& host, CaptureUi* ui = nullptr)
        : platform_(platform), host_(host), ui_(ui) {}

    void setUi(CaptureUi* ui) { ui_ = ui; }

    CaptureMode mode() const { return mode_; }
    const platform::Rect& lastCaptureRect() const { return lastCaptureRect_; }
    void resetLastCaptureRect() { lastCaptureRect_ = {}; }

    // acCaptureRecaptureUpdate: enabled once an area with a width and a height is known.
    bool canRecapture() const {
        return lastCaptureRect_.width() > 0 && lastCaptureRect_.height() > 0;
    }

    void captureControl();     // acCaptureControl: the deepest window under the picker
    void captureWindow();      // acCaptureWindow: the outermost window under the picker
    void captureRegion();      // acCaptureRegion: a region dragged on the frozen desktop
    void captureRect();        // acCaptureRect: a rectangle of fixed size
    void captureScreen();      // acCaptureScreen: the primary monitor
    void captureDualScreen();  // acCaptureDualScreen: the whole desktop image
    void captureContinuity();  // acCaptureContinuity: a timed series of one region
    void captureRecapture();   // acCaptureRecapture: LastCaptureRect again

    // CaptureWindowByHandle: the window's rectangle as it shows 300 ms after the
    // window came to the front. False when the window is gone by then.
    bool CaptureWindowByHandle(platform::WindowId window);

    // The common sequence: guard, mode, `prepare` (false ends the command without
    // hide or show), hide, delay, work, show, idle. False when another capture runs.
    bool runSequence(CaptureMode mode, const std::function<bool()>& prepare,
                     const std::function<void()>& work);

    // GrabScreen: the primary monitor (false) or the whole desktop image (true).
    imaging::ImageView grabScreen(bool wholeDesktop);
    // A rectangle of the desktop image, fresh from the screen; outside it is black.
    imaging::ImageView grabDesktopArea(const platform::Rect& desktopImageRect);

private:
    void captureWholeArea(CaptureMode mode, bool wholeDesktop);
    void captureWithPicker(CaptureMode mode);
    void deliverSelection(const FrozenSelection& selection);

    platform::Platform& platform_;
    CaptureHost& host_;
    CaptureUi* ui_;
    CaptureMode mode_ = cmNone;
    platform::Rect lastCaptureRect_;
};

}  // namespace kestrovia::capture
