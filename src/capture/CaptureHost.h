#pragma once

#include "imaging/Raster.h"

namespace kestrovia::capture {

// The settings a capture command reads, taken fresh at the start of each command.
struct CaptureOptions {
    bool isBeforeHide = true;
    int captureDelay = 500;  // milliseconds
};

// What the capture commands need of the main window.
class CaptureHost {
public:
    virtual ~CaptureHost() = default;
    virtual CaptureOptions captureOptions() = 0;
    virtual void hideForCapture() = 0;          // the Hide command
    virtual void showAfterCapture() = 0;        // the Show command, ruled by isAfterVisible
    virtual void waitMilliseconds(int ms) = 0;  // blocks user input, lets the screen settle
    virtual void newCapture(const imaging::ImageView& bitmap) = 0;  // NewCapture
    // True while the shots of a continuous series are delivered.
    virtual void setSeriesDelivery(bool) {}
    // Gives the keyboard back to the main window after a window capture, when it shows.
    virtual void returnForeground() {}
    // Whether "IE Auto Scroll" is checked.
    virtual bool autoScroll() { return true; }
};

}  // namespace kestrovia::capture
