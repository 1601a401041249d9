/*
 * Tests pure helpers with no window: `isEnabled` for every EnableRule against chosen CommandState
 * values, consistency of the command table and the menus that name its commands, the choice of the
 * next free capture title, locale-aware status texts, and the conversion from view to image
 * positions, which truncates toward zero.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <set>
#include <string>

#include "app/CommandTable.h"
#include "capture/DocumentTitle.h"
#include "editor/StatusTexts.h"
#include "imaging/ViewGeometry.h"

using namespace kestrovia;
using app::CommandState;
using app::EnableRule;

TEST(CommandRules, EachRuleAgainstTheStatesThatMatter) {
    CommandState none;
    CommandState doc;
    doc.hasDocument = true;
    doc.activeTab = 0;
    doc.tabCount = 1;
    CommandState busy = doc;
    busy.documentModified = busy.canUndo = busy.canRedo = busy.hasSelection = true;
    busy.clipboardHasImage = true;
    CommandState clipboardOnly = none;  // an image on the clipboard but no document
    clipboardOnly.clipboardHasImage = true;
    CommandState middleTab = doc;
    middleTab.activeTab = 1;
    middleTab.tabCount = 3;
    CommandState lastTab = middleTab;
    lastTab.activeTab = 2;
    CommandState repeat;
    repeat.canRecapture = true;

    // `state` is a reference, which holds because the named states above outlive the loop.
    struct Case {
        EnableRule rule;
        const CommandState& state;
        bool enabled;
    };
    const Case cases[] = {
        {EnableRule::Always, none, true},
        {EnableRule::DocumentActive, none, false},
        {EnableRule::DocumentActive, doc, true},
        {EnableRule::DocumentModified, doc, false},
        {EnableRule::DocumentModified, busy, true},
        {EnableRule::CanUndo, doc, false},
        {EnableRule::CanUndo, busy, true},
        {EnableRule::CanRedo, busy, true},
        {EnableRule::HasSelection, doc, false},
        {EnableRule::HasSelection, busy, true},
        {EnableRule::CanPaste, clipboardOnly, false},
        {EnableRule::CanPaste, doc, false},
        {EnableRule::CanPaste, busy, true},
        {EnableRule::CanRecapture, none, false},
        {EnableRule::CanRecapture, repeat, true},
        {EnableRule::PageLeft, none, false},
        {EnableRule::PageLeft, doc, false},  // first tab
        {EnableRule::PageLeft, middleTab, true},
        {EnableRule::PageRight, none, false},
        {EnableRule::PageRight, doc, false},  // only tab is the last
        {EnableRule::PageRight, middleTab, true},
        {EnableRule::PageRight, lastTab, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::isEnabled(c.rule, c.state), c.enabled) << static_cast<int>(c.rule);
}

TEST(CommandTable, NamesAreUniqueAndMenusNameOnlyKnownCommands) {
    std::set<std::string> names;
    // `insert(...).second` is false on a duplicate, which flags the repeated name.
    for (const auto& c : app::commandTable()) EXPECT_TRUE(names.insert(c.name).second) << c.name;
    auto check = [&](std::span<const char* const> items) {
        for (const char* item : items)
            if (item && std::string(item) != app::kLanguageSubmenu) {
                EXPECT_TRUE(names.count(item)) << item;
            }
    };
    for (const auto& menu : app::mainMenu()) check(menu.items);
    check(app::mainToolbar());
    check(app::captureToolbar());
    check(app::tabContextMenu());
    check(app::trayMenu());
    EXPECT_EQ(app::findCommand("acCaptureDualScreen")->shortcut, 0x6000 | 0x75);
    EXPECT_EQ(app::findCommand("acEditDelete")->shortcut, 0x2E);
}

TEST(CaptureTitles, NextFreeTitleAfterTheOpenDocuments) {
    struct Case {
        QStringList open;
        QString expected;
    };
    const Case cases[] = {
        {{}, "New"},
        {{"*New", "New 2"}, "New 3"},
        {{"New 2", "*New"}, "New 3"},  // the pass starts again after every match
        {{"New.png"}, "New 2"},
        {{"*New.png", "*New 2.bmp"}, "New 3"},
        {{"New 2"}, "New"},
        {{"new", "NEW"}, "New"},  // compared case-sensitively
        {{"New.tar.gz"}, "New"},  // only the last extension goes: "New.tar" stays
        {{"Newer"}, "New"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(capture::chooseCaptureTitle("New", c.open), c.expected)
            << c.open.join('|').toStdString();
}

TEST(StatusTexts, NumbersUseDigitGroupsWithoutDecimals) {
    // The default locale decides the digit grouping, so the test sets it explicitly.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(editor::formatCount(0), "0");
    EXPECT_EQ(editor::formatCount(999), "999");
    EXPECT_EQ(editor::formatCount(1920), "1,920");
    EXPECT_EQ(editor::formatCount(-1234567), "-1,234,567");
    EXPECT_EQ(editor::imageSizeText(3840, 2160), "Image Size (3,840x2,160)");
    EXPECT_EQ(editor::zoomText(1000), "Zoom (1,000%)");
    EXPECT_EQ(editor::positionText(-3, 1200), "Position (X:-3,Y:1,200)");
    EXPECT_EQ(editor::sizeText(0, 15), "Size (W:0,H:15)");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(editor::formatCount(1234567), "1.234.567");
    // Reset to the C locale so later tests are not affected; EXPECT does not abort, so this line
    // always runs.
    QLocale::setDefault(QLocale::c());
}

TEST(ViewGeometry, PositionsTruncateTowardZero) {
    struct Case {
        double pos, offset, scale;
        int expected;
    };
    // The result is (pos - offset) / scale truncated toward zero. For example, (105 - 100) / 0.5 =
    // 10, (99.8 - 100) / 0.25 = -0.8, which becomes 0, and -1.5 / 2 = -0.75, which also becomes 0.
    const Case cases[] = {
        {0.0, 0, 1, 0},      {-0.5, 0, 1, 0},      {-0.99, 0, 1, 0}, {-1.0, 0, 1, -1},
        {10.7, 0, 1, 10},    {3.9, 0, 2, 1},       {-1.5, 0, 2, 0},  {-2.0, 0, 2, -1},
        {105, 100, 0.5, 10}, {99.8, 100, 0.25, 0}, {50, -20, 1, 70},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imaging::viewToImage(c.pos, c.offset, c.scale), c.expected)
            << c.pos << " " << c.offset << " " << c.scale;
}
