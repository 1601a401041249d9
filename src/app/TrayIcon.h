#pragma once

#include <QMenu>
#include <QObject>
#include <functional>

class QSystemTrayIcon;

namespace kestrovia::app {

// A menu with a vertical banner along its left edge showing the product name.
class BannerMenu final : public QMenu {
public:
    explicit BannerMenu(const QString& banner, QWidget* parent = nullptr);
    static constexpr int kBannerWidth = 26;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString banner_;
};

// The icon in the notification area with its menu. A double click asks to show
// the program; the icon comes back when a new tray host appears.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    TrayIcon(QMenu* menu, std::function<void()> onDoubleClick, QObject* parent = nullptr);
    QSystemTrayIcon* icon() const { return icon_; }

private:
    QSystemTrayIcon* icon_;
};

}  // namespace kestrovia::app
