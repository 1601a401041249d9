/*
 * Moves a 32-bit raster through the system clipboard in two parts: an RGB32 image that other
 * programs can read, and a separate alpha block stored under kAlphaClipboardFormat.
 * CopyBitmap32ToClipboard builds both parts from the raster, using alphaBlock for the second.
 * PasteBitmap32FromClipboard rebuilds an opaque raster from the image. When the block is present,
 * it passes the block to applyAlphaBlock to restore the top byte of each pixel. ClipboardHasBitmap
 * checks only for an image, so a paste can produce an opaque result when no alpha block comes with
 * it.
 */
#include "unitClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>

namespace kestrovia::editor {

QByteArray alphaBlock(const imaging::Raster& raster) {
    // The count is computed in 64 bits, so width times height cannot overflow int before the
    // 4-byte header is added. For example, a 3x2 raster gives 6 pixels and a 10-byte block.
    const qint64 count = static_cast<qint64>(raster.width()) * raster.height();
    QByteArray block(static_cast<qsizetype>(count + 4), Qt::Uninitialized);
    auto* p = reinterpret_cast<unsigned char*>(block.data());
    // The header holds the count cut to 32 bits, written low byte first, so applyAlphaBlock reads
    // it back with the same shifts.
    const auto n = static_cast<std::uint32_t>(count);
    p[0] = static_cast<unsigned char>(n), p[1] = static_cast<unsigned char>(n >> 8);
    p[2] = static_cast<unsigned char>(n >> 16), p[3] = static_cast<unsigned char>(n >> 24);
    p += 4;
    for (int y = 0; y < raster.height(); ++y) {
        const std::uint32_t* row = raster.row(y);
        // Alpha is the top byte of each 0xAARRGGBB pixel; 0x80112233 contributes 0x80.
        for (int x = 0; x < raster.width(); ++x) *p++ = static_cast<unsigned char>(row[x] >> 24);
    }
    return block;
}

void applyAlphaBlock(const QByteArray& block, imaging::Raster& raster) {
    const qint64 pixels = static_cast<qint64>(raster.width()) * raster.height();
    const auto* p = reinterpret_cast<const unsigned char*>(block.constData());
    // A block under 4 bytes yields -1, which never equals a pixel count. A header with its top bit
    // set turns negative through the int32 cast and is rejected the same way.
    const qint64 count = block.size() < 4
                             ? -1
                             : static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                                         static_cast<std::uint32_t>(p[3]) << 24);
    // The count must equal the raster's pixels, and at least that many bytes must follow the
    // header. Trailing extra bytes are ignored.
    if (count != pixels || block.size() - 4 < count)
        throw ClipboardError(
            "Alpha Count does not match Bitmap pixel Count, PasteBitmap32FromClipboard(const Dest: "
            "TBitmap32);");
    p += 4;
    for (int y = 0; y < raster.height(); ++y) {
        std::uint32_t* row = raster.row(y);
        for (int x = 0; x < raster.width(); ++x)
            row[x] = (row[x] & 0x00FFFFFFu) | static_cast<std::uint32_t>(*p++) << 24;
    }
}

bool ClipboardHasBitmap() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

void CopyBitmap32ToClipboard(const imaging::Raster& raster) {
    // The clipboard takes ownership of the mime data when setMimeData is called.
    auto* data = new QMimeData;
    // The image itself opaque, as a standard bitmap carries no alpha; the alpha
    // travels in its own block.
    QImage image(raster.width(), raster.height(), QImage::Format_RGB32);
    for (int y = 0; y < raster.height(); ++y)
        std::memcpy(image.scanLine(y), raster.row(y), static_cast<std::size_t>(raster.width()) * 4);
    data->setImageData(image);
    data->setData(kAlphaClipboardFormat, alphaBlock(raster));
    QGuiApplication::clipboard()->setMimeData(data);
}

bool PasteBitmap32FromClipboard(imaging::Raster& raster) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage()) return false;
    const QImage image =
        qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) return false;
    // The limit is 2^28 pixels, so 16384 x 16384 is exactly allowed.
    if (static_cast<qint64>(image.width()) * image.height() > (qint64{1} << 28))
        throw ClipboardError("The picture on the clipboard is too large to paste.");
    imaging::Raster pasted(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::uint32_t* out = pasted.row(y);
        // The top byte is forced to 0xFF, so the paste is opaque unless an alpha block follows.
        for (int x = 0; x < image.width(); ++x) out[x] = in[x] | 0xFF000000u;
    }
    if (data->hasFormat(kAlphaClipboardFormat))
        applyAlphaBlock(data->data(kAlphaClipboardFormat), pasted);
    // Work happens on `pasted` until here, so a throw from applyAlphaBlock leaves the caller's
    // raster untouched.
    raster = std::move(pasted);
    return true;
}

}  // namespace kestrovia::editor
