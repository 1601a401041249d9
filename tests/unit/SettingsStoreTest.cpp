/*
 * Tests SettingsStore, which keeps named settings in memory starting from a table of defaults and
 * moves them to and from a backend: an INI file from makeIniBackend, or the per-user native
 * QSettings store when none is given. restoreAll reads the backend, takes only values that parse
 * as the default's type and names the others in warnings(); saveAll first runs the hook from
 * setBeforeSave, then writes the values back and raises SettingsError when the backend cannot be
 * written. Window placement is kept apart, read and written through its own keys such as
 * Placement_Left.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

#include "app/SettingsStore.h"

using namespace kestrovia::app;

namespace {

// Uses EXPECT, not ASSERT, so an unreadable file gives empty text and the calling test goes on.
QString readFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    // Truncate makes each call replace the file completely, as the table-driven test needs.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

class SettingsStoreTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Only a path: no test creates the file except through a save or writeFile.
    QString ini() const { return dir.filePath("Kestrovia.ini"); }
};

TEST_F(SettingsStoreTest, StartsWithTheDefaultsOfTheTable) {
    // Without restoreAll every value comes from the defaults table.
    SettingsStore store(makeIniBackend(ini()));
    EXPECT_TRUE(store.boolValue("isBeforeHide"));
    EXPECT_TRUE(store.boolValue("isAfterVisible"));
    EXPECT_EQ(store.intValue("CaptureDelay"), 500);
    EXPECT_EQ(store.intValue("ScrollDelay"), 100);
    EXPECT_EQ(store.intValue("SaveImageType"), 2);
    EXPECT_EQ(store.intValue("JPEGQulity"), 1);
    EXPECT_EQ(store.intValue("NewCaptureColor"), 16777215);
    EXPECT_EQ(store.intValue("HistoryColor5"), 0);
    EXPECT_EQ(store.intValue("CaptureRectHeight"), 240);
    EXPECT_EQ(store.textValue("Language"), QString());
    EXPECT_EQ(store.intValue("OutputType"), 0);
    EXPECT_EQ(store.intValue("acCaptureControl_ShortCut"), 24688);  // Ctrl+Shift+F1
    EXPECT_EQ(store.intValue("acCaptureRecapture_ShortCut"), 0x6000 | 0x78);
    EXPECT_TRUE(store.boolValue("acCaptureAutoScroll_Checked"));
    // A key missing from the table reads as a null value.
    EXPECT_TRUE(store.read("NoSuchKey").isNull());
    // No placement is stored until one is set or restored.
    EXPECT_FALSE(store.placement().isStored());
}

TEST_F(SettingsStoreTest, MissingFileKeepsDefaultsAndIsNeverCreatedByRestore) {
    SettingsStore store(makeIniBackend(ini()));
    // Restoring from a missing file keeps the defaults and does not create the file.
    store.restoreAll();
    EXPECT_EQ(store.intValue("CaptureDelay"), 500);
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(SettingsStoreTest, IniRoundTripKeepsEveryValueTypeAndNamesPropertiesWithUnderscore) {
    {
        SettingsStore store(makeIniBackend(ini()));
        store.write("isSound", false);
        store.write("CaptureDelay", 750);
        // The comma and the space must come back as part of one text.
        store.write("OutputFolder", "/home/user/shots, old");
        store.write("acCaptureRegion_ShortCut", 0x4000 | 'R');
        store.write("OutputType", 5);  // out of range values are kept as they are
        // A key missing from the table is still saved; it comes back as text, "42".
        store.write("MyOwnKey", 42);
        store.setPlacement(QRect(10, 20, 912, 762));
        store.saveAll();
        // True after a save even though nothing was restored first.
        EXPECT_TRUE(store.hasSavedSinceRestore());
    }
    const QString text = readFile(ini());
    EXPECT_TRUE(text.contains("[Kestrovia]"));
    // Booleans are written as upper-case TRUE and FALSE, and untouched defaults are written as
    // well.
    EXPECT_TRUE(text.contains("isSound=FALSE"));
    EXPECT_TRUE(text.contains("isBeforeHide=TRUE"));
    EXPECT_TRUE(text.contains(QString("acCaptureRegion_ShortCut=%1").arg(0x4000 | 'R')));

    SettingsStore again(makeIniBackend(ini()));
    again.restoreAll();
    EXPECT_FALSE(again.boolValue("isSound"));
    // A restored value takes the type of its default, not the text type of the file.
    EXPECT_EQ(again.read("isSound").userType(), QMetaType::Bool);
    EXPECT_EQ(again.intValue("CaptureDelay"), 750);
    EXPECT_EQ(again.read("CaptureDelay").userType(), QMetaType::Int);
    EXPECT_EQ(again.textValue("OutputFolder"), "/home/user/shots, old");
    EXPECT_EQ(again.intValue("acCaptureRegion_ShortCut"), 0x4000 | 'R');
    EXPECT_EQ(again.intValue("OutputType"), 5);
    EXPECT_EQ(again.read("MyOwnKey").toString(), "42");
    EXPECT_EQ(again.placement().normal, QRect(10, 20, 912, 762));
    EXPECT_TRUE(again.warnings().isEmpty());
}

TEST_F(SettingsStoreTest, NativeStoreRoundTrip) {
    // Points the per-user native store at the temporary folder, so the test leaves the user's real
    // settings alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        SettingsStore store;  // the per-user native store
        store.write("isAfterVisible", false);
        store.write("Language", "English");
        store.saveAll();
        EXPECT_TRUE(store.location().startsWith(dir.path()));
    }
    SettingsStore again;
    again.restoreAll();
    EXPECT_FALSE(again.boolValue("isAfterVisible"));
    EXPECT_EQ(again.textValue("Language"), "English");
    EXPECT_FALSE(QFile::exists(ini()));  // the INI file is never made by the program
}

TEST_F(SettingsStoreTest, BooleanTextFormsWrittenByHand) {
    struct Case {
        const char* text;
        bool expected;
    };
    // Accepted forms ignore case, include single letters and have surrounding spaces trimmed, as "
    // n " shows.
    const Case cases[] = {{"TRUE", true},   {"YES", true},    {"Y", true},   {"true", true},
                          {"yes", true},    {"FALSE", false}, {"NO", false}, {"N", false},
                          {"false", false}, {" n ", false}};
    for (const Case& c : cases) {
        // isBeforeHide defaults to true, isSound too: a false case must flip it.
        writeFile(ini(), QString("[Kestrovia]\nisBeforeHide=%1\n").arg(c.text));
        SettingsStore store(makeIniBackend(ini()));
        store.restoreAll();
        EXPECT_EQ(store.boolValue("isBeforeHide"), c.expected) << c.text;
        // No recognised form may produce a warning.
        EXPECT_TRUE(store.warnings().isEmpty()) << c.text;
    }
}

TEST_F(SettingsStoreTest, ValuesOfTheWrongTypeKeepTheDefaultAndAreNamed) {
    // Four entries fail to parse and keep their defaults, while three warnings are expected;
    // ScrollDelay=250 is valid and taken.
    writeFile(ini(),
              "[Kestrovia]\nisSound=maybe\nCaptureDelay=soon\nScrollDelay=250\n"
              "acCaptureControl_ShortCut=F1\nPlacement_Left=x\n");
    SettingsStore store(makeIniBackend(ini()));
    store.restoreAll();
    EXPECT_TRUE(store.boolValue("isSound"));
    EXPECT_EQ(store.intValue("CaptureDelay"), 500);
    EXPECT_EQ(store.intValue("ScrollDelay"), 250);
    EXPECT_EQ(store.intValue("acCaptureControl_ShortCut"), 24688);
    EXPECT_FALSE(store.placement().isStored());
    ASSERT_EQ(store.warnings().size(), 3);
    EXPECT_TRUE(store.warnings().join(' ').contains("CaptureDelay"));
}

TEST_F(SettingsStoreTest, UnknownEntriesSurviveASave) {
    // A key unknown to the table must still be in the file after a save.
    writeFile(ini(), "[Kestrovia]\nFromANewerVersion=keep me\n");
    SettingsStore store(makeIniBackend(ini()));
    store.restoreAll();
    store.saveAll();
    EXPECT_TRUE(readFile(ini()).contains("FromANewerVersion=keep me"));
}

TEST_F(SettingsStoreTest, BeforeSaveHookRunsFirst) {
    SettingsStore store(makeIniBackend(ini()));
    // The hook's write reaches the file, so it runs before the values are written.
    store.setBeforeSave([&] { store.write("acCaptureScreen_ShortCut", 0x70); });
    store.saveAll();
    SettingsStore again(makeIniBackend(ini()));
    again.restoreAll();
    EXPECT_EQ(again.intValue("acCaptureScreen_ShortCut"), 0x70);
}

TEST_F(SettingsStoreTest, BackendsThatCannotBeUsedRaiseReadableErrors) {
    // A file where the folder should be: nothing can be written below it.
    writeFile(dir.filePath("blocker"), "x");
    // The path leads below a regular file, so the INI file can never be created.
    SettingsStore store(makeIniBackend(dir.filePath("blocker/Kestrovia.ini")));
    // Reading from a backend that cannot exist is not an error.
    EXPECT_NO_THROW(store.restoreAll());
    try {
        store.saveAll();
        FAIL() << "saving below a file succeeded";
    } catch (const SettingsError& e) {
        // The message names the path that failed.
        EXPECT_NE(std::string(e.what()).find("blocker"), std::string::npos) << e.what();
    }
    // The values in memory are untouched by the failure.
    EXPECT_EQ(store.intValue("CaptureDelay"), 500);
}

}  // namespace
