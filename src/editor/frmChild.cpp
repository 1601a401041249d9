#include "frmChild.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "DocumentHost.h"
#include "StatusTexts.h"

namespace kestrovia::editor {

TChildForm::TChildForm(DocumentHost& host, const QString& newImageText, QWidget* parent)
    : QWidget(parent), host_(host), view_(new imaging::ImgView32(this)) {
    setWindowTitle(newImageText);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_, &imaging::ImgView32::imageChanged, this, &TChildForm::writeViewStatus);
    connect(view_, &imaging::ImgView32::mouseMoved, this, &TChildForm::onMouseMoved);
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
    host_.setStatusText(3, QString());  // no floating selection yet
}

void TChildForm::onMouseMoved(QMouseEvent*, QPoint imagePos) {
    host_.setStatusText(2, positionText(imagePos.x(), imagePos.y()));
}

void TChildForm::closeEvent(QCloseEvent* event) {
    closeAnswer_ = modified_ ? host_.confirmClose(this) : 7;
    if (closeAnswer_ == 2) {
        event->ignore();
        return;
    }
    event->accept();
    host_.documentClosed(this);
}

}  // namespace kestrovia::editor
