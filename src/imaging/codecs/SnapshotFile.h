#pragma once

#include <string>

#include "imaging/Raster.h"

namespace kestrovia::imaging {

// Undo snapshots: the whole raster as a 32-bit BMP (rows bottom-up, alpha in
// the fourth byte), written and read straight between the raster's rows and
// the file, without an intermediate copy of the picture.

// Throws ImageWriteError when the file cannot be written completely.
void writeSnapshot(const Raster& raster, const std::string& path);

// Replaces size and pixels of `raster` with the file's; false (raster
// untouched) when the file is missing or is not such a BMP.
bool readSnapshot(const std::string& path, Raster& raster);

}  // namespace kestrovia::imaging
