/*
 * Builds the program's custom mouse cursors in code and keeps them in a process-wide table keyed
 * by the CursorId values. registerCursors paints each picture into a transparent 32x32 pixmap
 * through draw, which strokes the same shape twice, and stores the resulting QCursor with its hot
 * spot. cursorFor looks an id up and falls back to the arrow. cursorResourceName maps the same ids
 * to fixed names by their offset from crWrite. Until registerCursors has run, cursorFor returns
 * only the arrow. registerCursors paints pixmaps, so it needs a running QGuiApplication.
 */
#include "CursorTable.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kestrovia::imaging {

namespace {

QHash<int, QCursor>& table() {
    // A function-local static is created on first use and shared by registerCursors and cursorFor.
    static QHash<int, QCursor> cursors;
    return cursors;
}

// Each picture is drawn twice: a white halo, then the black shape, so that it
// shows on dark and light images alike.
QCursor draw(const std::function<void(QPainter&)>& shape, int hotX, int hotY) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // Antialiasing is off, so strokes stay hard-edged pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    // The 3-pixel white pen leaves a one-pixel halo on each side of the black line. Square caps
    // and mitred joins extend the halo past line ends and corners.
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    shape(p);
    p.setPen(QPen(Qt::black, 1));
    shape(p);
    p.end();
    // The hot spot is the pixmap pixel reported as the mouse position.
    return QCursor(pixmap, hotX, hotY);
}

void crossHair(QPainter& p, int x, int y, int reach) {
    // The strokes stop 2 pixels from the centre, so pixels x - 1 to x + 1 stay clear and the pixel
    // under the hot spot is not covered.
    p.drawLine(x - reach, y, x - 2, y);
    p.drawLine(x + 2, y, x + reach, y);
    p.drawLine(x, y - reach, x, y - 2);
    p.drawLine(x, y + 2, x, y + reach);
}

}  // namespace

const char* cursorResourceName(int id) {
    static const char* const names[] = {"WRITE",  "MOVE", "ERASE", "SPUIT",     "TEXT",   "CAPTURE",
                                        "SCROLL", "ZOOM", "FILL",  "HIGHLIGHT", "SELECT", "STEMP"};
    // The name index is id - crWrite, so crZoom (2108) gives index 7, "ZOOM". Any id outside
    // crWrite..crStemp gives "".
    return id >= crWrite && id <= crStemp ? names[id - crWrite] : "";
}

void registerCursors() {
    auto& t = table();
    // A filled table makes later calls do nothing.
    if (!t.isEmpty()) return;
    t.insert(crWrite,
             draw(
                 [](QPainter& p) {  // a pen, tip at the bottom left
                     p.drawPolygon(QPolygon({{2, 29}, {4, 23}, {22, 5}, {26, 9}, {8, 27}}));
                     p.drawLine(4, 23, 8, 27);
                 },
                 2, 29));
    t.insert(crMove, draw(
                         [](QPainter& p) {  // four arrows
                             p.drawLine(16, 3, 16, 29);
                             p.drawLine(3, 16, 29, 16);
                             p.drawPolyline(QPolygon({{12, 7}, {16, 3}, {20, 7}}));
                             p.drawPolyline(QPolygon({{12, 25}, {16, 29}, {20, 25}}));
                             p.drawPolyline(QPolygon({{7, 12}, {3, 16}, {7, 20}}));
                             p.drawPolyline(QPolygon({{25, 12}, {29, 16}, {25, 20}}));
                         },
                         16, 16));
    t.insert(crErase, draw(
                          [](QPainter& p) {  // an eraser block
                              // 32 - 1 keeps the bottom vertex on the last pixel row.
                              p.drawPolygon(QPolygon({{3, 22}, {15, 10}, {25, 20}, {13, 32 - 1}}));
                              p.drawLine(8, 17, 18, 27);
                          },
                          4, 22));
    t.insert(crSpuit, draw(
                          [](QPainter& p) {  // a dropper
                              p.drawLine(2, 29, 14, 17);
                              p.drawPolygon(QPolygon({{12, 15}, {22, 5}, {26, 9}, {16, 19}}));
                              p.drawEllipse(QRect(22, 2, 7, 7));
                          },
                          2, 29));
    t.insert(crText, draw(
                         [](QPainter& p) {  // an I-beam
                             p.drawLine(16, 6, 16, 26);
                             p.drawLine(12, 6, 20, 6);
                             p.drawLine(12, 26, 20, 26);
                         },
                         16, 16));
    t.insert(crCapture, draw(
                            [](QPainter& p) {  // a cross-hair over a lens
                                crossHair(p, 15, 15, 12);
                                p.drawEllipse(QRect(10, 10, 10, 10));
                            },
                            15, 15));
    t.insert(crScroll, draw(
                           [](QPainter& p) {  // a page with a down arrow
                               p.drawRect(QRect(6, 3, 16, 24));
                               p.drawLine(14, 8, 14, 22);
                               p.drawPolyline(QPolygon({{10, 18}, {14, 22}, {18, 18}}));
                           },
                           14, 15));
    t.insert(crZoom, draw(
                         [](QPainter& p) {  // a magnifier
                             p.drawEllipse(QRect(3, 3, 16, 16));
                             p.drawLine(17, 17, 28, 28);
                             p.drawLine(7, 11, 15, 11);
                             p.drawLine(11, 7, 11, 15);
                         },
                         11, 11));
    t.insert(crFill, draw(
                         [](QPainter& p) {  // a paint bucket
                             p.drawPolygon(QPolygon({{6, 14}, {16, 4}, {26, 14}, {16, 24}}));
                             p.drawLine(26, 14, 28, 24);
                         },
                         28, 26));
    t.insert(crHighlight,
             draw(
                 [](QPainter& p) {  // a marker with a wide tip
                     p.drawPolygon(QPolygon({{4, 28}, {4, 22}, {20, 6}, {26, 12}, {10, 28}}));
                     p.drawLine(4, 22, 10, 28);
                 },
                 4, 28));
    // The select cross-hair reaches one pixel further than the capture one and has no lens.
    t.insert(crSelect, draw([](QPainter& p) { crossHair(p, 15, 15, 13); }, 15, 15));
    t.insert(crStemp, draw(
                          [](QPainter& p) {  // a stamp
                              p.drawRect(QRect(12, 3, 8, 12));
                              p.drawRect(QRect(5, 15, 22, 6));
                              p.drawLine(5, 25, 27, 25);
                          },
                          16, 25));
}

QCursor cursorFor(int id) {
    auto it = table().find(id);
    // Unknown ids, and every id before registration, get the standard arrow.
    return it != table().end() ? *it : QCursor(Qt::ArrowCursor);
}

}  // namespace kestrovia::imaging
