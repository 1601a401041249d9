#pragma once

#include <stdexcept>
#include <string>

#include "imaging/Raster.h"

namespace kestrovia::imaging {

class ImageWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every writer takes the picture's red, green and blue (and, for 32-bit BMP, its
// alpha), writes the whole file or throws ImageWriteError with a readable text;
// a file it could not finish is removed again.

// Uncompressed BMP, rows bottom-up, 24 or 32 bits per pixel (32 keeps alpha).
void writeBmp(const ImageView& image, const std::string& path, int bitsPerPixel);

// PNG of 8-bit red, green and blue (colour type 2), not interlaced, no alpha,
// no transparency chunk; tuned for screenshots (flat areas and text).
void writePng(const ImageView& image, const std::string& path);

// Baseline colour JPEG (JFIF) at `quality` (1..100).
void writeJpeg(const ImageView& image, const std::string& path, int quality);

// Single-image GIF: the exact colours when there are at most 256, otherwise a
// median-cut palette of 256.
void writeGif(const ImageView& image, const std::string& path);

// The JPEG quality of a stored JPEGQulity index: 0..4 give 100, 85, 70, 40, 10;
// anything else the encoder default 90.
int jpegQualityForIndex(int index);

}  // namespace kestrovia::imaging
