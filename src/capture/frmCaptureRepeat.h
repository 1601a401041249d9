#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "SeriesTicker.h"

class QEventLoop;
class QLabel;
class QProgressBar;
class QToolButton;

namespace kestrovia::capture {

// The small always-on-top window of a running series: progress towards the
// next shot, "n / N Page", and a stop button.
class TCaptureRepeatForm final : public QWidget {
    Q_OBJECT
public:
    explicit TCaptureRepeatForm(QWidget* parent = nullptr);
    ~TCaptureRepeatForm() override;

    // Setup: the delay in seconds and the number of shots.
    void Setup(int delaySeconds, int shots);
    // Runs the series: `shoot` is called for every shot; returns when the last
    // shot is taken or the stop button is pressed.
    void exec(const std::function<void()>& shoot);

    void Timer1Timer();
    void stop();
    QProgressBar* progressBar() const { return progress_; }
    QLabel* label() const { return label_; }
    QToolButton* stopButton() const { return stop_; }

private:
    SeriesTicker ticker_{1, 1};
    std::function<void()> shoot_;
    QTimer timer_;
    QProgressBar* progress_;
    QLabel* label_;
    QToolButton* stop_;
    QEventLoop* loop_ = nullptr;
};

}  // namespace kestrovia::capture
