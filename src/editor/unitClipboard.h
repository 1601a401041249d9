#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

#include "imaging/Raster.h"

namespace kestrovia::editor {

// The clipboard format that carries the alpha channel beside the image.
inline const QString kAlphaClipboardFormat = QStringLiteral("G32 Bitmap32 Alpha Channel");

class ClipboardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The alpha block: the pixel count (32-bit little-endian) and one alpha byte per
// pixel, rows top to bottom.
QByteArray alphaBlock(const imaging::Raster& raster);
// Puts a block's alpha values into the raster; throws ClipboardError when the
// count does not match the raster's pixels or the block is short.
void applyAlphaBlock(const QByteArray& block, imaging::Raster& raster);

bool ClipboardHasBitmap();
// The raster as an image plus its alpha block, replacing the clipboard's contents.
void CopyBitmap32ToClipboard(const imaging::Raster& raster);
// The clipboard's image, opaque unless an alpha block comes with it; false when
// the clipboard holds no image. Throws ClipboardError for a block that does not fit.
bool PasteBitmap32FromClipboard(imaging::Raster& raster);

}  // namespace kestrovia::editor
