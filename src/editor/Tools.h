#pragma once

#include <QMouseEvent>
#include <memory>

#include "Shapes.h"
#include "ToolSettings.h"
#include "imaging/Canvas.h"

namespace kestrovia::editor {

class TChildForm;

// One pointer gesture over a document, from press to release.
struct Gesture {
    IntPoint start;    // StartPoint (the previous point for freehand strokes)
    IntPoint last;     // LastPoint
    IntPoint up;       // UpPoint
    QPoint lastView;   // LastViewPoint
    bool left = true;  // the left variant: left button, no modifier, no other button
    Qt::MouseButton button = Qt::LeftButton;
};

// A tool: its three steps of a gesture. The document hands itself in; tools
// touch it only through its public operations.
class Tool {
public:
    virtual ~Tool() = default;
    virtual void down(TChildForm&, Gesture&, ToolPalette&) {}
    virtual void move(TChildForm&, Gesture&, ToolPalette&, IntPoint) {}
    virtual void up(TChildForm&, Gesture&, ToolPalette&) {}
    // Tools 3, 4, 5, 9, 10 and 11 show the drag size while they drag.
    virtual bool showsDragSize() const { return false; }
};

// The tool of a tool type (0..19); the same object for every call.
Tool& toolFor(int toolType);

}  // namespace kestrovia::editor
