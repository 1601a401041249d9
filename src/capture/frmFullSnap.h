#pragma once

#include <QWidget>

#include "CaptureMode.h"
#include "SelectionGeometry.h"
#include "imaging/Raster.h"
#include "platform/Platform.h"

class QLabel;
class QEventLoop;

namespace kestrovia::capture {

class ZoomView;

// The frozen-desktop overlay: the whole virtual desktop, frozen, over
// everything. In region mode (cmRegion) the user drags a rectangle with the
// magnifier's help; in rectangle mode (cmRect) a rectangle of fixed size
// follows the mouse and a click places it. Overlay coordinates are
// desktop-image coordinates.
class TFullSnapForm final : public QWidget {
    Q_OBJECT
public:
    // Grabs the desktop at once; `fixedSize` is the rectangle of rectangle mode.
    TFullSnapForm(platform::Platform& platform, CaptureMode mode, QSize fixedSize = {},
                  QWidget* parent = nullptr);
    ~TFullSnapForm() override;

    // Shows the overlay and waits; true when a non-empty rectangle was confirmed.
    bool exec();
    // Shows it without waiting (tests drive it by events).
    void start();

    const Rect& SelectRect() const { return selectRect_; }
    int SelectWidth() const { return selectWidth_; }
    int SelectHeight() const { return selectHeight_; }
    imaging::Raster& frozen() { return frozen_; }
    bool confirmed() const { return confirmed_; }
    QWidget* zoomPanel() const { return zoomPanel_; }
    QString positionText() const;
    QString sizeText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void xorSelection();
    void ShowPosition(Point p);
    void ShowSelection();
    void PlaceZoomPanel();
    void finish(bool confirmed);

    platform::Platform& platform_;
    const CaptureMode mode_;
    std::vector<platform::Monitor> monitors_;
    Point origin_;  // the overlay's top-left corner on the screen
    imaging::Raster frozen_;
    Rect selectRect_;
    int selectWidth_ = 0, selectHeight_ = 0;
    bool dragging_ = false;
    bool confirmed_ = false;
    ZoomPlacement zoom_;
    QWidget* zoomPanel_ = nullptr;
    ZoomView* zoomView_ = nullptr;
    QLabel* lblPos_ = nullptr;
    QLabel* lblSize_ = nullptr;
    QEventLoop* loop_ = nullptr;
};

}  // namespace kestrovia::capture
