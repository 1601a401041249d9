#pragma once

#include <cmath>

namespace kestrovia::imaging {

// A view position to an image coordinate: truncated toward zero, so a position a
// fraction of a pixel left of or above the image still gives 0.
inline int viewToImage(double viewPos, double offset, double scale) {
    return static_cast<int>(std::trunc((viewPos - offset) / scale));
}

// The checkerboard behind images: 8 x 8 cells, grey where the cell's x + y is even.
constexpr unsigned kCheckerGrey = 0xFFB0B0B0u;
constexpr unsigned kCheckerWhite = 0xFFFFFFFFu;
constexpr unsigned checkerboardPixel(int x, int y) {
    return (((x >> 3) + (y >> 3)) & 1) == 0 ? kCheckerGrey : kCheckerWhite;
}

}  // namespace kestrovia::imaging
