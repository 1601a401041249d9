// The program in a desktop session (openbox, trayer): global hotkeys from other
// programs, window-only shortcuts, hiding and showing, and the tray icon.
#include <gtest/gtest.h>

#include <QThread>

#include "DesktopSession.h"
#include "X11TestSupport.h"

using e2e::DesktopSession;
using e2e::waitFor;
using e2e::xdotool;

namespace {

// With --sync, xdotool waits until the window is really active, so the next key press reaches it.
void activate(const QString& window) {
    xdotool({"windowactivate", "--sync", window});
}
// --clearmodifiers releases any modifiers that are held first, so only the named combination is
// pressed.
void key(const char* combination) {
    xdotool({"key", "--clearmodifiers", combination});
}

// The combination is sent while another client holds the focus, so it can only reach the program
// through a global grab; "[*New]" in the title shows that a document was opened.
TEST(Shell, GlobalHotkeyFromAnotherProgramOpensADocument) {
    DesktopSession desktop;
    desktop.startProgram({});
    const QString other = desktop.startOtherClient();
    activate(other);
    // Confirms the other client is really active before the key is sent, otherwise the test would
    // not show that the hotkey is global; the ids are compared as numbers.
    ASSERT_EQ(xdotool({"getactivewindow"}).toULongLong(), other.toULongLong());
    key("ctrl+shift+F5");
    EXPECT_TRUE(waitFor([&] { return desktop.mainWindowTitle().contains("[*New]"); }))
        << desktop.mainWindowTitle().toStdString();
}

TEST(Shell, DualMonitorShortcutActsOnlyInTheMainWindow) {
    DesktopSession desktop;
    desktop.startProgram({});
    const QString other = desktop.startOtherClient();
    activate(other);
    key("ctrl+shift+F6");
    // A fixed pause rather than waitFor, because the check is for something that must not happen;
    // it gives a wrongly acting shortcut time to change the title.
    QThread::msleep(1200);
    EXPECT_FALSE(desktop.mainWindowTitle().contains("New"))
        << "Ctrl+Shift+F6 acted from another program";
    // Once the main window has the focus, the same combination must open a document.
    activate(desktop.mainWindow());
    key("ctrl+shift+F6");
    EXPECT_TRUE(waitFor([&] { return desktop.mainWindowTitle().contains("[*New]"); }));
}

TEST(Shell, ShowHotkeyLeavesAHiddenProgramHiddenWhenShowAfterCaptureIsOff) {
    DesktopSession desktop;
    desktop.startProgram("isAfterVisible=FALSE\n");
    key("ctrl+shift+F12");  // Hide, from anywhere
    ASSERT_TRUE(waitFor([&] { return !desktop.isMainWindowMapped(); }));
    // With isAfterVisible=FALSE in the settings, this combination must leave the window unmapped;
    // the 800 ms pause gives it time to map the window wrongly.
    key("ctrl+shift+F11");
    QThread::msleep(800);
    EXPECT_FALSE(desktop.isMainWindowMapped());
    // A double click on the tray icon always brings it back.
    const QString icon = desktop.trayIconWindow();
    ASSERT_FALSE(icon.isEmpty()) << "no icon in the tray";
    // Two left clicks 60 ms apart at (10, 10) inside the icon window make the double click.
    xdotool({"mousemove", "--window", icon, "10", "10", "click", "--repeat", "2", "--delay", "60",
             "1"});
    EXPECT_TRUE(waitFor([&] { return desktop.isMainWindowMapped(); }));
}

TEST(Shell, TrayMenuOpensOnRightClickAndRunsItsItems) {
    DesktopSession desktop;
    desktop.startProgram({});
    const QString icon = desktop.trayIconWindow();
    ASSERT_FALSE(icon.isEmpty()) << "no icon in the tray";
    // The windows already viewable are remembered, so the menu can be found as the one new
    // viewable top-level window after the right click.
    const QStringList before = desktop.viewableTopLevels();
    xdotool({"mousemove", "--window", icon, "10", "10", "click", "3"});
    QString menu;
    ASSERT_TRUE(waitFor([&] {
        for (const QString& w : desktop.viewableTopLevels())
            if (!before.contains(w)) menu = w;
        return !menu.isEmpty();
    })) << "no menu opened";
    // The fifth item is Full Screen.
    for (int i = 0; i < 5; ++i) key("Down");
    // Return runs the item that five Down presses reach; a new document in the title shows that
    // the capture ran.
    key("Return");
    EXPECT_TRUE(waitFor([&] { return desktop.mainWindowTitle().contains("[*New]"); }))
        << desktop.mainWindowTitle().toStdString();
}

TEST(Shell, TrayIconComesBackWhenTheTrayHostRestarts) {
    DesktopSession desktop;
    desktop.startProgram({});
    // Waits for the first docking, so that what gets checked is the restart, not the program's
    // start-up.
    ASSERT_TRUE(waitFor([&] { return !desktop.trayIconWindow().isEmpty(); }));
    desktop.stopTrayHost();
    // The new tray host has to get the icon again without the program being restarted.
    desktop.startTrayHost();
    EXPECT_TRUE(waitFor([&] { return !desktop.trayIconWindow().isEmpty(); }))
        << "the icon did not dock in the new tray";
}

}  // namespace
