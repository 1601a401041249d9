/*
 * Implements the frozen-desktop overlay. The constructor grabs the whole virtual desktop into
 * frozen_ and covers the desktop with a window that only paints that image. The selection is drawn
 * by XOR-ing its outline into frozen_ itself: each change XORs the old outline away and the new
 * one in, and the release XORs it off once more before finishing. Region mode adds a magnifier
 * panel that follows the pointer. exec() runs a local event loop that finish() quits with the
 * result.
 */
#include "frmFullSnap.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "CaptureGeometry.h"
#include "imaging/CursorTable.h"
#include "imaging/PixelText.h"
#include "imaging/RasterOps.h"

namespace kestrovia::capture {

namespace {
constexpr std::uint32_t kOutlineGreen = 0x008000;  // clGreen, XORed
// Copies a Rect into an imaging::Area field by field, without normalising it.
imaging::Area area(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}
QImage wrap(const imaging::Raster& r) {
    // The view is marked opaque before it becomes a QImage, so per-pixel alpha has no effect when
    // it is drawn.
    imaging::ImageView pixels = r.view();
    pixels.opaque = true;
    return imaging::asQImage(pixels);
}
}  // namespace

// The magnified picture inside the panel.
class ZoomView final : public QWidget {
public:
    // zoom is a 200 x 200 raster that renderMagnifier fills; it is drawn unscaled at the view's
    // origin.
    explicit ZoomView(QWidget* parent) : QWidget(parent) { setFixedSize(200, 200); }
    imaging::Raster zoom{200, 200};

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, wrap(zoom)); }
};

TFullSnapForm::TFullSnapForm(platform::Platform& platform, CaptureMode mode, QSize fixedSize,
                             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                          Qt::X11BypassWindowManagerHint),
      platform_(platform),
      mode_(mode) {
    // The overlay paints every pixel itself from frozen_, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    monitors_ = platform_.screens->monitors();
    const Rect desktop = platform::virtualDesktop(monitors_);
    origin_ = {desktop.left, desktop.top};
    // Widget coordinates equal frozen-image coordinates, and origin_ converts screen positions
    // into them. A desktop starting at (-1920, 0) maps screen point (-1900, 10) to (20, 10).
    setGeometry(desktop.left, desktop.top, desktop.width(), desktop.height());
    // Frozen before anything of ours is on the screen.
    frozen_.assign({platform_.screens->grab(desktop).pixels, desktop.width(), desktop.height(),
                    desktop.width(), true});

    // Rectangle mode builds no magnifier or labels; the fixed size is the selection, placed in
    // start() and on every move. zoomPanel_ and the labels stay null, which PlaceZoomPanel,
    // positionText and sizeText check for.
    if (mode_ == cmRect) {
        selectWidth_ = fixedSize.width();
        selectHeight_ = fixedSize.height();
        selectRect_ = {0, 0, selectWidth_, selectHeight_};
        return;
    }
    setCursor(imaging::cursorFor(imaging::crSelect));
    zoomPanel_ = new QWidget(this);
    zoomPanel_->setObjectName(QStringLiteral("ZoomPanel"));
    zoomPanel_->setFixedSize(kZoomPanelWidth, kZoomPanelHeight);
    zoomPanel_->setAutoFillBackground(true);
    zoomPanel_->setStyleSheet(
        QStringLiteral("#ZoomPanel { background: #2b3a4f; border: 1px solid #9fb3c8; }"));
    zoomView_ = new ZoomView(zoomPanel_);
    zoomView_->move(4, 4);
    lblPos_ = new QLabel(QStringLiteral("Position : X=0 , Y=0"), zoomPanel_);
    lblSize_ = new QLabel(QStringLiteral("Size : Width=0 , Height=0"), zoomPanel_);
    lblPos_->setGeometry(12, 211, 183, 17);
    lblSize_->setGeometry(12, 226, 183, 13);
    // The event filters let PlaceZoomPanel run when the mouse moves over the panel and its
    // children, whose move events would not reach the overlay.
    for (QLabel* label : {lblPos_, lblSize_}) {
        label->setStyleSheet(QStringLiteral("background: white; color: black; font-size: 11px;"));
        label->setMouseTracking(true);
        label->installEventFilter(this);
    }
    for (QWidget* w : {zoomPanel_, static_cast<QWidget*>(zoomView_)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

TFullSnapForm::~TFullSnapForm() = default;

void TFullSnapForm::start() {
    const platform::Point cursor =
        platform_.pointer ? platform_.pointer->position() : platform::Point{};
    const Point local{cursor.x - origin_.x, cursor.y - origin_.y};
    if (mode_ == cmRect) {
        selectRect_ = centredRect(local.x, local.y, selectWidth_, selectHeight_);
        // This first XOR draws the outline; from here on each move XORs twice, once to erase and
        // once to draw.
        xorSelection();
    } else {
        // zoom_ is reset so that panel placement starts afresh for this showing.
        zoom_ = {};
        PlaceZoomPanel();
        zoomPanel_->show();
        ShowPosition(local);
    }
    show();
    raise();
    activateWindow();
    grabKeyboard();  // Esc must reach us: the overlay takes no focus from a window manager
}

bool TFullSnapForm::exec() {
    QEventLoop loop;
    loop_ = &loop;
    start();
    loop.exec();
    loop_ = nullptr;
    return confirmed_;
}

void TFullSnapForm::finish(bool confirmed) {
    // Records the result, releases the keyboard, hides the overlay, and quits the loop if exec()
    // is running.
    confirmed_ = confirmed;
    releaseKeyboard();
    hide();
    if (loop_) loop_->quit();
}

void TFullSnapForm::xorSelection() {
    // Two calls with the same selectRect_ restore frozen_ exactly. Only the four one-pixel edges
    // of the normalised rectangle are repainted.
    imaging::xorOutline(frozen_, area(selectRect_), kOutlineGreen);
    const Rect r = normalised(selectRect_);
    update(QRegion(r.left, r.top, r.width(), 1) + QRegion(r.left, r.bottom - 1, r.width(), 1) +
           QRegion(r.left, r.top, 1, r.height()) + QRegion(r.right - 1, r.top, 1, r.height()));
}

void TFullSnapForm::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect r = event->rect();
    // Only the dirty rectangle is copied from frozen_.
    p.drawImage(r.topLeft(), wrap(frozen_), r);
}

void TFullSnapForm::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // The right button cancels in either mode. In rectangle mode a left press does nothing here,
    // and the release places the rectangle.
    if (event->button() == Qt::RightButton) {
        finish(false);
    } else if (mode_ == cmRegion) {
        dragging_ = true;
        // The drag starts as an empty rectangle anchored at the press point; right and bottom then
        // follow the mouse.
        selectRect_ = {p.x(), p.y(), p.x(), p.y()};
    }
}

void TFullSnapForm::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (mode_ == cmRect) {
        xorSelection();
        selectRect_ = centredRect(p.x(), p.y(), selectWidth_, selectHeight_);
        xorSelection();
        return;
    }
    // While dragging, the rectangle is not normalised, so right and bottom may lie left of or
    // above the anchor.
    if (dragging_) {
        xorSelection();
        selectRect_.right = p.x();
        selectRect_.bottom = p.y();
        xorSelection();
        ShowSelection();
    } else {
        ShowPosition({p.x(), p.y()});
    }
    PlaceZoomPanel();
}

