// Global hotkeys on a real X server: grabs on the toolkit's connection, key
// presses sent through XTEST (xdotool), a combination held by another client.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <vector>

#include "platform/x11/X11Hotkeys.h"

using kestrovia::platform::x11::X11Hotkeys;

namespace {

constexpr std::uint16_t csF(int n) {
    return static_cast<std::uint16_t>(0x6000 | (0x6F + n));
}

void send(const QStringList& keys) {
    QProcess::execute("xdotool", QStringList{"key", "--clearmodifiers"} + keys);
}

class X11HotkeysTest : public ::testing::Test {
protected:
    xcb_connection_t* qt = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(qt)).data->root;
    std::vector<std::pair<int, std::uint16_t>> fired;

    bool waitForFired(std::size_t count, int ms = 3000) {
        QElapsedTimer t;
        t.start();
        while (fired.size() < count && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return fired.size() >= count;
    }
};

TEST_F(X11HotkeysTest, GrabbedCombinationsFireWhateverTheLockKeys) {
    X11Hotkeys hotkeys(qt, root);
    hotkeys.setHandler([&](int slot, std::uint16_t code) { fired.emplace_back(slot, code); });
    ASSERT_TRUE(hotkeys.registerHotkey(5, csF(5)));
    ASSERT_TRUE(hotkeys.registerHotkey(6, 0x4000 | 0x8000 | 'C'));
    send({"ctrl+shift+F5"});
    ASSERT_TRUE(waitForFired(1));
    EXPECT_EQ(fired.back(), std::make_pair(5, csF(5)));
    send({"Num_Lock", "ctrl+alt+c", "Num_Lock"});  // NumLock on must not break it
    ASSERT_TRUE(waitForFired(2));
    EXPECT_EQ(fired.back(), std::make_pair(6, static_cast<std::uint16_t>(0x4000 | 0x8000 | 'C')));
    send({"shift+F5"});  // another combination of the same key
    hotkeys.unregisterHotkey(5);
    send({"ctrl+shift+F5"});
    EXPECT_FALSE(waitForFired(3, 600));
}

TEST_F(X11HotkeysTest, CombinationHeldByAnotherClientIsRefusedQuietly) {
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    {
        // The other client takes Ctrl+Shift+F3 first.
        X11Hotkeys holder(other, root);
        ASSERT_TRUE(holder.registerHotkey(3, csF(3)));
        xcb_flush(other);
        X11Hotkeys hotkeys(qt, root);
        EXPECT_FALSE(hotkeys.registerHotkey(3, csF(3)));
        EXPECT_TRUE(hotkeys.registerHotkey(5, csF(5)));          // the others still work
        EXPECT_FALSE(hotkeys.registerHotkey(7, 0));              // none
        EXPECT_FALSE(hotkeys.registerHotkey(8, 0x6000 | 0xFF));  // no such key
    }
    xcb_disconnect(other);
}

}  // namespace
