#pragma once

#include <QTimer>
#include <QWidget>

#include "CaptureMode.h"
#include "platform/Platform.h"

class QEventLoop;

namespace kestrovia::capture {

// The thin frame that outlines the window under the picker. It lets input through.
class TTargetForm final : public QWidget {
public:
    explicit TTargetForm(QColor colour);
    // Outlines a rectangle (screen coordinates) with a 2-pixel frame.
    void outline(const platform::Rect& r);
};

// The picker: a black arrow that follows the mouse, finds the window under it
// and returns the one clicked.
class TCaptureForm final : public QWidget {
    Q_OBJECT
public:
    TCaptureForm(platform::Platform& platform, CaptureMode mode, bool autoScroll,
                 QWidget* parent = nullptr);
    ~TCaptureForm() override;

    // Shows the picker and waits; the window clicked, 0 when cancelled.
    platform::WindowId exec();
    // Shows it without waiting (tests drive it by events and ticks).
    void start();
    void Timer1Timer();

    platform::WindowId SelectedWindow() const { return selected_; }
    TTargetForm* frame() const { return frame_; }
    bool isScrollCursor() const { return scrollCursor_; }

    // Frame colour by mode: red for a window, yellow for icons, lime otherwise.
    static QColor frameColour(CaptureMode mode);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void choose();
    void cancel();
    void finish();

    platform::Platform& platform_;
    const CaptureMode mode_;
    const bool autoScroll_;
    QTimer timer_;
    TTargetForm* frame_ = nullptr;
    platform::WindowId selected_ = 0;
    platform::WindowId last_ = 0;
    bool scrollCursor_ = false;
    QEventLoop* loop_ = nullptr;
};

}  // namespace kestrovia::capture
