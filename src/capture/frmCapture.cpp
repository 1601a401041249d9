/*
 * Implements the window picker. TCaptureForm is a small arrow-shaped overlay that follows the
 * pointer on a 1 ms timer, asks the platform which window lies under it, and outlines that window
 * with a separate TTargetForm frame. exec() runs start() inside a local event loop, which choose()
 * or cancel() then quits. A left click keeps the window found on the last tick; any other button,
 * or Escape, returns 0. Mouse and keyboard stay grabbed from start() until finish().
 */
#include "frmCapture.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPolygon>
#include <QRegion>
#include <QTimer>

#include "WindowChoice.h"
#include "imaging/CursorTable.h"

namespace kestrovia::capture {

namespace {

// Picker and frame share these flags: a borderless top-level tool window that stays on top and
// bypasses the X11 window manager, so the manager neither decorates nor places it.
constexpr Qt::WindowFlags kOverlayFlags = Qt::Window | Qt::FramelessWindowHint |
                                          Qt::WindowStaysOnTopHint | Qt::Tool |
                                          Qt::X11BypassWindowManagerHint;

// The arrow: ten vertices, filled alternately.
const QPolygon& arrowPolygon() {
    // Built once on the first call and reused as the picker's mask.
    static const QPolygon arrow(
        {{1, 0}, {0, 1}, {0, 20}, {1, 21}, {2, 21}, {8, 15}, {14, 15}, {15, 14}, {15, 12}, {3, 0}});
    return arrow;
}

// Waits ms milliseconds while still dispatching events, so pending repaints happen. User input is
// excluded, so no click or key is handled during the wait.
void waitWithEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

// The frame is transparent for input, both as a window flag and as an attribute, and shows without
// activating. Clicks therefore still reach the picker and focus does not move.
TTargetForm::TTargetForm(QColor colour)
    : QWidget(nullptr, kOverlayFlags | Qt::WindowTransparentForInput) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    setPalette(palette);
    setAutoFillBackground(true);
    // Starts as a 2 x 2 square until outline() is first called.
    setGeometry(0, 0, 2, 2);
    setMask(QRegion(0, 0, 2, 2));
}

void TTargetForm::outline(const platform::Rect& r) {
    // Hidden while it is resized and re-masked, so the old outline never shows at the new place.
    hide();
    setGeometry(r.left, r.top, r.width(), r.height());
    const QRegion outer(0, 0, r.width(), r.height());
    // The mask keeps only a 2-pixel ring: the full rectangle XOR its interior inset by 2 on each
    // side. For a 100 x 50 window that is (0,0,100,50) minus (2,2,96,46).
    setMask(outer.xored(QRegion(2, 2, r.width() - 4, r.height() - 4)));
    show();
}

QColor TCaptureForm::frameColour(CaptureMode mode) {
    if (mode == cmWindow) return Qt::red;
    if (mode == cmIcon) return Qt::yellow;
    return QColor(0, 255, 0);  // lime
}

TCaptureForm::TCaptureForm(platform::Platform& platform, CaptureMode mode, bool autoScroll,
                           QWidget* parent)
    : QWidget(parent, kOverlayFlags), platform_(platform), mode_(mode), autoScroll_(autoScroll) {
    // The widget is 115 x 38 with a black background; the arrow mask cuts it down to the arrow's
    // shape.
    setFixedSize(115, 38);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    setMask(QRegion(arrowPolygon(), Qt::OddEvenFill));
    setCursor(imaging::cursorFor(imaging::crCapture));
    // A 1 ms interval polls the pointer as often as the event loop allows.
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &TCaptureForm::Timer1Timer);
}

TCaptureForm::~TCaptureForm() {
    delete frame_;
}

void TCaptureForm::start() {
    // Clearing last_ makes a restarted picker outline the first window it finds again. The picker
    // is placed by the pointer before the frame is created in the mode's colour.
    last_ = selected_ = 0;
    const platform::Point cursor = platform_.pointer->position();
    const platform::Point at = pickerTopLeft(cursor);
    move(at.x, at.y);
    frame_ = new TTargetForm(frameColour(mode_));
    frame_->show();
    show();
    raise();
    // Every click and key comes to the picker while it is open.
    grabMouse();
    grabKeyboard();
    timer_.start();
}

// Blocks in a nested loop. loop_ lets choose() and cancel() quit it, and it is cleared again
// before selected_ is returned.
platform::WindowId TCaptureForm::exec() {
    QEventLoop loop;
    loop_ = &loop;
    start();
    loop.exec();
    loop_ = nullptr;
    return selected_;
}

// On each tick the picker moves to the pointer and chooseWindow names the window at the probe
// point. The outline and cursor change only when that window is non-zero, differs from the last
// one and is not the picker itself.
void TCaptureForm::Timer1Timer() {
    const platform::Point cursor = platform_.pointer->position();
    const platform::Point at = pickerTopLeft(cursor);
    move(at.x, at.y);
    selected_ = chooseWindow(*platform_.windows, probePoint(cursor), mode_);
    // selected_ is assigned before these checks, so it always holds the latest answer even when
    // nothing is redrawn.
    if (!selected_ || selected_ == last_ || selected_ == winId()) return;
    const platform::Rect r = platform_.windows->frameOf(selected_);
    if (r.isEmpty()) return;  // gone: the frame and cursor stay as they were
    frame_->outline(r);
    std::string windowClass = platform_.windows->classOf(selected_);
    // The class name is lowercased byte by byte; the cast to unsigned char keeps tolower defined
    // for bytes above 127.
    for (char& ch : windowClass)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The scroll cursor shows only when auto-scroll is on and the window's class, ignoring case,
    // is "internet explorer_server".
    scrollCursor_ = autoScroll_ && windowClass == "internet explorer_server";
    setCursor(imaging::cursorFor(scrollCursor_ ? imaging::crScroll : imaging::crCapture));
    // last_ is updated only after a full redraw, so a window whose frame came back empty is tried
    // again on the next tick.
    last_ = selected_;
}

void TCaptureForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        choose();
    else
        cancel();
}

void TCaptureForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) cancel();
}

void TCaptureForm::choose() {
    // selected_ keeps the value from the last tick. Picker and frame are hidden and input is
    // released before the wait.
    timer_.stop();
    frame_->hide();
    hide();
    finish();
    // The screen is repainted without our windows before it is grabbed.
    waitWithEvents(100);
    if (loop_) loop_->quit();
}

// Unlike choose(), this clears the result and quits without waiting.
void TCaptureForm::cancel() {
    timer_.stop();
    selected_ = 0;
    frame_->hide();
    hide();
    finish();
    if (loop_) loop_->quit();
}

void TCaptureForm::finish() {
    releaseMouse();
    releaseKeyboard();
}

}  // namespace kestrovia::capture
