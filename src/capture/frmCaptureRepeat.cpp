/*
 * Implements the series progress window. Setup() resets a SeriesTicker and the bar; exec() shows
 * the window and runs a local event loop while a 100 ms timer asks the ticker for steps. On each
 * shooting step the callback runs and the bar starts again from 0. After the last shot, or a click
 * on the stop button, stop() hides the window and quits the loop.
 */
#include "frmCaptureRepeat.h"

#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QToolButton>

namespace kestrovia::capture {

namespace {
// Draws the stop button's icon: a rounded square on a transparent 16 x 16 pixmap.
QIcon stopPicture() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xC0, 0x39, 0x2B));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 12, 12), 2, 2);
    return QIcon(pixmap);
}
}  // namespace

TCaptureRepeatForm::TCaptureRepeatForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool |
                          Qt::X11BypassWindowManagerHint),
      progress_(new QProgressBar(this)),
      label_(new QLabel(QStringLiteral("0 / 0 Page"), this)),
      stop_(new QToolButton(this)) {
    setFixedSize(200, 28);
    setAttribute(Qt::WA_ShowWithoutActivating);
    stop_->setObjectName(QStringLiteral("SpeedButton1"));
    stop_->setIcon(stopPicture());
    stop_->setAutoRaise(true);
    // Children are placed by absolute geometry inside the fixed 200 x 28 window: button, then bar,
    // then label.
    stop_->setGeometry(3, 2, 22, 21);
    progress_->setGeometry(27, 5, 100, 16);
    progress_->setTextVisible(false);
    label_->setGeometry(131, 8, 64, 13);
    label_->setStyleSheet(QStringLiteral("font-size: 10px;"));
    connect(stop_, &QToolButton::clicked, this, &TCaptureRepeatForm::stop);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &TCaptureRepeatForm::Timer1Timer);
}

TCaptureRepeatForm::~TCaptureRepeatForm() = default;

// Call this before exec(). It resets the ticker, ranges the bar from 0 to the ticker's maximum,
// and moves the window to position (0, 0).
void TCaptureRepeatForm::Setup(int delaySeconds, int shots) {
    move(0, 0);
    ticker_ = SeriesTicker(delaySeconds, shots);
    progress_->setRange(0, ticker_.progressMaximum());
    progress_->setValue(0);
    label_->setText(ticker_.label());
}

void TCaptureRepeatForm::exec(const std::function<void()>& shoot) {
    // The callback is stored in shoot_, so Timer1Timer can call it for as long as the loop runs.
    shoot_ = shoot;
    QEventLoop loop;
    loop_ = &loop;
    show();
    raise();
    timer_.start();
    loop.exec();
    loop_ = nullptr;
}

void TCaptureRepeatForm::Timer1Timer() {
    const SeriesTicker::Step step = ticker_.tick();
    // On a shot the bar is shown full before the callback runs and is reset to 0 after it.
    progress_->setValue(step.shoot ? progress_->maximum() : ticker_.progress());
    if (!step.shoot) return;
    label_->setText(ticker_.label());
    // An empty callback is skipped, but the label still advances.
    if (shoot_) shoot_();
    progress_->setValue(0);
    if (step.last) stop();
}

// Also the stop button's slot. Outside exec() loop_ is null, so the call then only stops the timer
// and hides the window.
void TCaptureRepeatForm::stop() {
    timer_.stop();
    hide();
    if (loop_) loop_->quit();
}

}  // namespace kestrovia::capture
