#pragma once

#include <functional>

#include "CaptureUi.h"
#include "platform/Platform.h"

class QWidget;

namespace kestrovia::capture {

// The capture modes' real windows and dialogs.
class QtCaptureUi final : public CaptureUi {
public:
    QtCaptureUi(platform::Platform& platform, QWidget* owner)
        : platform_(platform), owner_(owner) {}

    // The fixed rectangle's stored size, and where a confirmed size is written.
    std::function<QSize()> rectangleDefaults;
    std::function<void(QSize)> storeRectangleSize;
    std::function<void()> onCaptureFail;

    platform::WindowId pickWindow(CaptureMode mode, bool autoScroll) override;
    std::optional<FrozenSelection> selectOnFrozenDesktop(CaptureMode mode,
                                                         QSize fixedSize) override;
    std::optional<QSize> askRectangleSize() override;
    std::optional<SeriesSettings> askSeries() override;
    void runSeries(const SeriesSettings& settings, const std::function<void()>& shoot) override;
    void showCaptureFail() override;

private:
    platform::Platform& platform_;
    QWidget* owner_;
};

}  // namespace kestrovia::capture
