/*
 * Tests where captures go: NextCaptureFileName picks the lowest free Capture_N number for one
 * extension, extensionForImageType maps a format index to an extension, and FolderSink writes each
 * delivered image to the folder and format given by its options callback, reporting problems to
 * its warning callback. Changing options between deliver calls takes effect on the next one, which
 * the tests rely on to switch format without a new sink.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "capture/OutputFolder.h"
#include "imaging/codecs/ImageWriters.h"

using namespace kestrovia;
using capture::FolderOptions;
using capture::FolderSink;
using capture::NextCaptureFileName;

namespace {

// A fatal ASSERT in a helper returns only from the helper, so the calling test continues.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(OutputFolder, NamesRefillGapsAndNumberEachExtensionOnItsOwn) {
    QTemporaryDir dir;
    const QString d = dir.path();
    EXPECT_EQ(NextCaptureFileName(d, "png"), d + "/Capture_1.png");
    touch(d + "/Capture_1.png");
    touch(d + "/Capture_3.png");
    // The gap at 2 is filled before going past 3.
    EXPECT_EQ(NextCaptureFileName(d, "png"), d + "/Capture_2.png");
    touch(d + "/Capture_2.png");
    EXPECT_EQ(NextCaptureFileName(d, "png"), d + "/Capture_4.png");
    EXPECT_EQ(NextCaptureFileName(d, "jpg"), d + "/Capture_1.jpg");
    touch(d + "/Capture_1.bmp");
    // Files with other extensions do not count, so the .bmp leaves the .jpg numbering at 1.
    EXPECT_EQ(NextCaptureFileName(d, "jpg"), d + "/Capture_1.jpg");
    // The folder text is used as stored: a trailing separator doubles.
    EXPECT_EQ(NextCaptureFileName(d + "/", "gif"), d + "//Capture_1.gif");
}

TEST(OutputFolder, ExtensionsOfTheFormatIndex) {
    EXPECT_EQ(capture::extensionForImageType(0), "bmp");
    EXPECT_EQ(capture::extensionForImageType(1), "gif");
    EXPECT_EQ(capture::extensionForImageType(2), "jpg");
    EXPECT_EQ(capture::extensionForImageType(3), "png");
    EXPECT_EQ(capture::extensionForImageType(4), "");
}

class FolderDelivery : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FolderOptions options;
    QStringList warnings;
    // The options callback returns the current member, and each warning text is appended to
    // warnings.
    FolderSink sink{[this] { return options; }, [this](const QString& w) { warnings << w; }};
    // An 8 × 6 image in one colour.
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(8 * 6, 0x00336699u);
    imaging::ImageView bitmap{pixels.data(), 8, 6, 8, true};
};

TEST_F(FolderDelivery, CreatesMissingFoldersAndWritesNumberedFiles) {
    // Image type 3 is "png", as the extension test shows.
    options = {dir.filePath("a/b/c"), 3, 1};
    sink.deliver(bitmap);
    sink.deliver(bitmap);
    EXPECT_TRUE(QFile::exists(dir.filePath("a/b/c/Capture_1.png")));
    EXPECT_TRUE(QFile::exists(dir.filePath("a/b/c/Capture_2.png")));
    EXPECT_EQ(sink.lastFile(), dir.filePath("a/b/c/Capture_2.png"));
    options.imageType = 0;
    sink.deliver(bitmap);
    // The .bmp numbering starts at 1 again; 8 pixels × 3 bytes = 24 bytes per row, a multiple of 4
    // so unpadded, and 6 rows make 54 + 144 = 198 bytes.
    EXPECT_EQ(QFile(dir.filePath("a/b/c/Capture_1.bmp")).size(),
              54 + 6 * 24);  // 24-bit rows of 24 bytes
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(FolderDelivery, EmptyOrImpossibleFolderWarnsAndWritesNothing) {
    options = {QString(), 3, 1};
    sink.deliver(bitmap);
    ASSERT_EQ(warnings.size(), 1);
    // The folder text is quoted as given, so an empty folder shows as ''.
    EXPECT_EQ(warnings[0], "'' folder not found!");
    touch(dir.filePath("file"));
    // A regular file in the path makes the folder impossible to create.
    options.folder = dir.filePath("file/sub");  // a file stands in the way
    sink.deliver(bitmap);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_EQ(warnings[1], "'" + dir.filePath("file/sub") + "' folder not found!");
    // Neither failed delivery reports a file.
    EXPECT_TRUE(sink.lastFile().isEmpty());
}

TEST_F(FolderDelivery, UnknownFormatWritesNothingSilently) {
    // Index 9 has no extension, so nothing is written and no warning is raised.
    options = {dir.path(), 9, 1};
    sink.deliver(bitmap);
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(FolderDelivery, AFileThatCannotBeWrittenRaisesAndReportsNoFile) {
    // /proc is a folder in which nobody, root included, can create files.
    options = {"/proc", 3, 1};
    EXPECT_THROW(sink.deliver(bitmap), imaging::ImageWriteError);
    EXPECT_TRUE(sink.lastFile().isEmpty());
}

}  // namespace
