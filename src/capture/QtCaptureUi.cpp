/*
 * Implements the capture UI calls with modal dialogs and forms: the picker, the frozen-desktop
 * overlay, the rectangle-size and series dialogs, and the series progress window. Optional
 * callbacks supply and store the fixed rectangle size and show the capture-failure message. When
 * they are unset, a 320 x 240 default is used and the failure call does nothing.
 */
#include "QtCaptureUi.h"

#include "dlgCaptureRect.h"
#include "dlgCaptureRepeat.h"
#include "frmCapture.h"
#include "frmCaptureRepeat.h"
#include "frmFullSnap.h"

namespace kestrovia::capture {

platform::WindowId QtCaptureUi::pickWindow(CaptureMode mode, bool autoScroll) {
    // Without a window tree or pointer service the picker cannot work, so it returns 0, the same
    // as a cancel.
    if (!platform_.windows || !platform_.pointer) return 0;
    TCaptureForm picker(platform_, mode, autoScroll);
    return picker.exec();
}

std::optional<FrozenSelection> QtCaptureUi::selectOnFrozenDesktop(CaptureMode mode,
                                                                  QSize fixedSize) {
    TFullSnapForm overlay(platform_, mode, fixedSize);
    if (!overlay.exec()) return std::nullopt;
    // The frozen raster is moved out of the overlay just before the overlay is destroyed at the
    // end of this scope.
    return FrozenSelection{overlay.SelectRect(), std::move(overlay.frozen())};
}

std::optional<QSize> QtCaptureUi::askRectangleSize() {
    TCaptureRecDialog dialog(rectangleDefaults ? rectangleDefaults() : QSize(320, 240), owner_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    if (storeRectangleSize) storeRectangleSize(dialog.chosenSize());
    return dialog.chosenSize();
}

std::optional<SeriesSettings> QtCaptureUi::askSeries() {
    TCaptureRepeatDialog dialog(owner_);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.settings();
}

void QtCaptureUi::runSeries(const SeriesSettings& settings, const std::function<void()>& shoot) {
    TCaptureRepeatForm progress;  // its own window: the main window may be hidden
    progress.Setup(settings.delaySeconds, settings.count);
    progress.exec(shoot);
}

void QtCaptureUi::showCaptureFail() {
    if (onCaptureFail) onCaptureFail();
}

}  // namespace kestrovia::capture
