#pragma once

#include <QSize>
#include <functional>
#include <optional>

#include "CaptureMode.h"
#include "imaging/Raster.h"
#include "platform/Screens.h"
#include "platform/Windows.h"

namespace kestrovia::capture {

// A rectangle chosen on the frozen desktop, with the frozen picture it was chosen on.
struct FrozenSelection {
    platform::Rect rect;     // desktop-image coordinates, normalised
    imaging::Raster frozen;  // the whole desktop image
};

// Settings of a continuous series.
struct SeriesSettings {
    int delaySeconds = 3;
    int count = 5;
};

// The windows and dialogs of the capture modes. Each call is modal and returns
// nothing when the user cancels.
class CaptureUi {
public:
    virtual ~CaptureUi() = default;
    // The picker: the window clicked, 0 when cancelled.
    virtual platform::WindowId pickWindow(CaptureMode mode, bool autoScroll) = 0;
    // The frozen-desktop overlay: a dragged region (cmRegion) or a placed
    // rectangle of `fixedSize` (cmRect).
    virtual std::optional<FrozenSelection> selectOnFrozenDesktop(CaptureMode mode,
                                                                 QSize fixedSize) = 0;
    // TCaptureRecDialog: the size of the fixed rectangle.
    virtual std::optional<QSize> askRectangleSize() = 0;
    // TCaptureRepeatDialog: delay and number of shots.
    virtual std::optional<SeriesSettings> askSeries() = 0;
    // TCaptureRepeatForm: calls `shoot` once per shot until the series ends or is stopped.
    virtual void runSeries(const SeriesSettings& settings, const std::function<void()>& shoot) = 0;
    // msgCaptureFail in an error box.
    virtual void showCaptureFail() = 0;
};

}  // namespace kestrovia::capture
