/*
 * Draws the tray menu's vertical banner and sets up the notification-area icon. BannerMenu
 * reserves a left margin of kBannerWidth for the strip and paints the strip after the normal menu.
 * TrayIcon owns the QSystemTrayIcon, attaches the given menu and turns a double click into the
 * callback.
 */
#include "TrayIcon.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QSystemTrayIcon>

#include "CommandIcons.h"

namespace kestrovia::app {

BannerMenu::BannerMenu(const QString& banner, QWidget* parent) : QMenu(parent), banner_(banner) {
    // The left contents margin keeps the menu items clear of the banner strip.
    setContentsMargins(kBannerWidth, 0, 0, 0);
}

void BannerMenu::paintEvent(QPaintEvent* event) {
    // The base menu is painted first, so the strip is drawn over its left edge.
    QMenu::paintEvent(event);
    QPainter p(this);
    const QRect strip(0, 0, kBannerWidth, height());
    QLinearGradient gradient(strip.bottomLeft(), strip.topLeft());
    gradient.setColorAt(0, QColor(0x1F, 0x3B, 0x5C));
    gradient.setColorAt(1, QColor(0x3A, 0x6E, 0xA5));
    p.fillRect(strip, gradient);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(19);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(Qt::white);
    // Read from bottom to top, starting at the bottom of the menu.
    p.translate(0, height());
    p.rotate(-90);
    p.drawText(QRect(6, 0, height() - 12, kBannerWidth), Qt::AlignLeft | Qt::AlignVCenter, banner_);
}

TrayIcon::TrayIcon(QMenu* menu, std::function<void()> onDoubleClick, QObject* parent)
    : QObject(parent), icon_(new QSystemTrayIcon(programIcon(), this)) {
    icon_->setContextMenu(menu);
    connect(icon_, &QSystemTrayIcon::activated, this,
            [onDoubleClick = std::move(onDoubleClick)](QSystemTrayIcon::ActivationReason reason) {
                // Other activation reasons, such as a single click, do nothing here.
                if (reason == QSystemTrayIcon::DoubleClick && onDoubleClick) onDoubleClick();
            });
    icon_->show();  // also without a tray host: Qt docks it when one appears
}

}  // namespace kestrovia::app
