// The real program on a real X server (two monitors, the primary one not at the
// origin): Ctrl+Shift+F5 in the main window puts exactly the primary monitor
// on the clipboard.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "DesktopSession.h"
#include "X11TestSupport.h"

namespace {

struct MonitorRect {
    int x, y, w, h;
};

// The primary monitor as xrandr reports it (independent of the program).
MonitorRect primaryMonitor() {
    const QString text = QString::fromLocal8Bit(e2e::run("xrandr", {"--listmonitors"}));
    for (const QString& line : text.split('\n')) {
        if (!line.contains('*')) continue;
        // " 0: *RIGHT 1920/508x1080/286+1280+0 ..."
        const QString geometry = line.section(' ', 2, 2, QString::SectionSkipEmpty);
        const QStringList parts = geometry.split(QRegularExpression("[x+/]"));
        if (parts.size() != 6) break;
        return {parts[4].toInt(), parts[5].toInt(), parts[0].toInt(), parts[2].toInt()};
    }
    return {0, 0, 0, 0};
}

QByteArray clipboardPng() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 15000) {
        const QByteArray targets =
            e2e::run("xclip", {"-selection", "clipboard", "-t", "TARGETS", "-o"});
        if (targets.contains("image/png"))
            return e2e::run("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
        QThread::msleep(100);
    }
    return {};
}

TEST(EndToEnd, FullScreenShortcutPutsThePrimaryMonitorOnTheClipboard) {
    const MonitorRect primary = primaryMonitor();
    ASSERT_GT(primary.w, 0) << "no primary monitor configured";
    ASSERT_FALSE(primary.x == 0 && primary.y == 0)
        << "the primary monitor must not be at the origin";

    e2e::X11Display display;
    display.paintRootPattern(3200, 1280);

    // No window manager: nothing but the program and the root window.
    e2e::DesktopSession desktop(false);
    // Left hidden after the capture, so the screen stays as it was captured.
    desktop.startProgram("OutputType=1\nisAfterVisible=FALSE\n");
    e2e::run("xdotool", {"windowfocus", "--sync", desktop.mainWindow()});
    e2e::run("xdotool", {"key", "--clearmodifiers", "ctrl+shift+F5"});

    const QByteArray png = clipboardPng();
    ASSERT_FALSE(png.isEmpty()) << "no image arrived on the clipboard";
    const QImage captured = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    const QImage expected = display.grab(primary.x, primary.y, primary.w, primary.h);
    ASSERT_EQ(captured.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += (captured.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << "pixels differ from an independent grab of the primary monitor";
}

}  // namespace
