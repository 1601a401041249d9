/*
 * Paints a deterministic test desktop into an RGB32 image: a vertical blue gradient, a grainy
 * photo-like block, then several overlapping document windows. Each window has a title bar, a menu
 * row, lines of random lowercase words and a column of coloured swatches. Every random choice
 * comes from one seeded generator, so the same size always yields the same picture.
 */
#include "BusyScreen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

QImage makeBusyScreen(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    // One fixed seed, drawn from in a fixed order, gives the same pixels on each call for the same
    // size.
    QRandomGenerator random(20261215);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(40, 80, 140));
    sky.setColorAt(1, QColor(120, 160, 200));
    p.fillRect(image.rect(), sky);
    // A photo-like area: smooth shapes with grain.
    const QRect photo(width / 2, height / 8, width / 3, height / 3);
    for (int y = photo.top(); y < photo.bottom(); ++y)
        for (int x = photo.left(); x < photo.right(); ++x) {
            // Grain of 0 to 23 is added to each channel, and the masks wrap the result into
            // 0..255.
            const int g = static_cast<int>(random.bounded(24));
            image.setPixel(x, y,
                           qRgb((x * 3 + g) & 0xFF, (y * 2 + g) & 0xFF, ((x + y) / 3 + g) & 0xFF));
        }
    QFont font;
    font.setPixelSize(13);
    p.setFont(font);
    // One window per 400,000 pixels, with at least four: 1920x1080 gives 5 and 3840x2160 gives 20.
    const int windows = std::max(4, width * height / 400000);
    for (int w = 0; w < windows; ++w) {
        const int ww = 300 + static_cast<int>(random.bounded(500));
        const int wh = 200 + static_cast<int>(random.bounded(400));
        // The max with 1 keeps bounded() above zero when a window is larger than the screen; such
        // a window then starts at 0 and runs past the edge.
        const QRect r(static_cast<int>(random.bounded(std::max(1, width - ww))),
                      static_cast<int>(random.bounded(std::max(1, height - wh))), ww, wh);
        p.fillRect(r, QColor(245, 245, 242));
        p.fillRect(QRect(r.topLeft(), QSize(ww, 24)), QColor(60, 90, 130));
        p.setPen(Qt::white);
        p.drawText(r.adjusted(8, 4, 0, 0), QStringLiteral("Window %1 - Document").arg(w));
        p.fillRect(QRect(r.left(), r.top() + 24, ww, 20), QColor(230, 230, 225));
        p.setPen(Qt::black);
        p.drawText(r.adjusted(8, 26, 0, 0), QStringLiteral("File   Edit   View   Tools   Help"));
        // Text lines begin 56 pixels below the window's top and step 16 pixels, stopping before
        // the window's bottom; every seventh line is blue.
        for (int line = 0; line * 16 + 56 < wh; ++line) {
            QString text;
            const int words = 3 + static_cast<int>(random.bounded(10));
            for (int i = 0; i < words; ++i)
                text += QString(2 + static_cast<int>(random.bounded(8)),
                                QChar('a' + static_cast<int>(random.bounded(26)))) +
                        ' ';
            p.setPen(line % 7 == 0 ? QColor(20, 60, 160) : QColor(30, 30, 30));
            p.drawText(r.left() + 10, r.top() + 60 + line * 16, text);
        }
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRect(r.right() - 30, r.top() + 50 + i * 30, 20, 20),
                       QColor::fromHsv(static_cast<int>(random.bounded(360)), 160, 200));
    }
    return image;
}
