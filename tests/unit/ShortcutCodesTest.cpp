/*
 * Checks that stored integer shortcut codes and Qt key sequences convert into each other, and that
 * a missing key, an unmappable key, several chords or a Meta modifier give an empty sequence or
 * zero.
 */
#include <gtest/gtest.h>

#include "app/ShortcutCodes.h"

using namespace kestrovia::app;

TEST(ShortcutCodes, StoredCodesBecomeKeySequencesAndBack) {
    struct Case {
        int code;
        const char* sequence;  // portable text
    };
    // Going by these cases, 0x2000 adds Shift, 0x4000 Ctrl and 0x8000 Alt to a key in the low
    // byte; 24688 is 0x6070.
    const Case cases[] = {
        {24688, "Ctrl+Shift+F1"},
        {0x6000 | 0x78, "Ctrl+Shift+F9"},
        {0x4000 | 0x8000 | 'C', "Ctrl+Alt+C"},
        {0x2000 | '7', "Shift+7"},
        {0x2E, "Del"},
        {0x4000 | 0x6B, "Ctrl+Num++"},
        {0x87, "F24"},
        {0xDE, "'"},
    };
    // Each code must come back unchanged after the round trip through a key sequence.
    for (const Case& c : cases) {
        const QKeySequence seq = shortcutToKeySequence(c.code);
        EXPECT_EQ(seq.toString(QKeySequence::PortableText).toStdString(), c.sequence) << c.code;
        EXPECT_EQ(keySequenceToShortcut(seq), c.code) << c.sequence;
    }
}

TEST(ShortcutCodes, NoneAndUnmappableKeysGiveNothing) {
    EXPECT_TRUE(shortcutToKeySequence(0).isEmpty());
    EXPECT_TRUE(shortcutToKeySequence(0x6000).isEmpty());  // modifiers without a key
    EXPECT_TRUE(shortcutToKeySequence(0x6000 | 0xFF).isEmpty());
    EXPECT_EQ(keySequenceToShortcut(QKeySequence()), 0);
    EXPECT_EQ(keySequenceToShortcut(QKeySequence("Ctrl+A, Ctrl+B")), 0);
    EXPECT_EQ(keySequenceToShortcut(QKeySequence("Meta+A")), 0);
}
