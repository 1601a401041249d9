#include "frmChild.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "DocumentHost.h"
#include "StatusTexts.h"
#include "unitClipboard.h"

#include <QPainter>
#include <cmath>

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
    view_->overlay = [this](QPainter& p) {
        if (floating_) frame_.paint(p, *floating_);
    };
}

TChildForm::~TChildForm() = default;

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
    history_.SetPosition(history_.Count() - 1);
    SetModified(true);
}

void TChildForm::Undo() {
    if (!history_.CanUndo()) return;
    if (floating_) CommitSelection();  // one more snapshot; undo then goes back before it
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
    view_->bitmap().assign(bitmap);
    view_->bitmapChanged();
    SetModified(true);
}

void TChildForm::writeViewStatus() {
    host_.setStatusText(0, imageSizeText(bitmap().width(), bitmap().height()));
    if (!floating_) {
        host_.setStatusText(3, QString());
        return;
    }
    const FloatRect& r = floating_->location;
    host_.setStatusText(3, sizeText(static_cast<int>(std::abs(r.right - r.left)),
                                    static_cast<int>(std::abs(r.bottom - r.top))));
}

void TChildForm::onMousePressed(QMouseEvent* event, QPoint) {
    if (floating_ && frame_.press(*floating_, event)) return;
}

void TChildForm::onMouseMoved(QMouseEvent* event, QPoint imagePos) {
    if (floating_ && frame_.move(*floating_, event)) writeViewStatus();
    host_.setStatusText(2, positionText(imagePos.x(), imagePos.y()));
}

void TChildForm::onMouseReleased(QMouseEvent* event, QPoint) { frame_.release(event); }

// ---- floating selection -----------------------------------------------------

void TChildForm::SetSelection(std::optional<FloatingLayer> layer) {
    floating_ = std::move(layer);
    view_->viewport()->update();
    writeViewStatus();
}

void TChildForm::CommitSelection() {
    if (!floating_) return;
    mergeLayer(bitmap(), *floating_);
    floating_.reset();
    view_->bitmapChanged();
    TakeSnapshot();
}

void TChildForm::SelectAll() {
    CommitSelection();
    imaging::Raster& image = bitmap();
    for (int y = 0; y < image.height(); ++y)
        for (std::uint32_t* p = image.row(y); p != image.row(y) + image.width(); ++p) *p |= 0xFF000000u;
    FloatingLayer layer{image, {0, 0, static_cast<double>(image.width()), static_cast<double>(image.height())}, 255};
    SetSelection(std::move(layer));
    host_.setTransparencySlider(255);
    const std::uint32_t fill = host_.fillColor() | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) std::fill(image.row(y), image.row(y) + image.width(), fill);
    view_->bitmapChanged();
}

void TChildForm::CopySelection() {
    if (floating_) CopyBitmap32ToClipboard(composedLayer(*floating_));
}

void TChildForm::DeleteSelection() {
    if (!floating_) return;
    const std::uint32_t clear = host_.fillColor() & 0x00FFFFFFu;  // the fill colour, fully transparent
    imaging::Raster& r = floating_->raster;
    for (int y = 0; y < r.height(); ++y) std::fill(r.row(y), r.row(y) + r.width(), clear);
    CommitSelection();
}

void TChildForm::CutSelection() {
    CopySelection();
    DeleteSelection();
}

bool TChildForm::PasteImage() {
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
    const QPoint centre = view_->viewToImage(QPointF((visible.left() + visible.right() + 1) / 2,
                                                     (visible.top() + visible.bottom() + 1) / 2));
    const double halfW = layer.raster.width() / 2.0, halfH = layer.raster.height() / 2.0;
    layer.location = {centre.x() - halfW, centre.y() - halfH, centre.x() + halfW, centre.y() + halfH};
    SetSelection(std::move(layer));
    host_.setTransparencySlider(255);
    SetModified(true);
    return true;
}

void TChildForm::closeEvent(QCloseEvent* event) {
    closeAnswer_ = modified_ ? host_.confirmClose(this) : 7;
    if (closeAnswer_ == 2) {
        event->ignore();
        return;
    }
    event->accept();
    try {
        CommitSelection();  // closing always completes, whatever fails here
    } catch (...) {
    }
    host_.documentClosed(this);
}

}  // namespace kestrovia::editor