void TFullSnapForm::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    xorSelection();  // the frozen image is clean again before it is copied
    if (dragging_) {
        selectRect_.right = p.x();
        selectRect_.bottom = p.y();
        selectRect_ = normalised(selectRect_);
        // The size is taken from the normalised rectangle and kept in selectWidth_ and
        // selectHeight_.
        selectWidth_ = selectRect_.width();
        selectHeight_ = selectRect_.height();
    } else {
        selectRect_ = centredRect(p.x(), p.y(), selectWidth_, selectHeight_);
    }
    dragging_ = false;
    // A rectangle with zero width or height finishes as cancelled.
    finish(selectRect_.width() != 0 && selectRect_.height() != 0);
}

void TFullSnapForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) finish(false);
}

// Returns false, so the watched widgets still receive every event.
bool TFullSnapForm::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        PlaceZoomPanel();  // the panel jumps away from the mouse
    return false;
}

// repaint() draws at once rather than queueing, unlike the update() in ShowSelection.
void TFullSnapForm::ShowPosition(Point p) {
    lblPos_->setText(positionLabel(p.x, p.y));
    renderMagnifier(frozen_.view(), p, zoomView_->zoom);
    lblPos_->repaint();
    zoomView_->repaint();
}

void TFullSnapForm::ShowSelection() {
    // During a drag the label and the magnifier follow the moving corner, not the anchor.
    lblPos_->setText(positionLabel(selectRect_.right, selectRect_.bottom));
    lblSize_->setText(sizeLabel(selectRect_));
    renderMagnifier(frozen_.view(), {selectRect_.right, selectRect_.bottom}, zoomView_->zoom);
    zoomView_->update();
}

void TFullSnapForm::PlaceZoomPanel() {
    // Needs both the panel and a pointer. zoom_ keeps its state between calls, and its screen
    // position is turned into overlay coordinates by subtracting origin_.
    if (!zoomPanel_ || !platform_.pointer) return;
    const platform::Point cursor = platform_.pointer->position();
    placeZoomPanel(zoom_, cursor, monitors_);
    zoomPanel_->move(zoom_.topLeft.x - origin_.x, zoom_.topLeft.y - origin_.y);
}

QString TFullSnapForm::positionText() const {
    // Empty in rectangle mode, where no labels exist.
    return lblPos_ ? lblPos_->text() : QString();
}
QString TFullSnapForm::sizeText() const {
    return lblSize_ ? lblSize_->text() : QString();
}

}  // namespace kestrovia::capture
