#pragma once

#include <QString>
#include <vector>

#include "imaging/Raster.h"
#include "platform/Screens.h"

namespace kestrovia::capture {

using platform::Point;
using platform::Rect;

// Left and Top the smaller, Right and Bottom the larger coordinates.
Rect normalised(const Rect& r);

// A rectangle of the given size centred on (x, y): Left = x - width div 2.
Rect centredRect(int x, int y, int width, int height);

// Where the magnifier panel sits, and on which monitor it was placed last.
struct ZoomPlacement {
    int corner = 0;   // 0 not placed yet, 1 bottom-right corner, 2 top-left corner
    int monitor = 0;  // index into the monitor list
    Point topLeft;    // screen coordinates
};

constexpr int kZoomPanelWidth = 209;
constexpr int kZoomPanelHeight = 247;

// PlaceZoomPanel: keeps the panel in a corner of the monitor under the cursor,
// away from the cursor. Returns true when the panel moved.
bool placeZoomPanel(ZoomPlacement& placement, Point cursor,
                    const std::vector<platform::Monitor>& monitors);

// The magnifier picture: the 100 x 100 square around (x, y) of the frozen
// image at twice its size (outside the image black), with a red cross.
void renderMagnifier(const imaging::ImageView& frozen, Point at, imaging::Raster& zoom);

// The label texts under the magnifier.
QString positionLabel(int x, int y);
QString sizeLabel(const Rect& selection);

}  // namespace kestrovia::capture
