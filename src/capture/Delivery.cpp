/*
 * Routes each capture by playing an optional shutter sound, then handing the bitmap to the editor,
 * folder or clipboard sink picked from the stored output-type number. The clipboard is the
 * fallback whenever the chosen sink was never set.
 */
#include "Delivery.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "imaging/PixelText.h"

namespace kestrovia::capture {

OutputType outputTypeFromSetting(int value) {
    if (value == 1) return OutputType::Clipboard;
    if (value == 2) return OutputType::Folder;
    return OutputType::Editor;
}

void ClipboardSink::deliver(const imaging::ImageView& bitmap) {
    // Wrap, then copy once: the clipboard must own its pixels, the grab buffer is reused.
    const QImage view = imaging::asQImage(bitmap);
    QGuiApplication::clipboard()->setImage(view.copy(), QClipboard::Clipboard);
}

void Delivery::setSink(OutputType type, CaptureSink* sink) {
    // Only the editor and folder slots can be set; a Clipboard type changes nothing because the
    // built-in clipboard sink is a member.
    if (type == OutputType::Editor) editor_ = sink;
    if (type == OutputType::Folder) folder_ = sink;
}

void Delivery::newCapture(const imaging::ImageView& bitmap, bool playSound, int outputTypeSetting) {
    // The sound plays only when requested and a Sound object was given; a null sound_ skips it
    // without error.
    if (playSound && sound_) sound_->playAsync(shutterWav_);
    // Default target: an Editor or Folder type whose sink is null ends up here.
    CaptureSink* sink = &clipboard_;
    switch (outputTypeFromSetting(outputTypeSetting)) {
        case OutputType::Editor:
            if (editor_) sink = editor_;
            break;
        case OutputType::Folder:
            if (folder_) sink = folder_;
            break;
        case OutputType::Clipboard:
            break;
    }
    sink->deliver(bitmap);
}

}  // namespace kestrovia::capture
