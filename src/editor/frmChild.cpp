/*
 * A document window that hosts an image view, records undo history, keeps a backup of the bitmap
 * for redrawing previews and may hold one floating layer (a lifted selection, highlight, stamp or
 * pasted image) drawn over the view until committed. Pointer events from the view go first to the
 * selection frame when a layer exists, then to the palette's current tool, whose steps call back
 * into the public operations here. Each tool step runs through guarded, so an exception is
 * reported instead of leaving the handler. CommitSelection merges the layer and takes a snapshot.
 * Status texts go to host panels 0, 2 and 3.
 */
#include "frmChild.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>

#include "DocumentHost.h"
#include "StatusTexts.h"
#include "imaging/RasterOps.h"
#include "unitClipboard.h"

namespace kestrovia::editor {

TChildForm::TChildForm(DocumentHost& host, const QString& newImageText, QWidget* parent)
    : QWidget(parent), host_(host), view_(new imaging::ImgView32(this)), frame_(*view_) {
    setWindowTitle(newImageText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_, &imaging::ImgView32::imageChanged, this, &TChildForm::writeViewStatus);
    connect(view_, &imaging::ImgView32::mouseMoved, this, &TChildForm::onMouseMoved);
    connect(view_, &imaging::ImgView32::mousePressed, this, &TChildForm::onMousePressed);
    connect(view_, &imaging::ImgView32::mouseReleased, this, &TChildForm::onMouseReleased);
    connect(view_, &imaging::ImgView32::mouseEntered, this, [this] { mouseInside_ = true; });
    connect(view_, &imaging::ImgView32::mouseLeft, this, &TChildForm::ImgView32MouseLeave);
    // The overlay paints the frame and layer on top of the view without touching the bitmap.
    view_->overlay = [this](QPainter& p) {
        if (floating_) frame_.paint(p, *floating_);
    };
}

TChildForm::~TChildForm() = default;

// Only the window title carries the '*' marker; the host's tab text is updated when the flag is
// set, not when it is cleared.
void TChildForm::SetModified(bool value) {
    if (value == modified_) return;
    modified_ = value;
    QString caption = windowTitle();
    if (caption.startsWith(QLatin1Char('*'))) caption.remove(0, 1);
    if (value) {
        caption.prepend(QLatin1Char('*'));
        host_.setTabText(this, caption);
    }
    setWindowTitle(caption);
}

namespace {
constexpr int kHistoryCap = 15;
}

void TChildForm::TakeSnapshot() {
    history_.Add(bitmap());
    // The oldest entry (the image before the first change) always stays.
    if (history_.Count() > kHistoryCap) history_.Delete(1);
    // Example: the 16th add makes 16 entries, entry 1 is dropped, leaving 15 with the position on
    // index 14, the newest.
    history_.SetPosition(history_.Count() - 1);
    SetModified(true);
}

void TChildForm::Undo() {
    if (!history_.CanUndo()) return;
    if (floating_) CommitSelection();  // one more snapshot; undo then goes back before it
    // RestoreCurrent copies the entry at the new position into the bitmap and bitmapChanged
    // redraws the view; the document stays marked modified even after undoing to the first entry.
    history_.SetPosition(history_.Position() - 1);
    history_.RestoreCurrent(bitmap());
    view_->bitmapChanged();
    SetModified(true);
}

void TChildForm::Redo() {
    if (!history_.CanRedo()) return;
    history_.SetPosition(history_.Position() + 1);
    history_.RestoreCurrent(bitmap());
    view_->bitmapChanged();
    SetModified(true);
}

void TChildForm::setCapturedImage(const imaging::ImageView& bitmap) {
    // Replaces the whole bitmap without taking a history snapshot.
    view_->bitmap().assign(bitmap);
    view_->bitmapChanged();
    SetModified(true);
}

void TChildForm::writeViewStatus() {
    host_.setStatusText(0, imageSizeText(bitmap().width(), bitmap().height()));
    // Without a layer, panel 3 is cleared.
    if (!floating_) {
        host_.setStatusText(3, QString());
        return;
    }
    const FloatRect& r = floating_->location;
    // The layer's location may run in either direction, so width and height are absolute values,
    // then truncated to whole pixels.
    host_.setStatusText(3, sizeText(static_cast<int>(std::abs(r.right - r.left)),
                                    static_cast<int>(std::abs(r.bottom - r.top))));
}

// ---- pointer gestures ------------------------------------------------------------

namespace {
bool ignoresOtherButtons(int tool) {
    // Select, highlight, text and ttStemp (3..6) and every shape (9..18) act on the left button
    // only; hand, dropper, zoom, pen, eraser and fill take any button.
    return (tool >= ttSelect && tool <= ttStemp) || isShape(tool);
}
}  // namespace

void TChildForm::onMousePressed(QMouseEvent* event, QPoint imagePos) {
    // The frame gets the press first, so a press on a handle or inside the layer never reaches the
    // tool.
    if (floating_ && frame_.press(*floating_, event)) return;  // the frame has it
    ToolPalette* palette = host_.palette();
    if (!palette) return;
    const int tool = palette->settings().toolType;
    if (event->button() != Qt::LeftButton && ignoresOtherButtons(tool)) return;
    mouseIsDown_ = true;
    // The gesture is reset on each press: start and last both begin at the press point, and the
    // left variant also requires no keyboard modifier.
    gesture_ = {};
    gesture_.lastView = event->position().toPoint();
    gesture_.start = gesture_.last = {imagePos.x(), imagePos.y()};
    gesture_.button = event->button();
    gesture_.left = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
    guarded([&] { toolFor(tool).down(*this, gesture_, *palette); });
}

void TChildForm::guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        // Exceptions from a tool step are reported to the host and swallowed; the gesture state
        // stays as it was, so later moves and the release still run.
        host_.reportError(QString::fromLocal8Bit(e.what()));
    }
}

