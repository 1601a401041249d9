/*
 * Shows bitmap_ at scale_ over a checkerboard in a scrollable area and reports mouse activity in
 * image coordinates. The scroll bar values act as the image offset: offset() negates them, and
 * viewToImage, viewToImageF and imageToView convert through that offset and the scale.
 * bitmapChanged is the path that refreshes the scroll ranges, repaints and emits imageChanged;
 * setScale calls it. The optional overlay callback draws on top of the image, even when the bitmap
 * is empty.
 */
#include "ImgView32.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "PixelText.h"
#include "ViewGeometry.h"

namespace kestrovia::imaging {

namespace {

const QBrush& checkerboardBrush() {
    static const QBrush brush = [] {
        QImage tile(16, 16, QImage::Format_RGB32);
        // The 16x16 tile is built once from checkerboardPixel and kept in the static brush.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) tile.setPixel(x, y, checkerboardPixel(x, y));
        return QBrush(tile);
    }();
    return brush;
}

}  // namespace

ImgView32::ImgView32(QWidget* parent) : QAbstractScrollArea(parent) {
    // Mouse tracking makes moves without a pressed button produce mouseMoved too.
    viewport()->setMouseTracking(true);
    // Marked opaque because paintEvent covers the whole exposed rectangle with the checkerboard
    // first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::CrossCursor);
}

void ImgView32::bitmapChanged() {
    updateScrollBars();
    viewport()->update();
    emit imageChanged();
}

void ImgView32::setScale(double scale) {
    // A non-positive or unchanged scale is ignored, so no needless refresh or signal occurs.
    if (scale <= 0 || scale == scale_) return;
    scale_ = scale;
    bitmapChanged();
}

QPointF ImgView32::offset() const {
    // A scroll value of v shifts the image v pixels left or up.
    return {-static_cast<double>(horizontalScrollBar()->value()),
            -static_cast<double>(verticalScrollBar()->value())};
}

QPoint ImgView32::viewToImage(QPointF viewPos) const {
    const QPointF o = offset();
    return {imaging::viewToImage(viewPos.x(), o.x(), scale_),
            imaging::viewToImage(viewPos.y(), o.y(), scale_)};
}

QPointF ImgView32::viewToImageF(QPointF viewPos) const {
    return (viewPos - offset()) / scale_;
}

QPointF ImgView32::imageToView(QPointF imagePos) const {
    return imagePos * scale_ + offset();
}

void ImgView32::updateScrollBars() {
    // The ceiling keeps a partial last pixel reachable: 101 pixels at scale 1.5 is 151.5, giving
    // 152.
    const int w = static_cast<int>(std::ceil(bitmap_.width() * scale_));
    const int h = static_cast<int>(std::ceil(bitmap_.height() * scale_));
    const QSize page = viewport()->size();
    // The maximum scroll is the content size minus the viewport; it is 0 when the image fits.
    horizontalScrollBar()->setRange(0, std::max(0, w - page.width()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setRange(0, std::max(0, h - page.height()));
    verticalScrollBar()->setPageStep(page.height());
}

void ImgView32::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    // The checkerboard is anchored to the view, not to the scrolled image.
    p.setBrushOrigin(0, 0);
    p.fillRect(event->rect(), checkerboardBrush());
    if (bitmap_.isEmpty()) {
        if (overlay) overlay(p);
        return;
    }
    ImageView pixels = bitmap_.view();
    // Alpha is ignored for display, so transparent pixels show their colour rather than the
    // checkerboard.
    pixels.opaque = true;  // documents are opaque
    const QImage image = asQImage(pixels);
    const QPointF o = offset();
    const QRectF target(o.x(), o.y(), bitmap_.width() * scale_, bitmap_.height() * scale_);
    // Only the part in the exposed rectangle, sampled nearest-neighbour.
    const QRectF visible = target.intersected(QRectF(event->rect()));
    if (visible.isEmpty()) return;
    // Maps the visible part back to image coordinates. At scale 2 with offset -10, a visible left
    // edge of 0 gives a source left of 5.
    const QRectF source((visible.left() - o.x()) / scale_, (visible.top() - o.y()) / scale_,
                        visible.width() / scale_, visible.height() / scale_);
    // Nearest-neighbour sampling keeps zoomed pixels as sharp blocks.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(visible, image, source);
    if (overlay) overlay(p);
}

void ImgView32::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// The deltas are not needed: paintEvent reads the offset from the scroll bars, so a full repaint
// is enough.
void ImgView32::scrollContentsBy(int, int) {
    viewport()->update();
}

bool ImgView32::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Enter) emit mouseEntered();
    if (event->type() == QEvent::Leave) emit mouseLeft();
    return QAbstractScrollArea::viewportEvent(event);
}

void ImgView32::mousePressEvent(QMouseEvent* event) {
    // Press, move and release each carry the raw event along with the integer image pixel under
    // the cursor.
    emit mousePressed(event, viewToImage(event->position()));
}
void ImgView32::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event, viewToImage(event->position()));
}
void ImgView32::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event, viewToImage(event->position()));
}

}  // namespace kestrovia::imaging
