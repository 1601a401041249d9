#pragma once

#include <string>

#include "imaging/Raster.h"

namespace kestrovia::imaging {

// Undo snapshots: the whole raster as a 32-bit BMP (alpha in the fourth byte)
// stored top-down (negative height), so that the raster's memory goes to and
// from the file in one piece, without an intermediate copy. Bottom-up files
// are read too.

// Throws ImageWriteError when the file cannot be written completely.
void writeSnapshot(const Raster& raster, const std::string& path);

// Replaces size and pixels of `raster` with the file's; false (raster
// untouched) when the file is missing or is not such a BMP.
bool readSnapshot(const std::string& path, Raster& raster);

}  // namespace kestrovia::imaging
