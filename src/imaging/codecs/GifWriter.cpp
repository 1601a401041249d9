/*
 * Writes a single-frame GIF through FileSink using giflib. The first path is an exact palette of
 * up to 256 colours; if there are more, a median-cut quantisation is used instead. The palette is
 * padded to a power-of-two colour map, then the screen descriptor, image descriptor and each row
 * of indices are written in that order. Each giflib failure closes the GIF handle and throws
 * through the sink.
 */
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "FileSink.h"

namespace kestrovia::imaging {

namespace {

// giflib treats any return other than the requested length as a write error, so partial writes
// report 0.
int writeToSink(GifFileType* gif, const GifByteType* data, int length) {
    auto* sink = static_cast<detail::FileSink*>(gif->UserData);
    return std::fwrite(data, 1, static_cast<std::size_t>(length), sink->get()) ==
                   static_cast<std::size_t>(length)
               ? length
               : 0;
}

// The exact palette and indices when the picture has at most 256 colours.
bool exactPalette(const ImageView& image, std::vector<GifColorType>& palette,
                  std::vector<GifByteType>& indices) {
    // Maps each colour to its palette index. Indices are assigned in order of first appearance, so
    // they match palette positions.
    std::unordered_map<std::uint32_t, GifByteType> seen;
    seen.reserve(512);
    GifByteType* out = indices.data();
    // Masked colours never have a top byte set, so this start value forces a lookup for the first
    // pixel.
    std::uint32_t last = 0xFFFFFFFFu;
    GifByteType lastIndex = 0;
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* in = image.row(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t c = in[x] & 0x00FFFFFFu;
            if (c != last) {  // screenshots repeat colours along rows: skip the lookup then
                auto it = seen.find(c);
                if (it == seen.end()) {
                    // The 257th distinct colour aborts. The indices and palette are partly filled
                    // then, and the caller clears the palette before quantising.
                    if (seen.size() == 256) return false;
                    // seen.size() is taken before the insert, so the first colour gets index 0.
                    it = seen.emplace(c, static_cast<GifByteType>(seen.size())).first;
                    palette.push_back({static_cast<GifByteType>(c >> 16),
                                       static_cast<GifByteType>(c >> 8),
                                       static_cast<GifByteType>(c)});
                }
                last = c;
                lastIndex = it->second;
            }
            *out++ = lastIndex;
        }
    }
    return true;
}

void medianCutPalette(const ImageView& image, std::vector<GifColorType>& palette,
                      std::vector<GifByteType>& indices) {
    // The indices vector was sized to width times height by the caller; the channel planes use
    // that same count.
    const std::size_t n = indices.size();
    std::vector<GifByteType> red(n), green(n), blue(n);
    std::size_t i = 0;
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* in = image.row(y);
        for (int x = 0; x < image.width; ++x, ++i) {
            red[i] = static_cast<GifByteType>(in[x] >> 16);
            green[i] = static_cast<GifByteType>(in[x] >> 8);
            blue[i] = static_cast<GifByteType>(in[x]);
        }
    }
    // In and out: 256 is the most colours allowed, and on return it holds the number produced.
    int size = 256;
    palette.resize(256);
    if (GifQuantizeBuffer(static_cast<unsigned>(image.width), static_cast<unsigned>(image.height),
                          &size, red.data(), green.data(), blue.data(), indices.data(),
                          palette.data()) != GIF_OK)
        throw ImageWriteError("the colours of the picture cannot be reduced for GIF");
    // Trimmed to the colours actually produced; writeGif then pads back to a power of two.
    palette.resize(static_cast<std::size_t>(size));
}

}  // namespace

void writeGif(const ImageView& image, const std::string& path) {
    // GIF stores each dimension in 16 bits.
    if (image.width > 65535 || image.height > 65535)
        throw ImageWriteError("the picture is too large for a GIF file");
    std::vector<GifColorType> palette;
    palette.reserve(256);
    std::vector<GifByteType> indices(static_cast<std::size_t>(image.width) * image.height);
    if (!exactPalette(image, palette, indices)) {
        palette.clear();
        medianCutPalette(image, palette, indices);
    }
    // A colour map's size is a power of two of at least 2.
    int mapSize = 2;
    while (mapSize < static_cast<int>(palette.size())) mapSize *= 2;
    // E.g. 5 colours give an 8-entry map and 1 colour gives 2; unused entries are black.
    palette.resize(static_cast<std::size_t>(mapSize), GifColorType{0, 0, 0});

    detail::FileSink file(path);
    int error = 0;
    // The sink is the user data that writeToSink reads back.
    GifFileType* gif = EGifOpen(&file, &writeToSink, &error);
    if (!gif) file.fail(GifErrorString(error));
    // The error code is read before closing, because the handle is gone afterwards.
    auto fail = [&](GifFileType* g) {
        const int code = g->Error;
        EGifCloseFile(g, nullptr);
        file.fail(GifErrorString(code) ? GifErrorString(code) : "GIF error");
    };
    ColorMapObject* map = GifMakeMapObject(mapSize, palette.data());
    if (!map) fail(gif);
    // The true flag requests the GIF89 version string.
    EGifSetGifVersion(gif, true);
    // 8 bits of colour resolution, background index 0, the map as the global table; the image
    // covers the whole screen, is not interlaced and has no local map.
    if (EGifPutScreenDesc(gif, image.width, image.height, 8, 0, map) != GIF_OK ||
        EGifPutImageDesc(gif, 0, 0, image.width, image.height, false, nullptr) != GIF_OK) {
        GifFreeMapObject(map);
        fail(gif);
    }
    // The map is freed on both paths once the screen descriptor has been written.
    GifFreeMapObject(map);
    for (int y = 0; y < image.height; ++y)
        if (EGifPutLine(gif, indices.data() + static_cast<std::size_t>(y) * image.width,
                        image.width) != GIF_OK)
            fail(gif);
    // Closing flushes the trailer through writeToSink, so it must succeed before the sink is
    // finished.
    if (EGifCloseFile(gif, &error) != GIF_OK) file.fail(GifErrorString(error));
    file.finish();
}

}  // namespace kestrovia::imaging
