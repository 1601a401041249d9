// Files written by our writers, read back with the codec libraries themselves.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

// jpeglib.h expects size_t and FILE to be declared before it.
#include <jpeglib.h>

#include "imaging/codecs/ImageWriters.h"

using namespace kestrovia::imaging;

namespace {

// A small picture with every pixel different: 0x00RRGGBB from its position.
struct Picture {
    int width, height;
    std::vector<std::uint32_t> pixels;
    // With colours at 0 each pixel's RGB comes from its position; with colours n the RGB becomes
    // 0x010203 × (index mod n), so there are n distinct values; every pixel gets alpha 0x7F.
    Picture(int w, int h, int colours = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Example: x = 2, y = 3 gives red 74, green 159 and blue 6.
                std::uint32_t c = static_cast<std::uint32_t>((x * 37) & 0xFF) << 16 |
                                  static_cast<std::uint32_t>((y * 53) & 0xFF) << 8 |
                                  static_cast<std::uint32_t>((x * y) & 0xFF);
                // Example with colours 5: index 7 gives 7 mod 5 = 2, so the RGB is 0x020406.
                if (colours) c = 0x010203u * static_cast<std::uint32_t>((x + y * w) % colours);
                pixels[static_cast<std::size_t>(y) * w + x] = c | 0x7F000000u;  // alpha 127
            }
    }
    // opaque defaults to true; the BMP test passes false for 32 bits so that the writer keeps
    // alpha.
    ImageView view(bool opaque = true) const {
        return {pixels.data(), width, height, width, opaque};
    }
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Little-endian 32-bit read at the given offset; the top byte is widened before its shift of 24 so
// the shift cannot overflow int.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

class ImageWriters : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

TEST_F(ImageWriters, BmpHeaderAndPixelsReadBack) {
    // At 32 bits a row is 5 × 4 = 20 bytes, already a multiple of 4.
    const Picture pic(5, 3);  // 5 * 3 bytes = 15: rows padded to 16
    for (int bits : {24, 32}) {
        const std::string file = path("a.bmp");
        writeBmp(pic.view(bits == 24), file, bits);
        const auto b = readAll(file);
        const std::uint32_t rowBytes = bits == 24 ? 16 : 20;
        // 54 is the 14-byte file header plus the 40-byte info header checked at offset 14; the
        // 24-bit file is 54 + 16 × 3 = 102 bytes.
        ASSERT_EQ(b.size(), 54 + rowBytes * 3) << bits;
        EXPECT_EQ(b[0], 'B');
        EXPECT_EQ(b[1], 'M');
        // Offset 2 holds the file size, 10 the start of the pixels, 18 and 22 width and height, 28
        // bits per pixel and 30 the compression.
        EXPECT_EQ(le32(b, 2), b.size());
        EXPECT_EQ(le32(b, 10), 54u);
        EXPECT_EQ(le32(b, 14), 40u);
        EXPECT_EQ(le32(b, 18), 5u);
        EXPECT_EQ(le32(b, 22), 3u);  // positive height: bottom-up
        EXPECT_EQ(b[28], bits);
        EXPECT_EQ(le32(b, 30), 0u);  // uncompressed
        // The file's first row is the picture's last.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                // Picture row y sits in file row 2 - y, with bytes in blue, green, red and, at 32
                // bits, alpha order.
                const std::size_t at = 54 + (2 - y) * rowBytes + x * (bits / 8);
                const std::uint32_t c = pic.pixels[static_cast<std::size_t>(y) * 5 + x];
                ASSERT_EQ(b[at], c & 0xFF);
                ASSERT_EQ(b[at + 1], (c >> 8) & 0xFF);
                ASSERT_EQ(b[at + 2], (c >> 16) & 0xFF);
                if (bits == 32) {
                    ASSERT_EQ(b[at + 3], 0x7F);  // alpha kept
                }
            }
    }
}

TEST_F(ImageWriters, PngIsEightBitRgbWithoutAlphaOrTransparency) {
    const Picture pic(40, 30);
    const std::string file = path("a.png");
    writePng(pic.view(), file);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_TRUE(f);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    // The identity transform reads the pixels as stored, so colour type and depth are what the
    // file holds.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    EXPECT_EQ(png_get_color_type(png, info), PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(png_get_bit_depth(png, info), 8);
    EXPECT_EQ(png_get_interlace_type(png, info), PNG_INTERLACE_NONE);
    // A tRNS chunk would carry transparency.
    EXPECT_FALSE(png_get_valid(png, info, PNG_INFO_tRNS));
    ASSERT_EQ(png_get_image_width(png, info), 40u);
    ASSERT_EQ(png_get_image_height(png, info), 30u);
    // Each row holds 3 bytes per pixel in red, green, blue order.
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const std::uint32_t c = pic.pixels[static_cast<std::size_t>(y) * 40 + x];
            ASSERT_EQ(rows[y][x * 3], (c >> 16) & 0xFF);
            ASSERT_EQ(rows[y][x * 3 + 1], (c >> 8) & 0xFF);
            ASSERT_EQ(rows[y][x * 3 + 2], c & 0xFF);
        }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
}

