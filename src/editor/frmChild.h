#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "FloatingSelection.h"
#include "SelectionFrame.h"
#include "Tools.h"
#include "imaging/ImgView32.h"
#include "unitHistory.h"

namespace kestrovia::editor {

class DocumentHost;

// One image document: a child window of the main window with its view.
class TChildForm : public QWidget {
    Q_OBJECT
public:
    TChildForm(DocumentHost& host, const QString& newImageText, QWidget* parent = nullptr);
    ~TChildForm() override;

    imaging::ImgView32* ImgView32() const { return view_; }
    imaging::Raster& bitmap() { return view_->bitmap(); }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    bool isModified() const { return modified_; }
    void SetModified(bool value);

    QString fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // Fills the image with a captured bitmap and marks the document modified.
    void setCapturedImage(const imaging::ImageView& bitmap);

    // The floating selection, null when there is none.
    const FloatingLayer* floatingLayer() const { return floating_ ? &*floating_ : nullptr; }
    FloatingLayer* floatingLayer() { return floating_ ? &*floating_ : nullptr; }
    // Attaches a new floating selection, or removes it (nullopt).
    void SetSelection(std::optional<FloatingLayer> layer);
    // Merges the floating selection into the image and records a snapshot.
    void CommitSelection();
    void SelectAll();
    void CopySelection();
    void CutSelection();
    void DeleteSelection();
    // From the clipboard; false when nothing was pasted.
    bool PasteImage();

    // Gesture steps the tools use.
    void TakeBackup();
    void RestoreBackup(const Gesture& g, int margin, int tool);
    void DrawRubberRect(Gesture& g, IntPoint p);
    void drawShapeTo(Gesture& g, const ToolSettings& s, IntPoint p, bool withShadow);
    void liftSelection(const Gesture& g, ToolPalette& palette);
    void newHighlight(const Gesture& g, ToolPalette& palette);
    void FillHighlight(const ToolSettings& s);
    void PlaceStamp(IntPoint p, ToolPalette& palette);
    void scrollViewBy(QPoint delta);
    void imageChanged() { view_->viewport()->update(); }
    bool MouseIsDown() const { return mouseIsDown_; }

    THistory& History() { return history_; }
    // Records the image as it is now; throws imaging::ImageWriteError when the
    // snapshot cannot be written (the history then does not gain it).
    void TakeSnapshot();
    void Undo();
    void Redo();

    // Writes the status texts that describe the view (panels 0 and 3).
    void writeViewStatus();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onMousePressed(QMouseEvent* event, QPoint imagePos);
    void onMouseMoved(QMouseEvent* event, QPoint imagePos);
    void onMouseReleased(QMouseEvent* event, QPoint imagePos);
    void ImgView32MouseLeave();
    // Runs a gesture step; an error (a snapshot that cannot be written) goes to
    // the error report instead of unwinding through the toolkit.
    void guarded(const std::function<void()>& step);

    DocumentHost& host_;
    imaging::ImgView32* view_;
    bool modified_ = false;
    QString fileName_;
    THistory history_;
    std::optional<FloatingLayer> floating_;
    imaging::Raster backup_;  // kept between gestures, so a new one reuses its memory
    bool hasBackup_ = false;
    bool mouseIsDown_ = false;
    bool mouseInside_ = false;
    Gesture gesture_;
    SelectionFrame frame_;
};

}  // namespace kestrovia::editor
