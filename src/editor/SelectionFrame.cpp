/*
 * Implements the interactive frame around a floating selection. hitTest finds the handle or
 * interior under a view point, and press records the grab. move rewrites the layer's location from
 * the grab and the pointer's offset in image space, and release ends the drag. paint draws the
 * layer stretched to its location, with a dashed outline and eight square handles. move and
 * release do nothing unless a left press on the frame came first.
 */
#include "SelectionFrame.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "imaging/ImgView32.h"
#include "imaging/PixelText.h"

namespace kestrovia::editor {

namespace {

// Handles are sized in view pixels, so they keep their size at any zoom; the minimum side is in
// image pixels.
constexpr double kHandle = 7;   // view pixels
constexpr double kMinimum = 1;  // image pixels

// Converts both corners to view coordinates and normalises the result, so a rectangle whose right
// lies left of its left still contains points and hits handles.
QRectF viewRect(const imaging::ImgView32& view, const FloatRect& r) {
    const QPointF a = view.imageToView({r.left, r.top}), b = view.imageToView({r.right, r.bottom});
    return QRectF(a, b).normalized();
}

// Edge handles sit at the middle of their side and corner handles on the corner. Move has no
// handle and maps to the centre.
QPointF handleCentre(const QRectF& r, FrameHandle h) {
    switch (h) {
        case FrameHandle::Left:
            return {r.left(), r.center().y()};
        case FrameHandle::Right:
            return {r.right(), r.center().y()};
        case FrameHandle::Top:
            return {r.center().x(), r.top()};
        case FrameHandle::Bottom:
            return {r.center().x(), r.bottom()};
        case FrameHandle::TopLeft:
            return r.topLeft();
        case FrameHandle::TopRight:
            return r.topRight();
        case FrameHandle::BottomLeft:
            return r.bottomLeft();
        case FrameHandle::BottomRight:
            return r.bottomRight();
        case FrameHandle::Move:
            break;
    }
    return r.center();
}

// Corners come first, so where handles overlap, as on a small frame, a corner wins over an edge.
constexpr FrameHandle kHandles[] = {
    FrameHandle::TopLeft, FrameHandle::TopRight, FrameHandle::BottomLeft, FrameHandle::BottomRight,
    FrameHandle::Left,    FrameHandle::Right,    FrameHandle::Top,        FrameHandle::Bottom};

}  // namespace

std::optional<FrameHandle> SelectionFrame::hitTest(const FloatingLayer& layer, QPointF p) const {
    const QRectF r = viewRect(view_, layer.location);
    for (FrameHandle h : kHandles) {
        const QPointF c = handleCentre(r, h);
        // The hit square is one pixel larger on each side than the drawn handle: with kHandle 7,
        // offsets of up to 4.5 in x and y count.
        if (std::abs(p.x() - c.x()) <= kHandle / 2 + 1 &&
            std::abs(p.y() - c.y()) <= kHandle / 2 + 1)
            return h;
    }
    // Handles are tested first, so a point that lies on a handle and also inside the frame selects
    // the handle.
    if (r.contains(p)) return FrameHandle::Move;
    return std::nullopt;
}

bool SelectionFrame::press(FloatingLayer& layer, QMouseEvent* event) {
    const auto hit = hitTest(layer, event->position());
    if (!hit) return false;
    // A press with any button on the frame is consumed, but only the left button starts a drag.
    if (event->button() == Qt::LeftButton) {
        handle_ = hit;
        // The offset is always measured from the grab, not from the last move, so rounding never
        // builds up over many moves.
        grabImage_ = view_.viewToImageF(event->position());
        grabLocation_ = layer.location;
    }
    return true;  // a press on the frame never reaches the tool
}

bool SelectionFrame::move(FloatingLayer& layer, QMouseEvent* event) {
    if (!handle_) return false;
    const QPointF now = view_.viewToImageF(event->position());
    const double dx = now.x() - grabImage_.x(), dy = now.y() - grabImage_.y();
    FloatRect r = grabLocation_;
    const FrameHandle h = *handle_;
    // A move shifts all four sides by the same offset, keeping the size.
    if (h == FrameHandle::Move) {
        r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    } else {
        // Each dragged side stops at least kMinimum from the opposite side: dragging the left edge
        // of 10..20 by +15 stops at 19.
        if (h == FrameHandle::Left || h == FrameHandle::TopLeft || h == FrameHandle::BottomLeft)
            r.left = std::min(r.left + dx, r.right - kMinimum);
        if (h == FrameHandle::Right || h == FrameHandle::TopRight || h == FrameHandle::BottomRight)
            r.right = std::max(r.right + dx, r.left + kMinimum);
        if (h == FrameHandle::Top || h == FrameHandle::TopLeft || h == FrameHandle::TopRight)
            r.top = std::min(r.top + dy, r.bottom - kMinimum);
        if (h == FrameHandle::Bottom || h == FrameHandle::BottomLeft ||
            h == FrameHandle::BottomRight)
            r.bottom = std::max(r.bottom + dy, r.top + kMinimum);
        // resizeSelection gets the layer's location from before this move as the old rectangle;
        // with Ctrl, that rectangle's centre stays fixed.
        r = resizeSelection(layer.location, r, h, event->modifiers().testFlag(Qt::ControlModifier));
    }
    layer.location = r;
    // Only a repaint is requested; the layer already holds the new location.
    view_.viewport()->update();
    return true;
}

bool SelectionFrame::release(QMouseEvent*) {
    if (!handle_) return false;
    handle_.reset();
    return true;
}

void SelectionFrame::paint(QPainter& p, const FloatingLayer& layer) const {
    const imaging::Raster& raster = layer.raster;
    const QRectF target = viewRect(view_, layer.location);
    // An empty raster draws only the frame and its handles.
    if (!raster.isEmpty()) {
        const QImage image = imaging::asQImage(raster.view());
        p.save();
        p.setOpacity(layer.opacity / 255.0);
        // Smooth transform is off, so the stretched picture shows nearest-neighbour, as
        // mergeLayer's result does.
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(target, image);
        p.restore();
    }
    p.save();
    QPen dashes(Qt::black, 1, Qt::DashLine);
    p.setPen(dashes);
    p.setBrush(Qt::NoBrush);
    // The rectangle is widened by half a pixel each way, so the dashed line lies around the
    // picture rather than over its edge.
    p.drawRect(target.adjusted(-0.5, -0.5, 0.5, 0.5));
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // Handles are drawn in kHandles order, centred on the same points that hitTest uses.
    for (FrameHandle h : kHandles) {
        const QPointF c = handleCentre(target, h);
        p.drawRect(QRectF(c.x() - kHandle / 2, c.y() - kHandle / 2, kHandle, kHandle));
    }
    p.restore();
}

}  // namespace kestrovia::editor