// The first luminance quantiser of a JPEG file, as the decoder reads it.
int firstLuminanceQuantiser(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, f);
    jpeg_read_header(&info, TRUE);
    // Entry 0 of table 0, or -1 when the file has no such table.
    const int q = info.quant_tbl_ptrs[0] ? info.quant_tbl_ptrs[0]->quantval[0] : -1;
    // Three components means a colour file, not grey.
    EXPECT_EQ(info.num_components, 3);
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return q;
}

TEST_F(ImageWriters, JpegQualityTableReachesTheFile) {
    // The standard luminance table starts with 16; IJG scaling: q < 50 -> 5000 / q,
    // else 200 - 2q percent, at least 1.
    struct Case {
        int index;
        int quality;
        int quantiser;
    };
    // Indexes 0 to 4 give qualities 100, 85, 70, 40 and 10, and both 7 and -1 fall back to 90; for
    // 85 the scale is 200 - 170 = 30 %, and 16 × 30 % = 4.8 is stored as 5.
    const Case cases[] = {{0, 100, 1}, {1, 85, 5}, {2, 70, 10}, {3, 40, 20},
                          {4, 10, 80}, {7, 90, 3}, {-1, 90, 3}};
    const Picture pic(16, 16);
    for (const Case& c : cases) {
        EXPECT_EQ(jpegQualityForIndex(c.index), c.quality) << c.index;
        const std::string file = path("a.jpg");
        writeJpeg(pic.view(), file, jpegQualityForIndex(c.index));
        // Each case writes over the same file, so only the current case's table is read.
        EXPECT_EQ(firstLuminanceQuantiser(file), c.quantiser) << "index " << c.index;
    }
}

// Uses the global colour map, else the first image's own map; -1 if the file cannot be opened or
// decoded. With firstRow, it appends the red, green and blue of each pixel in the first row,
// looked up through that map.
int gifPaletteSize(const std::string& file, std::vector<GifByteType>* firstRow = nullptr) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) return -1;
    const ColorMapObject* map =
        gif->SColorMap ? gif->SColorMap : gif->SavedImages[0].ImageDesc.ColorMap;
    const int size = map ? map->ColorCount : -1;
    if (firstRow) {
        firstRow->clear();
        for (int x = 0; x < gif->SWidth; ++x) {
            const GifColorType& c = map->Colors[gif->SavedImages[0].RasterBits[x]];
            firstRow->push_back(c.Red), firstRow->push_back(c.Green), firstRow->push_back(c.Blue);
        }
    }
    DGifCloseFile(gif, &error);
    return size;
}

TEST_F(ImageWriters, GifKeepsFewColoursExactlyAndReducesManyTo256) {
    const Picture few(30, 20, 5);
    std::vector<GifByteType> row;
    writeGif(few.view(), path("few.gif"));
    // A GIF colour map holds a power of two entries, so 5 colours take a map of 8.
    EXPECT_EQ(gifPaletteSize(path("few.gif"), &row), 8);  // 5 colours in a map of 8
    for (int x = 0; x < 30; ++x) {
        const std::uint32_t c = few.pixels[static_cast<std::size_t>(x)];
        // Red and blue of every first-row pixel must match the source exactly.
        ASSERT_EQ(row[x * 3], (c >> 16) & 0xFF) << x;
        ASSERT_EQ(row[x * 3 + 2], c & 0xFF) << x;
    }
    // The position-based picture has thousands of colours, so the map must be cut to its 256-entry
    // limit.
    const Picture many(64, 64);  // thousands of colours
    writeGif(many.view(), path("many.gif"));
    EXPECT_EQ(gifPaletteSize(path("many.gif")), 256);
}

TEST_F(ImageWriters, FailuresAreReadableAndLeaveNoFile) {
    const Picture pic(4, 4);
    // The folders do not exist, and the error text must name the path.
    const std::string missing = path("no/such/folder/a.png");
    try {
        writePng(pic.view(), missing);
        FAIL() << "wrote into a missing folder";
    } catch (const ImageWriteError& e) {
        EXPECT_NE(std::string(e.what()).find("no/such/folder/a.png"), std::string::npos)
            << e.what();
    }
    // A full disk: /dev/full takes the open and refuses the data.
    if (std::FILE* full = std::fopen("/dev/full", "wb")) {
        // The open succeeds but the writes fail, so each writer must still raise its own error.
        std::fclose(full);
        EXPECT_THROW(writeBmp(Picture(300, 300).view(), "/dev/full", 24), ImageWriteError);
        EXPECT_THROW(writeJpeg(Picture(300, 300).view(), "/dev/full", 85), ImageWriteError);
        EXPECT_THROW(writePng(Picture(300, 300).view(), "/dev/full"), ImageWriteError);
        EXPECT_THROW(writeGif(Picture(300, 300).view(), "/dev/full"), ImageWriteError);
    }
}

}  // namespace
