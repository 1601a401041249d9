#pragma once

#include <QString>
#include <functional>

#include "Delivery.h"

namespace kestrovia::capture {

// The image formats by their stored index (SaveImageType): 0 BMP, 1 GIF, 2 JPG, 3 PNG.
// An empty text for any other index.
QString extensionForImageType(int index);

// The first free "<folder>/Capture_<n>.<extension>", n = 1, 2, ...; the folder
// text is used exactly as stored.
QString NextCaptureFileName(const QString& folder, const QString& extension);

// What a folder delivery reads at every capture.
struct FolderOptions {
    QString folder;       // OutputFolder
    int imageType = 2;    // SaveImageType
    int jpegQuality = 1;  // JPEGQulity index
};

// SaveToOutputFolder: writes each capture as a new numbered file.
class FolderSink final : public CaptureSink {
public:
    // `options` is read at every capture; `warn` shows the folder warning.
    FolderSink(std::function<FolderOptions()> options, std::function<void(const QString&)> warn)
        : options_(std::move(options)), warn_(std::move(warn)) {}

    // BMP depth: 24 for captures, 32 (the display's) for the shots of a series.
    void setBmpBitsPerPixel(int bits) { bmpBits_ = bits; }

    void deliver(const imaging::ImageView& bitmap) override;

    // The last file written; empty when nothing was.
    const QString& lastFile() const { return lastFile_; }

private:
    std::function<FolderOptions()> options_;
    std::function<void(const QString&)> warn_;
    int bmpBits_ = 24;
    QString lastFile_;
};

}  // namespace kestrovia::capture
