// Copy and Paste through the real X clipboard: the image and the alpha block
// are offered to other programs, and a paste in a second document brings back
// the same pixels and alpha.
#include <gtest/gtest.h>

#include <QImage>
#include <QThread>

#include "DesktopSession.h"
#include "X11TestSupport.h"

using e2e::DesktopSession;
using e2e::waitFor;
using e2e::xdotool;

namespace {

const char* const kAlphaTarget = "G32 Bitmap32 Alpha Channel";

QByteArray clipboard(const char* target) {
    return e2e::run("xclip", {"-selection", "clipboard", "-t", target, "-o"});
}

void keys(DesktopSession& desktop, const QStringList& combos) {
    xdotool({"windowactivate", "--sync", desktop.mainWindow()});
    for (const QString& combo : combos) {
        QThread::msleep(300);  // the enabling rules follow within a tenth of a second
        xdotool({"key", "--clearmodifiers", combo});
    }
}

TEST(Clipboard, CopyOffersImageAndAlphaAndPasteRestoresThem) {
    e2e::X11Display display;
    display.paintRootPattern(1280, 900);
    DesktopSession desktop;
    desktop.startProgram("isBeforeHide=FALSE\n");
    keys(desktop, {"ctrl+shift+F5"});
    ASSERT_TRUE(waitFor([&] { return desktop.mainWindowTitle().contains("[*New]"); }));
    keys(desktop, {"ctrl+a", "ctrl+c"});
    QByteArray targets;
    ASSERT_TRUE(waitFor([&] { return (targets = clipboard("TARGETS")).contains(kAlphaTarget); }))
        << targets.toStdString();
    EXPECT_TRUE(targets.contains("image/png"));
    const QImage copied = QImage::fromData(clipboard("image/png"), "PNG");
    const QByteArray alpha = clipboard(kAlphaTarget);
    ASSERT_FALSE(copied.isNull());
    const auto* p = reinterpret_cast<const unsigned char*>(alpha.constData());
    ASSERT_GE(alpha.size(), 4);
    EXPECT_EQ(static_cast<qint64>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24),
              static_cast<qint64>(copied.width()) * copied.height());
    EXPECT_EQ(alpha.size(), 4 + copied.width() * copied.height());

    // A second document: paste, then copy the pasted selection again.
    keys(desktop, {"ctrl+shift+F5"});
    ASSERT_TRUE(waitFor([&] { return desktop.mainWindowTitle().contains("[*New 2]"); }));
    keys(desktop, {"ctrl+v"});
    QThread::msleep(300);
    // Another program takes the clipboard, so only a real second copy brings the picture back.
    e2e::run("bash", {"-c", "echo other | xclip -selection clipboard"});
    ASSERT_FALSE(clipboard("TARGETS").contains(kAlphaTarget));
    keys(desktop, {"ctrl+c"});
    ASSERT_TRUE(waitFor([&] { return clipboard("TARGETS").contains(kAlphaTarget); }));
    const QImage again = QImage::fromData(clipboard("image/png"), "PNG");
    EXPECT_EQ(again.convertToFormat(QImage::Format_RGB32),
              copied.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(clipboard(kAlphaTarget), alpha);
}

}  // namespace
