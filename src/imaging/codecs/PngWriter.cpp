/*
 * Encodes a view as an 8-bit RGB PNG through FileSink with libpng, using the compression level,
 * strategy and row filters from PngOptions. libpng errors longjmp back into writePng, which
 * destroys the structs and throws the text. Warnings are ignored.
 */
#include <png.h>
#include <zlib.h>

#include <csetjmp>

#include "FileSink.h"
#include "PngOptions.h"

namespace kestrovia::imaging {

namespace {

struct PngFailure {
    std::jmp_buf jump;
    // The default remains if libpng fails without a message.
    char message[256] = "unknown libpng error";
};

void onPngError(png_structp png, png_const_charp text) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    // Long texts are truncated to fit the buffer.
    std::snprintf(failure->message, sizeof failure->message, "%s", text);
    std::longjmp(failure->jump, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

}  // namespace

void writePng(const ImageView& image, const std::string& path, const PngOptions& options) {
    detail::FileSink file(path);
    PngFailure failure;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, &onPngError, &onPngWarning);
    // No setjmp is in place yet, so this failure is thrown directly.
    if (!png) file.fail("out of memory");
    png_infop info = png_create_info_struct(png);
    // Placed after the info struct is created but before its check, so a missing info struct also
    // ends up here through png_error.
    if (setjmp(failure.jump)) {
        png_destroy_write_struct(&png, &info);
        file.fail(failure.message);
    }
    if (!info) png_error(png, "out of memory");
    png_init_io(png, file.get());
    png_set_compression_level(png, options.level);
    png_set_compression_strategy(png, options.strategy);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, options.filters);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    // The byte transformations below are set after the header, since the header describes the
    // output format, 3 bytes per pixel.
    png_write_info(png, info);
    // The pixel words are B, G, R, X in memory: libpng swaps and drops the filler
    // while it writes, so no converted copy of the picture is made.
    png_set_bgr(png);
    // PNG_FILLER_AFTER marks the fourth byte of each input pixel as filler, so it is stripped
    // rather than written.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    file.finish();
}

// The program's own default: the PngOptions defaults.
void writePng(const ImageView& image, const std::string& path) {
    writePng(image, path, PngOptions{});
}

}  // namespace kestrovia::imaging
