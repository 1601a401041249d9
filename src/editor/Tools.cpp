/*
 * Implements each tool's press, move and release steps over a TChildForm, chosen by toolFor from
 * the palette's current tool type. The document calls down at press, move for each pointer move
 * while pressed and up at release, all on one Gesture that tools update in place. Drawing tools
 * take a backup at down, so each move can restore the area around the previous preview before
 * drawing the next, and the final step records a history snapshot. Tool objects hold no
 * per-gesture data, only fixed flags, so one shared object per type serves every document.
 */
#include "Tools.h"

#include <QImage>
#include <QScrollBar>

#include "frmChild.h"

namespace kestrovia::editor {

namespace {

using imaging::Canvas;

// The steps every drawing tool takes at pointer-down.
void beginChange(TChildForm& doc) {
    if (doc.History().Position() < 0) doc.TakeSnapshot();  // the image before any change
    // CommitSelection comes before TakeBackup so the backup holds the merged layer; the other
    // order would let RestoreBackup erase that layer within the restore rectangle.
    doc.CommitSelection();
    doc.TakeBackup();
}

class HandTool final : public Tool {
public:
    void move(TChildForm& doc, Gesture& g, ToolPalette&, IntPoint) override {
        // Uses the global cursor mapped into the viewport rather than the image position, since
        // scrolling changes which image pixel lies under the pointer; scrolling by previous minus
        // current makes the content follow the pointer.
        const QPoint now = doc.ImgView32()->viewport()->mapFromGlobal(QCursor::pos());
        doc.scrollViewBy(g.lastView - now);
        g.lastView = now;
    }
};

class DropperTool final : public Tool {
public:
    void up(TChildForm& doc, Gesture& g, ToolPalette& palette) override {
        // The sampled colour is forced opaque; the left button sets the pen colour and any other
        // button the fill colour, then the palette returns to the previous tool.
        const std::uint32_t colour = Canvas(doc.bitmap()).pixel(g.up) | 0xFF000000u;
        if (g.button == Qt::LeftButton)
            palette.SetPenColor(colour);
        else
            palette.SetFillColor(colour);
        palette.RestorePreviousTool();
    }
};

class ZoomTool final : public Tool {
public:
    void up(TChildForm&, Gesture& g, ToolPalette& palette) override {
        // Left zooms in by one step of 50, any other button zooms out.
        palette.zoomBy(g.button == Qt::LeftButton ? 50 : -50);
    }
};

// Select, highlight and text: a dashed rubber rectangle while dragging.
class RubberTool : public Tool {
public:
    void down(TChildForm& doc, Gesture&, ToolPalette&) override {
        // Unlike beginChange, this takes a snapshot on every press, before committing and backing
        // up.
        doc.TakeSnapshot();
        doc.CommitSelection();
        doc.TakeBackup();
    }
    void move(TChildForm& doc, Gesture& g, ToolPalette&, IntPoint p) override {
        doc.DrawRubberRect(g, p);
    }
    bool showsDragSize() const override { return true; }
};

class SelectTool final : public RubberTool {
public:
    void up(TChildForm& doc, Gesture& g, ToolPalette& palette) override {
        doc.liftSelection(g, palette);
    }
};

class HighlightTool final : public RubberTool {
public:
    void up(TChildForm& doc, Gesture& g, ToolPalette& palette) override {
        doc.newHighlight(g, palette);
    }
};

class TextTool final : public RubberTool {};  // the text box arrives with the text tool

class StampTool final : public Tool {
public:
    void down(TChildForm& doc, Gesture&, ToolPalette&) override {
        doc.TakeSnapshot();
        doc.CommitSelection();
        doc.TakeBackup();
    }
    void up(TChildForm& doc, Gesture& g, ToolPalette& palette) override {
        doc.PlaceStamp(g.up, palette);
    }
};

// Pen and eraser: a polyline of the pointer positions.
class FreehandTool final : public Tool {
public:
    explicit FreehandTool(bool eraser) : eraser_(eraser) {}
    void down(TChildForm& doc, Gesture& g, ToolPalette& palette) override {
        beginChange(doc);
        stroke(doc, g, palette, g.start);
    }
    void move(TChildForm& doc, Gesture& g, ToolPalette& palette, IntPoint p) override {
        stroke(doc, g, palette, p);
    }
    void up(TChildForm& doc, Gesture&, ToolPalette&) override { doc.TakeSnapshot(); }

private:
    void stroke(TChildForm& doc, Gesture& g, ToolPalette& palette, IntPoint p) const {
        const ToolSettings& s = palette.settings();
        // The left variant draws in pen colour for the pen and fill colour for the eraser; another
        // button or a modifier swaps them.
        const bool penColour = g.left != eraser_;
        const std::uint32_t colour = penColour ? s.penColor : s.fillColor;
        palette.AddHistoryColor(colour);
        Canvas c(doc.bitmap());
        c.pen = {s.penWidth, colour, imaging::PenStyle::Solid};
        // Each call draws one segment and then moves start on, so the stroke is a chain from each
        // point to the next; at down the first segment runs from start to itself.
        c.line(g.start, p);
        g.start = p;
        doc.imageChanged();
    }
    bool eraser_;
};

class ShapeTool final : public Tool {
public:
    explicit ShapeTool(bool boxShape) : box_(boxShape) {}
    void down(TChildForm& doc, Gesture& g, ToolPalette& palette) override {
        beginChange(doc);
        // At press the figure runs from the start point to itself; later moves restore from the
        // backup and redraw to the pointer.
        doc.drawShapeTo(g, palette.settings(), g.start, false);
    }
    void move(TChildForm& doc, Gesture& g, ToolPalette& palette, IntPoint p) override {
        doc.drawShapeTo(g, palette.settings(), p, false);
    }
    void up(TChildForm& doc, Gesture& g, ToolPalette& palette) override {
        // Only the release step draws the shadow, then the finished figure is recorded in history.
        doc.drawShapeTo(g, palette.settings(), g.up, palette.settings().useShadow);
        doc.TakeSnapshot();
    }
    bool showsDragSize() const override { return box_; }

private:
    bool box_;
};

class FillTool final : public Tool {
public:
    void down(TChildForm& doc, Gesture& g, ToolPalette& palette) override {
        // The fill takes no backup since it has no preview; left fills with the pen colour, other
        // buttons with the fill colour, at the press point, and release records the snapshot.
        if (doc.History().Position() < 0) doc.TakeSnapshot();
        doc.CommitSelection();
        Canvas c(doc.bitmap());
        c.brush = {
            g.button == Qt::LeftButton ? palette.settings().penColor : palette.settings().fillColor,
            imaging::BrushStyle::Solid};
        c.floodFill(g.start);
        doc.imageChanged();
    }
    void up(TChildForm& doc, Gesture&, ToolPalette&) override { doc.TakeSnapshot(); }
};

}  // namespace

Tool& toolFor(int t) {
    static HandTool hand;
    static DropperTool dropper;
    static ZoomTool zoom;
    static SelectTool select;
    static HighlightTool highlight;
    static TextTool text;
    static StampTool stamp;
    static FreehandTool pen(false), eraser(true);
    static ShapeTool boxShape(true), lineShape(false);
    static FillTool fill;
    // Indexed by ToolType value: 9..11 share the box ShapeTool that shows drag size, 12..18 share
    // the line one, and any value outside 0..19 gets the hand tool; the statics are built on the
    // first call.
    static Tool* const table[] = {&hand,      &dropper,   &zoom,      &select,    &highlight,
                                  &text,      &stamp,     &pen,       &eraser,    &boxShape,
                                  &boxShape,  &boxShape,  &lineShape, &lineShape, &lineShape,
                                  &lineShape, &lineShape, &lineShape, &lineShape, &fill};
    return t >= 0 && t < 20 ? *table[t] : hand;
}

}  // namespace kestrovia::editor
