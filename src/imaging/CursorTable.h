#pragma once

#include <QCursor>

namespace kestrovia::imaging {

// The program's own cursors, entered under fixed ids at start-up.
enum CursorId {
    crWrite = 2101,
    crMove = 2102,
    crErase = 2103,
    crSpuit = 2104,
    crText = 2105,
    crCapture = 2106,
    crScroll = 2107,
    crZoom = 2108,
    crFill = 2109,
    crHighlight = 2110,
    crSelect = 2111,
    crStemp = 2112,
};

// The resource name of a cursor id ("WRITE" ... "STEMP"); empty for other ids.
const char* cursorResourceName(int id);

// Draws the twelve cursors and enters them in the table; later calls do nothing.
void registerCursors();

// A registered cursor; the arrow for an id that is not in the table.
QCursor cursorFor(int id);

}  // namespace kestrovia::imaging