void TChildForm::onMouseMoved(QMouseEvent* event, QPoint imagePos) {
    // A frame drag updates the size panel, but the event still flows on to the tool and position
    // code below.
    if (floating_ && frame_.move(*floating_, event)) writeViewStatus();
    ToolPalette* palette = host_.palette();
    if (mouseIsDown_ && palette) {
        // Recomputed from the held buttons on every move, so pressing a second button or a
        // modifier mid-drag switches freehand colours.
        gesture_.left = event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier;
        Tool& tool = toolFor(palette->settings().toolType);
        guarded([&] { tool.move(*this, gesture_, *palette, {imagePos.x(), imagePos.y()}); });
        // Drag size is measured from start to the current point, e.g. start (10,10) and pointer
        // (4,30) give W:6, H:20.
        if (tool.showsDragSize())
            host_.setStatusText(3, sizeText(std::abs(imagePos.x() - gesture_.start.x),
                                            std::abs(imagePos.y() - gesture_.start.y)));
    }
    host_.setStatusText(2, positionText(imagePos.x(), imagePos.y()));
}

void TChildForm::onMouseReleased(QMouseEvent* event, QPoint imagePos) {
    // A frame release ends here; otherwise the up point is recorded even when no tool gesture is
    // active.
    if (frame_.release(event)) return;
    gesture_.up = {imagePos.x(), imagePos.y()};
    ToolPalette* palette = host_.palette();
    if (!mouseIsDown_ || !palette) return;
    gesture_.button = event->button();
    guarded([&] { toolFor(palette->settings().toolType).up(*this, gesture_, *palette); });
    // Clearing the backup flag makes RestoreBackup do nothing until the next TakeBackup; both
    // flags are cleared even when the tool's up step threw.
    hasBackup_ = false;
    mouseIsDown_ = false;
}

