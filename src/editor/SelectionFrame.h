#pragma once

#include <QPointF>
#include <optional>

#include "FloatingSelection.h"

class QMouseEvent;
class QPainter;

namespace kestrovia::imaging {
class ImgView32;
}

namespace kestrovia::editor {

// The dashed frame with eight handles around the floating selection: it draws
// the layer and itself over the view, and moves or resizes the layer when the
// pointer drags inside it or on a handle.
class SelectionFrame {
public:
    explicit SelectionFrame(imaging::ImgView32& view) : view_(view) {}

    // The handle or inside under a view position; nothing outside the frame.
    std::optional<FrameHandle> hitTest(const FloatingLayer& layer, QPointF viewPos) const;

    // Pointer handling; each returns true when the event belonged to the frame.
    bool press(FloatingLayer& layer, QMouseEvent* event);
    bool move(FloatingLayer& layer, QMouseEvent* event);
    bool release(QMouseEvent* event);
    bool dragging() const { return handle_.has_value(); }

    void paint(QPainter& painter, const FloatingLayer& layer) const;

private:
    imaging::ImgView32& view_;
    std::optional<FrameHandle> handle_;
    QPointF grabImage_;  // where the drag started, image coordinates
    FloatRect grabLocation_;
};

}  // namespace kestrovia::editor
