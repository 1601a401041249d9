/*
 * Encodes a view as JPEG through FileSink with libjpeg. libjpeg's fatal errors are turned into a
 * longjmp back into writeJpeg, which destroys the compressor and throws the formatted message. An
 * unfinished temporary is then removed by the sink.
 */
#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h expects size_t and FILE to be declared before it.
#include <jpeglib.h>

#include "FileSink.h"

namespace kestrovia::imaging {

namespace {

// base must stay the first member so the jpeg_error_mgr pointer can be cast back to this struct.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default exit. Control never returns here, so the jump is the only way out.
void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

}  // namespace

void writeJpeg(const ImageView& image, const std::string& path, int quality) {
    detail::FileSink file(path);
    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = &onError;
    // Set before any libjpeg call that can fail, so every error lands here.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        file.fail(errors.message);
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file.get());
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    // The pixel words are B, G, R, X in memory: libjpeg-turbo reads them as they are.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    // TRUE clamps the quantisation tables to baseline limits.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Rows are taken straight from the view through its stride; the top byte is skipped as
        // filler, so alpha is never encoded.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            const_cast<std::uint32_t*>(image.row(static_cast<int>(info.next_scanline))));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Called only after libjpeg has finished writing into the stream.
    file.finish();
}

}  // namespace kestrovia::imaging
