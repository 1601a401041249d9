// The interactive capture modes on a real X server with openbox, driven by
// xdotool, delivering into a folder; results compared with independent grabs.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "DesktopSession.h"
#include "X11TestSupport.h"

using e2e::DesktopSession;
using e2e::waitFor;
using e2e::xdotool;

namespace {

// Outer rectangle in root coordinates with the border included, the same measure as
// X11Windows::frameOf.
struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// Origin minus border, size plus both borders; a field xwininfo does not print reads as -1.
Geometry geometryOf(const QString& window) {
    const QString info = QString::fromLocal8Bit(e2e::run("xwininfo", {"-id", window}));
    auto field = [&](const char* name) {
        const auto m = QRegularExpression(QString(name) + ":\\s+(-?\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const int border = field("Border width");
    return {field("Absolute upper-left X") - border, field("Absolute upper-left Y") - border,
            field("Width") + 2 * border, field("Height") + 2 * border};
}

// An empty string when xwininfo prints no parent line, which ends the climb in the first test.
QString parentOf(const QString& window) {
    const QString tree = QString::fromLocal8Bit(e2e::run("xwininfo", {"-tree", "-id", window}));
    const auto m = QRegularExpression("Parent window id: (0x[0-9a-f]+)").match(tree);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString rootId() {
    const QString tree = QString::fromLocal8Bit(e2e::run("xwininfo", {"-root"}));
    const auto m = QRegularExpression("Window id: (0x[0-9a-f]+)").match(tree);
    return m.captured(1);
}

// Compares RGB only, ignoring the top byte; a size mismatch returns -1 so an expectation of 0
// fails.
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return differing;
}

// Waits until a top-level window of exactly this size is viewable (the picker,
// the overlay): the program has reached that step.
bool waitForWindowOfSize(DesktopSession& desktop, int width, int height) {
    return waitFor([&] {
        for (const QString& w : desktop.viewableTopLevels()) {
            const Geometry g = geometryOf(w);
            if (g.width == width && g.height == height) return true;
        }
        return false;
    });
}

class CaptureModes : public ::testing::Test {
protected:
    QTemporaryDir out;
    e2e::X11Display display;
    std::unique_ptr<DesktopSession> desktop;

    // A known root pattern gives the grabs distinct content, and the settings send captures as
    // files into the temporary folder.
    void SetUp() override {
        display.paintRootPattern(1280, 900);
        desktop = std::make_unique<DesktopSession>();
        desktop->startProgram(
            QString("OutputType=2\nSaveImageType=3\nisAfterVisible=FALSE\nOutputFolder=%1\n")
                .arg(out.path()));
    }

    // Waits up to 15 s for Capture_n.png, then 100 ms more so the file is complete before it is
    // read; RGB32 puts both images in one format for comparison.
    QImage waitForCapture(int n) {
        const QString file = out.filePath(QString("Capture_%1.png").arg(n));
        EXPECT_TRUE(waitFor([&] { return QFile::exists(file); }, 15000)) << file.toStdString();
        QThread::msleep(100);
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    // --clearmodifiers keeps held modifiers from mixing into the combination.
    static void key(const char* combination) { xdotool({"key", "--clearmodifiers", combination}); }
    static void moveTo(int x, int y) {
        xdotool({"mousemove", QString::number(x), QString::number(y)});
    }
};

// The expected capture is the window-manager frame around the client, found by climbing to the
// root's child.
TEST_F(CaptureModes, SelectedWindowIsExactlyThatWindowWithItsFrame) {
    const QString other = desktop->startOtherClient();  // an xmessage at (20, 20)
    const QString root = rootId();
    QString frame = other;
    while (parentOf(frame) != root && !parentOf(frame).isEmpty()) frame = parentOf(frame);
    ASSERT_NE(frame, other) << "the window manager did not frame the window";
    const Geometry g = geometryOf(frame);
    ASSERT_GT(g.width, 20);

    moveTo(g.x + g.width / 2 + 6,
           g.y + g.height / 2 + 10);  // the probe sits 6, 10 up-left of the pointer
    key("ctrl+shift+F2");
    ASSERT_TRUE(waitForWindowOfSize(*desktop, 115, 38)) << "the picker did not open";
    // A second, one-pixel move gives the picker motion to follow before the click.
    moveTo(g.x + g.width / 2 + 7, g.y + g.height / 2 + 11);
    QThread::msleep(200);  // the picker follows and outlines the window
    xdotool({"click", "1"});

    const QImage captured = waitForCapture(1);
    // Grabbed independently after the capture, from the same unchanged screen.
    const QImage expected = display.grab(g.x, g.y, g.width, g.height);
    ASSERT_EQ(captured.size(), expected.size());
    EXPECT_EQ(differingPixels(captured, expected), 0);
}

// Dragging from (300,250) to (520,410) spans 220x160; the intermediate move turns the press into a
// drag.
TEST_F(CaptureModes, SelectedRegionIsExactlyTheDraggedRectangle) {
    key("ctrl+shift+F3");
    ASSERT_TRUE(waitForWindowOfSize(*desktop, 1280, 900)) << "the overlay did not open";
    moveTo(300, 250);
    xdotool({"mousedown", "1"});
    moveTo(400, 300);
    moveTo(520, 410);
    xdotool({"mouseup", "1"});
    const QImage captured = waitForCapture(1);
    const QImage expected = display.grab(300, 250, 220, 160);
    ASSERT_EQ(captured.size(), QSize(220, 160));
    EXPECT_EQ(differingPixels(captured, expected), 0);
}

// The drag from (400,300) to (500,380) spans 100x80, the size both shots must have.
TEST_F(CaptureModes, TwoShotSeriesWritesTwoFiles) {
    key("ctrl+shift+F7");
    ASSERT_TRUE(waitForWindowOfSize(*desktop, 1280, 900)) << "the overlay did not open";
    moveTo(400, 300);
    xdotool({"mousedown", "1"});
    moveTo(450, 350);
    moveTo(500, 380);
    xdotool({"mouseup", "1"});
    QString dialog;
    ASSERT_TRUE(waitFor([&] {
        dialog = xdotool({"search", "--onlyvisible", "--name", "^Capture Continuity$"})
                     .split('\n')
                     .value(0);
        return !dialog.isEmpty();
    })) << "the series dialog did not open";
    // The keys below must reach the dialog, not whichever window has focus.
    xdotool({"windowactivate", "--sync", dialog});
    // Delay 1 s, 2 shots.
    xdotool({"key", "--clearmodifiers", "ctrl+a", "1", "Tab", "ctrl+a", "2", "Return"});
    const QImage first = waitForCapture(1);
    const QImage second = waitForCapture(2);
    EXPECT_EQ(first.size(), QSize(100, 80));
    EXPECT_EQ(second.size(), QSize(100, 80));
    EXPECT_EQ(differingPixels(first, display.grab(400, 300, 100, 80)), 0);
    // Longer than the 1 s delay, so a third shot would have been written by now.
    QThread::msleep(1500);
    EXPECT_FALSE(QFile::exists(out.filePath("Capture_3.png")));
}

}  // namespace
