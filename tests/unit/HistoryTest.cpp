/*
 * Tests THistory, an ordered list of snapshot files in a folder with a current position: Add
 * writes a raster to a new file, SetPosition moves the position, RestoreCurrent loads the file at
 * the position into an image, and Delete and Clear remove entries with their files. The fixture's
 * snapshot helper repeats the editor's sequence of add, cap at 15 by deleting index 1, and move to
 * the end, so the first snapshot survives the cap. A fake clock feeds distinct values into the
 * file names. The last two tests check the form of those names and the 32-bit BMP codec used for
 * the files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "editor/unitHistory.h"
#include "imaging/codecs/ImageWriters.h"
#include "imaging/codecs/SnapshotFile.h"

using namespace kestrovia;
using editor::THistory;
using imaging::Raster;

namespace {

class History : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared after dir so its folder path exists at construction; the snapshots go to a "~Snap"
    // folder inside it.
    THistory history{dir.filePath("~Snap")};
    // Start value for the fake clock, whose values are fed into the snapshot names.
    double now = 46000.5;

    void SetUp() override {
        // Each call adds 0.001 before returning, giving 46000.501, 46000.502 and so on, so no two
        // snapshots share a name.
        history.clock = [this] { return now += 0.001; };  // a new time for every name
    }
    // TakeSnapshot of a document: add, cap at 15, move to the end.
    void snapshot(const Raster& r) {
        history.Add(r);
        // Index 1, not 0, is dropped so that the image before any change stays first; the 16th add
        // brings Count to 16 and this takes it back to 15.
        if (history.Count() > 15) history.Delete(1);
        // Set after the deletion, so a capped history ends at position 14.
        history.SetPosition(history.Count() - 1);
    }
    static Raster filled(std::uint32_t c, int w = 6, int h = 4) { return Raster(w, h, c); }
};

TEST_F(History, UndoAndRedoWalkTheSnapshots) {
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    // An empty history has position -1.
    EXPECT_EQ(history.Position(), -1);
    snapshot(filled(0xFF000001u));
    // With a single snapshot the position is 0 and there is nothing before it to undo to.
    EXPECT_FALSE(history.CanUndo());      // the image before any change
    snapshot(filled(0xFF000002u, 9, 3));  // e.g. after a resize
    EXPECT_EQ(history.Position(), 1);
    Raster image = filled(0xFF000002u, 9, 3);
    history.SetPosition(0);
    // Replaces the whole image, size included, with the snapshot at the current position.
    history.RestoreCurrent(image);
    EXPECT_EQ(image.width(), 6);  // size and pixels come back
    EXPECT_EQ(image.pixel(5, 3), 0xFF000001u);
    EXPECT_TRUE(history.CanRedo());
    history.SetPosition(1);
    history.RestoreCurrent(image);
    EXPECT_EQ(image.width(), 9);
    EXPECT_EQ(image.pixel(0, 0), 0xFF000002u);
}

TEST_F(History, ANewChangeAfterUndoDropsTheRedoSideFromDisk) {
    snapshot(filled(1));
    snapshot(filled(2));
    snapshot(filled(3));
    // The third snapshot's path, kept to check that the new change removes its file.
    const QString undone = history.Files()[2];
    history.SetPosition(1);
    // Adding at position 1 drops snapshot 3 and its file, so the list becomes snapshots 1, 2 and
    // 4.
    snapshot(filled(4));
    EXPECT_EQ(history.Count(), 3);
    EXPECT_FALSE(QFile::exists(undone));
    EXPECT_FALSE(history.CanRedo());
}

TEST_F(History, SixteenChangesKeepFifteenWithTheFirstAndDropTheSecond) {
    for (std::uint32_t i = 0; i < 15; ++i) snapshot(filled(0xFF000000u + i));
    // Both paths are taken before the 16th add, which removes the second.
    const QString first = history.Files()[0], second = history.Files()[1];
    snapshot(filled(0xFF0000FFu));  // the sixteenth
    EXPECT_EQ(history.Count(), 15);
    EXPECT_EQ(history.Files()[0], first);
    EXPECT_FALSE(QFile::exists(second));
    EXPECT_EQ(history.Position(), 14);
    Raster image;
    history.SetPosition(0);
    history.RestoreCurrent(image);
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
    // Exactly 15 files remain on disk, so the dropped snapshot's file is gone as well.
    EXPECT_EQ(QDir(dir.filePath("~Snap")).entryList(QDir::Files).size(), 15);
}

TEST_F(History, AMissingSnapshotMovesThePositionButKeepsTheImage) {
    snapshot(filled(1));
    snapshot(filled(2));
    // Removes the file behind index 0 while the entry stays in the list.
    QFile::remove(history.Files()[0]);
    Raster image = filled(0xFFABCDEFu);
    history.SetPosition(0);
    history.RestoreCurrent(image);
    // The position still moves to 0 even though nothing could be loaded, and the image keeps its
    // pixels.
    EXPECT_EQ(history.Position(), 0);
    EXPECT_EQ(image.pixel(0, 0), 0xFFABCDEFu);
    // A damaged one as well.
    QFile damaged(history.Files()[1]);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // Cutting the file to 100 bytes makes it unreadable, with the same outcome as a missing one.
    damaged.resize(100);
    damaged.close();
    history.SetPosition(1);
    history.RestoreCurrent(image);
    EXPECT_EQ(image.pixel(0, 0), 0xFFABCDEFu);
}

TEST_F(History, ASnapshotThatCannotBeWrittenIsNotGained) {
    // A snapshot that throws while being written must not leave an entry, so Count stays 0.
    THistory blocked(QStringLiteral("/proc/~Snap"));  // nobody can create files there
    EXPECT_THROW(blocked.Add(filled(1)), imaging::ImageWriteError);
    EXPECT_EQ(blocked.Count(), 0);
}

TEST_F(History, ClearDeletesEveryFile) {
    snapshot(filled(1));
    snapshot(filled(2));
    const QStringList files = history.Files();
    // Clear resets the position to -1 and removes every file listed before it.
    history.Clear();
    EXPECT_EQ(history.Position(), -1);
    for (const QString& f : files) EXPECT_FALSE(QFile::exists(f));
}

TEST(SnapshotNames, DaysSince1899InShortestForm) {
    // The second argument is the decimal separator; a whole number such as 46371.0 gets no
    // fraction at all.
    EXPECT_EQ(editor::snapshotFileName(46371.5, '.'), "~46371.5.bmp");
    EXPECT_EQ(editor::snapshotFileName(46371.0, '.'), "~46371.bmp");
    // 15 significant digits give 46371.1234567890, and dropping the trailing zero leaves nine
    // digits after the comma.
    EXPECT_EQ(editor::snapshotFileName(46371.123456789012345, ','),
              "~46371,123456789.bmp");  // 15 digits, no trailing zero
}

TEST(SnapshotFiles, ThirtyTwoBitBmpWithAlphaRoundTrips) {
    QTemporaryDir dir;
    Raster r(3, 2);
    r.setPixel(0, 0, 0x80112233u);
    // A pixel with alpha 0 and white colour must come back unchanged, so alpha is stored as it is.
    r.setPixel(2, 1, 0x00FFFFFFu);
    const std::string path = dir.filePath("s.bmp").toStdString();
    imaging::writeSnapshot(r, path);
    // 54 header bytes plus 3 × 2 pixels of 4 bytes each make 78; rows of 4-byte pixels need no
    // padding.
    EXPECT_EQ(QFileInfo(dir.filePath("s.bmp")).size(), 54 + 3 * 2 * 4);
    // back starts as 1 × 1, so reading must also resize it to 3 × 2.
    Raster back(1, 1);
    ASSERT_TRUE(imaging::readSnapshot(path, back));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.pixel(0, 0), 0x80112233u);
    EXPECT_EQ(back.pixel(2, 1), 0x00FFFFFFu);
    // A missing file gives false.
    EXPECT_FALSE(imaging::readSnapshot(dir.filePath("none.bmp").toStdString(), back));
    // A bottom-up file, as the BMP writer makes them, reads the same.
    const std::string bottomUp = dir.filePath("b.bmp").toStdString();
    // writeBmp stores rows bottom-up, as its own test shows; readSnapshot must turn them round so
    // pixel (0, 0) is still the top-left one.
    imaging::writeBmp(r.view(), bottomUp, 32);
    Raster again;
    ASSERT_TRUE(imaging::readSnapshot(bottomUp, again));
    EXPECT_EQ(again.pixel(0, 0), 0x80112233u);
    EXPECT_EQ(again.pixel(2, 1), 0x00FFFFFFu);
}

}  // namespace