// While a selection is dragged out of the view, the view scrolls towards the
// pointer one pixel per step until the button is released or the pointer returns.
void TChildForm::ImgView32MouseLeave() {
    mouseInside_ = false;
    ToolPalette* palette = host_.palette();
    // processEvents can run handlers that delete this widget; the QPointer then becomes null and
    // ends the loop before members are touched.
    QPointer<TChildForm> self(this);
    while (self && mouseIsDown_ && !mouseInside_ && palette &&
           palette->settings().toolType == ttSelect) {
        const QPoint p = QCursor::pos();
        const QRect screen(view_->viewport()->mapToGlobal(QPoint(0, 0)), view_->viewport()->size());
        QPoint step;
        // Each axis steps by -1, 0 or 1 depending on which side of the viewport's screen rectangle
        // the cursor lies.
        if (p.x() < screen.left())
            step.rx() = -1;
        else if (p.x() > screen.right())
            step.rx() = 1;
        if (p.y() < screen.top())
            step.ry() = -1;
        else if (p.y() > screen.bottom())
            step.ry() = 1;
        scrollViewBy(step);
        // Handles pending events for up to 10 ms per step, letting a release or the pointer's
        // return clear mouseIsDown_ or set mouseInside_ and end the loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void TChildForm::TakeBackup() {
    // A full copy of the bitmap; previews restore from it between moves.
    backup_.assign(bitmap().view());
    hasBackup_ = true;
}

void TChildForm::RestoreBackup(const Gesture& g, int margin, int tool) {
    if (!hasBackup_) return;
    // Copies back the area around start and last, the corners of the previous preview, widened by
    // margin; on a size mismatch nothing is restored and a warning is shown.
    if (!restoreFromBackup(
            bitmap(), backup_,
            restoreRect(tool, g.start, g.last, margin, backup_.width(), backup_.height())))
        host_.warn(
            QStringLiteral("History not found!"));  // msgHistoryNotFound; the gesture goes on
}

void TChildForm::DrawRubberRect(Gesture& g, IntPoint p) {
    // Margin 1 matches the one-pixel dashed pen; last is updated after restoring so the next move
    // erases this rectangle.
    RestoreBackup(g, 1, ttSelect);
    g.last = p;
    imaging::Canvas c(bitmap());
    c.pen = {1, 0xFF000000u, imaging::PenStyle::Dash};
    c.rectangle(g.start.x, g.start.y, p.x, p.y);
    imageChanged();
}

void TChildForm::drawShapeTo(Gesture& g, const ToolSettings& s, IntPoint p, bool withShadow) {
    // The pen width serves as the restore margin, which restoreRect widens further for arrows.
    RestoreBackup(g, s.penWidth, s.toolType);
    g.last = p;
    const ShapeStyle style{s.toolType, s.penWidth, s.penColor, s.fillColor, s.fillStyle};
    // The shadow is blended before the figure is drawn, so the figure covers it.
    if (withShadow) {
        const ShadowPlan plan = shadowPlan(s.toolType, g.start, p, s.penWidth);
        blendOnto(bitmap(), buildShadow(g.start, p, style), plan.topLeft.x, plan.topLeft.y,
                  s.shadowAlpha);
    }
    imaging::Canvas c(bitmap());
    drawShape(c, g.start, p, style);
    imageChanged();
}

namespace {
// The dragged rectangle clipped to the image; empty when the drag had no width or height.
std::optional<AreaRect> draggedArea(const Gesture& g, const imaging::Raster& image) {
    if (g.up.x == g.start.x || g.up.y == g.start.y) return std::nullopt;
    // Example: start (-5,10) and up (20,3) give left 0, top 3, right 20, bottom 10, with right and
    // bottom exclusive.
    const AreaRect r{std::max(std::min(g.start.x, g.up.x), 0),
                     std::max(std::min(g.start.y, g.up.y), 0),
                     std::min(std::max(g.start.x, g.up.x), image.width()),
                     std::min(std::max(g.start.y, g.up.y), image.height())};
    if (r.right <= r.left || r.bottom <= r.top) return std::nullopt;  // wholly outside the image
    return r;
}
}  // namespace

void TChildForm::liftSelection(const Gesture& g, ToolPalette& palette) {
    if (g.up.x == g.start.x || g.up.y == g.start.y) return;
    // The rubber rectangle is erased first so it is not lifted with the pixels.
    RestoreBackup(g, 1, ttSelect);
    const auto r = draggedArea(g, bitmap());
    if (!r) return;
    FloatingLayer layer;
    imaging::copyArea(bitmap().view(), {r->left, r->top, r->right, r->bottom}, layer.raster);
    // Lifted pixels are forced opaque before the layer is set.
    for (int y = 0; y < layer.raster.height(); ++y)
        for (std::uint32_t* p = layer.raster.row(y);
             p != layer.raster.row(y) + layer.raster.width(); ++p)
            *p |= 0xFF000000u;
    layer.location = {double(r->left), double(r->top), double(r->right), double(r->bottom)};
    SetSelection(std::move(layer));
    palette.setTransparency(255);
    const std::uint32_t fill = palette.settings().fillColor | 0xFF000000u;
    // The hole left behind is filled with the opaque fill colour, then the view redraws.
    for (int y = r->top; y < r->bottom; ++y)
        std::fill(bitmap().row(y) + r->left, bitmap().row(y) + r->right, fill);
    view_->bitmapChanged();
}

void TChildForm::newHighlight(const Gesture& g, ToolPalette& palette) {
    if (g.up.x == g.start.x || g.up.y == g.start.y) return;
    RestoreBackup(g, 1, ttHighlight);
    const auto r = draggedArea(g, bitmap());
    if (!r) return;
    FloatingLayer layer;
    // The layer raster has the clipped area's size; FillHighlight fills it with the opaque pen
    // colour and gives the layer the palette's transparency as opacity. No snapshot is taken here;
    // the next commit records it.
    layer.raster = imaging::Raster(r->right - r->left, r->bottom - r->top);
    layer.location = {double(r->left), double(r->top), double(r->right), double(r->bottom)};
    SetSelection(std::move(layer));
    FillHighlight(palette.settings());
    SetModified(true);
}

void TChildForm::FillHighlight(const ToolSettings& s) {
    if (!floating_) return;
    imaging::Raster& r = floating_->raster;
    for (int y = 0; y < r.height(); ++y)
        std::fill(r.row(y), r.row(y) + r.width(), s.penColor | 0xFF000000u);
    floating_->opacity = s.transparency;
    imageChanged();
}

void TChildForm::PlaceStamp(IntPoint p, ToolPalette& palette) {
    const std::string& file = palette.settings().stampFile;
    if (file.empty()) return;
    // Empty names and files Qt cannot read leave the document unchanged.
    QImage picture(QString::fromStdString(file));
    if (picture.isNull()) return;  // unreadable: nothing is placed
    // PNG stamps keep their transparency; other formats are drawn onto black and
    // made opaque, as the general image reader does.
    const bool keepsAlpha =
        QString::fromStdString(file).endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    if (!keepsAlpha) {
        QImage opaque(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::black);
        // Drawing onto a black RGB32 image composites any source alpha over black and drops it.
        QPainter(&opaque).drawImage(0, 0, picture);
        picture = opaque;
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    FloatingLayer layer;
    layer.raster = imaging::Raster(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(layer.raster.row(y), picture.constScanLine(y),
                    static_cast<std::size_t>(picture.width()) * 4);
    const double halfW = picture.width() / 2.0, halfH = picture.height() / 2.0;
    // Centred on the release point; odd sizes give half-pixel edges, e.g. width 5 at x = 10 spans
    // 7.5 to 12.5.
    layer.location = {p.x - halfW, p.y - halfH, p.x + halfW, p.y + halfH};
    SetSelection(std::move(layer));
    palette.setTransparency(255);
    SetModified(true);
}

void TChildForm::scrollViewBy(QPoint delta) {
    view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value() + delta.x());
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value() + delta.y());
    // repaint draws at once rather than queuing an update, so each step of the mouse-leave loop
    // shows.
    view_->viewport()->repaint();
}

// ---- floating selection -----------------------------------------------------

void TChildForm::SetSelection(std::optional<FloatingLayer> layer) {
    // Replaces any current layer without merging it; callers that keep the old layer call
    // CommitSelection first.
    floating_ = std::move(layer);
    view_->viewport()->update();
    writeViewStatus();
}

void TChildForm::CommitSelection() {
    if (!floating_) return;
    mergeLayer(bitmap(), *floating_);
    floating_.reset();
    view_->bitmapChanged();
    // Each commit adds a history snapshot, whether or not the layer changed the image.
    TakeSnapshot();
}

void TChildForm::SelectAll() {
    CommitSelection();
    imaging::Raster& image = bitmap();
    // As liftSelection does for a dragged area, but over the whole image: pixels are made opaque,
    // taken into the layer, and the bitmap underneath is filled with the opaque fill colour.
    for (int y = 0; y < image.height(); ++y)
        for (std::uint32_t* p = image.row(y); p != image.row(y) + image.width(); ++p)
            *p |= 0xFF000000u;
    FloatingLayer layer{
        image,
        {0, 0, static_cast<double>(image.width()), static_cast<double>(image.height())},
        255};
    SetSelection(std::move(layer));
    host_.setTransparencySlider(255);
    const std::uint32_t fill = host_.fillColor() | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y)
        std::fill(image.row(y), image.row(y) + image.width(), fill);
    view_->bitmapChanged();
}

