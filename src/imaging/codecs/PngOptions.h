#pragma once

#include <png.h>
#include <zlib.h>

#include <string>

#include "imaging/Raster.h"

namespace kestrovia::imaging {

// How PNG files are compressed. The defaults are what the program writes; the
// benchmark compares them with other choices.
struct PngOptions {
    int level = 3;
    int strategy = Z_DEFAULT_STRATEGY;
    int filters = PNG_FILTER_UP;
};

void writePng(const ImageView& image, const std::string& path, const PngOptions& options);

}  // namespace kestrovia::imaging
