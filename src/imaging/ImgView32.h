#pragma once

#include <QAbstractScrollArea>
#include <QPoint>
#include <functional>

class QPainter;

#include "Raster.h"

namespace kestrovia::imaging {

// A scrollable, zoomable view of one raster: scaled by a single factor with
// nearest-neighbour sampling, top-left origin, no margin, a checkerboard where
// there is no image.
class ImgView32 : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ImgView32(QWidget* parent = nullptr);

    Raster& bitmap() { return bitmap_; }
    const Raster& bitmap() const { return bitmap_; }
    // Call after changing the bitmap's pixels or size.
    void bitmapChanged();

    double scale() const { return scale_; }
    void setScale(double scale);

    // The image's top-left corner in view coordinates.
    QPointF offset() const;
    QPoint viewToImage(QPointF viewPos) const;
    QPointF viewToImageF(QPointF viewPos) const;
    QPointF imageToView(QPointF imagePos) const;

    // Drawn over the image on every paint (the floating selection and its frame).
    std::function<void(QPainter&)> overlay;

signals:
    void imageChanged();  // pixels, size or scale
    void mousePressed(QMouseEvent* event, QPoint imagePos);
    void mouseMoved(QMouseEvent* event, QPoint imagePos);
    void mouseReleased(QMouseEvent* event, QPoint imagePos);
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void updateScrollBars();

    Raster bitmap_;
    double scale_ = 1.0;
};

}  // namespace kestrovia::imaging