void TChildForm::CopySelection() {
    // Copies the layer as composedLayer returns it; without a layer nothing is copied.
    if (floating_) CopyBitmap32ToClipboard(composedLayer(*floating_));
}

void TChildForm::DeleteSelection() {
    if (!floating_) return;
    const std::uint32_t clear =
        host_.fillColor() & 0x00FFFFFFu;  // the fill colour, fully transparent
    imaging::Raster& r = floating_->raster;
    // The layer is overwritten with that colour and then committed, which removes the floating
    // layer and takes a snapshot.
    for (int y = 0; y < r.height(); ++y) std::fill(r.row(y), r.row(y) + r.width(), clear);
    CommitSelection();
}

void TChildForm::CutSelection() {
    // Copy must run before delete, which overwrites and commits the layer.
    CopySelection();
    DeleteSelection();
}

bool TChildForm::PasteImage() {
    // Any floating layer is committed before the clipboard is read, so a failed read returns false
    // with the commit already done.
    if (!ClipboardHasBitmap()) return false;
    CommitSelection();
    FloatingLayer layer;
    try {
        if (!PasteBitmap32FromClipboard(layer.raster)) return false;
    } catch (const ClipboardError&) {
        return false;  // nothing pasted, nothing reported
    }
    // Centred on the middle of the visible part of the view.
    const QRect visible = view_->viewport()->rect();
    // Integer halving of the viewport's pixel span, e.g. 0..799 gives 400, mapped into image
    // coordinates.
    const QPoint centre = view_->viewToImage(QPointF((visible.left() + visible.right() + 1) / 2,
                                                     (visible.top() + visible.bottom() + 1) / 2));
    const double halfW = layer.raster.width() / 2.0, halfH = layer.raster.height() / 2.0;
    layer.location = {centre.x() - halfW, centre.y() - halfH, centre.x() + halfW,
                      centre.y() + halfH};
    SetSelection(std::move(layer));
    host_.setTransparencySlider(255);
    SetModified(true);
    return true;
}

void TChildForm::closeEvent(QCloseEvent* event) {
    // A confirmClose result of 2 cancels the close; any other answer lets it proceed.
    if (modified_ && host_.confirmClose(this) == 2) {
        event->ignore();
        return;
    }
    event->accept();
    try {
        CommitSelection();  // closing always completes, whatever fails here
    } catch (...) {
    }
    // The host is told after the commit attempt, whether or not it succeeded.
    host_.documentClosed(this);
}

}  // namespace kestrovia::editor
