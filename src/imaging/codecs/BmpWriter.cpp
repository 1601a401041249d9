/*
 * Writes a view as an uncompressed bottom-up BMP with a 54-byte header. It is written through
 * FileSink, so the file appears only when complete. Rows are packed one at a time into a single
 * zeroed buffer and written last row first. Also maps a stored quality index to a JPEG quality.
 */
#include <cstdint>
#include <vector>

#include "FileSink.h"

namespace kestrovia::imaging {

namespace {

// Little-endian, as every BMP header field is.
void put16(std::uint8_t*& p, std::uint16_t v) {
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t*& p, std::uint32_t v) {
    put16(p, static_cast<std::uint16_t>(v));
    put16(p, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void writeBmp(const ImageView& image, const std::string& path, int bitsPerPixel) {
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        throw ImageWriteError("BMP files are written with 24 or 32 bits per pixel");
    const auto width = static_cast<std::uint32_t>(image.width);
    const auto height = static_cast<std::uint32_t>(image.height);
    // Each row is padded to a multiple of 4 bytes; e.g. width 3 at 24 bits gives 9 bytes, rounded
    // up to 12.
    const std::uint32_t rowBytes = (width * static_cast<std::uint32_t>(bitsPerPixel) / 8 + 3) & ~3u;
    const std::uint64_t imageBytes = static_cast<std::uint64_t>(rowBytes) * height;
    // The total file size must fit the 32-bit size field, header included.
    if (imageBytes > 0xFFFFFFFFull - 54)
        throw ImageWriteError("the picture is too large for a BMP file");

    std::uint8_t header[54];
    std::uint8_t* p = header;
    *p++ = 'B';
    *p++ = 'M';
    put32(p, static_cast<std::uint32_t>(54 + imageBytes));
    put32(p, 0);
    put32(p, 54);
    put32(p, 40);  // BITMAPINFOHEADER
    put32(p, width);
    // BMP takes the height as a 32-bit value; a positive one means rows are stored bottom-up.
    put32(p, height);  // positive: rows bottom-up
    put16(p, 1);
    put16(p, static_cast<std::uint16_t>(bitsPerPixel));
    put32(p, 0);  // BI_RGB
    put32(p, static_cast<std::uint32_t>(imageBytes));
    put32(p, 3780);  // 96 dpi
    put32(p, 3780);
    put32(p, 0);
    put32(p, 0);

    detail::FileSink file(path);
    file.write(header, sizeof header);
    // Zeroed once; each row overwrites the same prefix, so the padding bytes stay zero for every
    // row.
    std::vector<std::uint8_t> row(rowBytes, 0);
    // The last image row goes first, matching the positive height.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint32_t* in = image.row(y);
        std::uint8_t* out = row.data();
        if (bitsPerPixel == 32) {
            for (int x = 0; x < image.width; ++x) {
                // Bytes go out as B, G, R, A; for opaque views the alpha is forced to 255.
                const std::uint32_t c = image.opaque ? (in[x] | 0xFF000000u) : in[x];
                *out++ = static_cast<std::uint8_t>(c);
                *out++ = static_cast<std::uint8_t>(c >> 8);
                *out++ = static_cast<std::uint8_t>(c >> 16);
                *out++ = static_cast<std::uint8_t>(c >> 24);
            }
        } else {
            // 24-bit output drops the top byte, so opacity does not matter here.
            for (int x = 0; x < image.width; ++x) {
                *out++ = static_cast<std::uint8_t>(in[x]);
                *out++ = static_cast<std::uint8_t>(in[x] >> 8);
                *out++ = static_cast<std::uint8_t>(in[x] >> 16);
            }
        }
        file.write(row.data(), rowBytes);
    }
    // Without this the destructor removes the temporary, and the target is left untouched.
    file.finish();
}

int jpegQualityForIndex(int index) {
    static constexpr int kQualities[] = {100, 85, 70, 40, 10};
    // Out-of-range indices, negatives included, fall back to 90.
    return index >= 0 && index < 5 ? kQualities[index] : 90;
}

}  // namespace kestrovia::imaging
