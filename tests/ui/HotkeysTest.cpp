/*
 * Checks how the main window registers global hotkeys with the scripted desktop and how pressing
 * them runs commands. The fake desktop records registrations as a map from slot number to encoded
 * combination, and pressHotkey reports whether a registered combination was hit. Registration
 * happens during makeForm's first activation; RegisterHotKeys and UnregisterHotKeys redo or drop
 * it, and while suspended a press runs nothing.
 */
#include "MainFormFixture.h"
#include "app/HotkeySlots.h"

using namespace kestrovia;

namespace {

// Builds the encoded combinations the tests expect. For example, csF(5) = 0x6000 | 0x74 = 0x6074,
// the same value saved for acCaptureScreen's shortcut in the main form tests.
constexpr std::uint16_t csF(int n) {
    return static_cast<std::uint16_t>(0x6000 | (0x6F + n));
}

class Hotkeys : public MainFormFixture {};

TEST_F(Hotkeys, NineSlotsTakenAtTheFirstActivation) {
    auto form = makeForm();
    // Nine slots receive combinations. csF(6), csF(8) and csF(10) are skipped, so slots 6 to 9
    // take csF(7), csF(9), csF(11) and csF(12).
    const std::map<int, std::uint16_t> expected{{1, csF(1)}, {2, csF(2)},  {3, csF(3)},
                                                {4, csF(4)}, {5, csF(5)},  {6, csF(7)},
                                                {7, csF(9)}, {8, csF(11)}, {9, csF(12)}};
    EXPECT_EQ(desktop->hotkeys, expected);
    // Unregistering removes every slot from the desktop's map.
    form->hotkeys().UnregisterHotKeys();
    EXPECT_TRUE(desktop->hotkeys.empty());
}

TEST_F(Hotkeys, AHotkeyRunsItsCommandFromAnywhere) {
    auto form = makeForm("OutputType=1\n");
    // Slot 5's combination runs the screen capture, and its image lands on the clipboard because
    // OutputType=1.
    EXPECT_TRUE(desktop->pressHotkey(csF(5)));
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_FALSE(desktop->pressHotkey(csF(6)));  // Dual Monitor has no slot
}

TEST_F(Hotkeys, DroppedWhileTheOptionsDialogExists) {
    auto form = makeForm("OutputType=1\n");
    // While suspended, a press reaches the desktop but no capture runs; resuming restores normal
    // handling.
    form->hotkeys().setSuspended(true);
    desktop->pressHotkey(csF(5));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    form->hotkeys().setSuspended(false);
    desktop->pressHotkey(csF(5));
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(Hotkeys, ACombinationThatNoLongerMatchesTheCommandIsIgnored) {
    auto form = makeForm("OutputType=1\n");
    form->action("acCaptureScreen")->setShortcut(QKeySequence("Ctrl+Alt+P"));
    // The desktop still holds slot 5 under csF(5), but the press is ignored because the command's
    // shortcut no longer matches it.
    desktop->pressHotkey(csF(5));  // still grabbed under the old combination
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    form->hotkeys().RegisterHotKeys();  // as after the Options dialog
    // Re-registering puts the new shortcut's encoding, 0x4000 | 0x8000 | 'P', into slot 5.
    EXPECT_EQ(desktop->hotkeys.at(5), 0x4000 | 0x8000 | 'P');
    desktop->pressHotkey(0x4000 | 0x8000 | 'P');
    EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());
}

TEST_F(Hotkeys, CombinationsHeldElsewhereOrEmptyNeverFire) {
    // Marked before the form exists, so registering csF(3) in slot 3 fails during the first
    // activation.
    desktop->heldElsewhere.insert(csF(3));
    auto form = makeForm(QString("acCaptureControl_ShortCut=0\n"));
    // A stored shortcut of 0 leaves acCaptureControl's slot 1 unregistered.
    EXPECT_EQ(desktop->hotkeys.count(1), 0u);  // shortcut none
    EXPECT_EQ(desktop->hotkeys.count(3), 0u);  // another program has it
    EXPECT_EQ(desktop->hotkeys.count(5), 1u);  // the others are not affected
}

TEST_F(Hotkeys, HideAndShowHotkeysFollowShowAfterCapture) {
    auto form = makeForm("isAfterVisible=FALSE\n");
    // Slot 9's combination hides the form. Slot 8's combination shows it only while isAfterVisible
    // is on, and the setting is read when the key is pressed, not at startup.
    desktop->pressHotkey(csF(12));
    EXPECT_FALSE(form->isVisible());
    desktop->pressHotkey(csF(11));
    EXPECT_FALSE(form->isVisible());
    form->settings().write("isAfterVisible", true);
    desktop->pressHotkey(csF(11));
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
