#pragma once

#include <cstdint>
#include <vector>

namespace kestrovia::imaging {

// A read-only window onto 32-bit pixels 0xAARRGGBB, rows top to bottom.
// With `opaque` set the top byte carries no meaning and reads as 255.
struct ImageView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // in pixels
    bool opaque = false;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    const std::uint32_t* row(int y) const {
        return pixels + static_cast<std::ptrdiff_t>(y) * stride;
    }
    std::uint32_t pixel(int x, int y) const {
        const std::uint32_t p = row(y)[x];
        return opaque ? (p | 0xFF000000u) : p;
    }
};

// An owned raster (the editor's bitmap): 32-bit 0xAARRGGBB pixels, rows top to bottom.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, std::uint32_t fill = 0xFF000000u);

    int width() const { return width_; }
    int height() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    std::uint32_t* row(int y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_; }
    const std::uint32_t* row(int y) const {
        return pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_;
    }
    std::uint32_t pixel(int x, int y) const { return row(y)[x]; }
    void setPixel(int x, int y, std::uint32_t c) { row(y)[x] = c; }
    ImageView view() const { return {pixels_.data(), width_, height_, width_, false}; }

    // Resizes (reusing memory where it can) and copies `source`; opaque sources
    // come in with alpha 255.
    void assign(const ImageView& source);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace kestrovia::imaging
