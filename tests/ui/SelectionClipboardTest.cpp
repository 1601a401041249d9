/*
 * Checks floating selections in an editor document: creating them with select all or paste, then
 * deleting, merging, undoing and moving them, and the clipboard format that carries their alpha. A
 * selection is a FloatingLayer that holds its own raster and a FloatRect location in image
 * coordinates. Committing merges it into the bitmap and records a history snapshot. Copy writes
 * both an image and a separate alpha block, and paste rebuilds the raster from them.
 * resizeSelection is tested on its own as a function of rectangles.
 */
#include <QMimeData>
#include <QTest>

#include "MainFormFixture.h"
#include "editor/unitClipboard.h"

using namespace kestrovia;
using editor::FloatingLayer;
using editor::FloatRect;
using editor::TChildForm;

namespace {

class SelectionClipboard : public MainFormFixture {
protected:
    // Built while the fixture is constructed and destroyed before the base's platform objects.
    std::unique_ptr<app::TMainForm> form = makeForm();

    // Each call captures the 400 x 300 primary monitor into a new document and returns it as the
    // active one.
    TChildForm* newDocument() {
        trigger(*form, "acCaptureScreen");
        return form->documents().activeDocument();
    }
    // Pixels vary in alpha and red so that a lost or shifted alpha shows up. Alpha is (x*40 + y) &
    // 0xFF and red is 0x10 | x; for example, (1,2) gives 0x2A112030.
    static imaging::Raster picture(int w, int h) {
        imaging::Raster r(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                r.setPixel(x, y,
                           static_cast<std::uint32_t>((x * 40 + y) & 0xFF) << 24 | 0x00102030u |
                               static_cast<std::uint32_t>(x) << 16);
        return r;
    }
    // Returns true only when the sizes and every pixel match exactly, alpha included.
    static bool samePixels(const imaging::Raster& a, const imaging::Raster& b) {
        if (a.width() != b.width() || a.height() != b.height()) return false;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    }
};

TEST_F(SelectionClipboard, SelectAllThenDeleteOnAFreshDocumentCannotBeUndone) {
    TChildForm* doc = newDocument();
    // Select all lifts the whole image into a floating layer, which enables Copy.
    trigger(*form, "acEditSelectAll");
    ASSERT_TRUE(doc->floatingLayer());
    EXPECT_TRUE(form->action("acEditCopy")->isEnabled());
    trigger(*form, "acEditDelete");
    EXPECT_FALSE(doc->floatingLayer());
    // Deleting leaves white behind; the check samples every 13th column and every 17th row.
    for (int y = 0; y < doc->bitmap().height(); y += 17)
        for (int x = 0; x < doc->bitmap().width(); x += 13)
            ASSERT_EQ(doc->bitmap().pixel(x, y), 0xFFFFFFFFu);
    EXPECT_EQ(doc->History().Count(), 1);  // the committed result is the first snapshot
    EXPECT_FALSE(form->action("acEditUndo")->isEnabled());
}

TEST_F(SelectionClipboard, SelectDeleteUndoBringsTheImageBack) {
    TChildForm* doc = newDocument();
    const imaging::Raster before = doc->bitmap();
    doc->TakeSnapshot();  // as a tool's first change does
    trigger(*form, "acEditSelectAll");
    trigger(*form, "acEditDelete");
    ASSERT_TRUE(form->action("acEditUndo")->isEnabled());
    trigger(*form, "acEditUndo");
    EXPECT_TRUE(samePixels(doc->bitmap(), before));
    EXPECT_TRUE(form->action("acEditRedo")->isEnabled());
}

TEST_F(SelectionClipboard, CopyOffersTheImageAndTheAlphaBlockAndPasteRestoresBoth) {
    TChildForm* first = newDocument();
    const imaging::Raster layer = picture(30, 20);
    // A 30 x 20 layer placed at 5,5 at its own size.
    first->SetSelection(FloatingLayer{layer, {5, 5, 35, 25}, 255});
    trigger(*form, "acEditCopy");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->hasImage());
    ASSERT_TRUE(data->hasFormat(editor::kAlphaClipboardFormat));
    // The alpha block is a 4-byte count followed by one byte per pixel: 4 + 600 = 604.
    EXPECT_EQ(data->data(editor::kAlphaClipboardFormat).size(), 4 + 30 * 20);

    TChildForm* second = newDocument();
    // Paste is enabled by what the clipboard now holds.
    EXPECT_TRUE(form->action("acEditPaste")->isEnabled());
    trigger(*form, "acEditPaste");
    ASSERT_TRUE(second->floatingLayer());
    // Alpha and colour come back unchanged, so the alpha block was applied to the pasted image.
    EXPECT_TRUE(samePixels(second->floatingLayer()->raster, layer));
    EXPECT_TRUE(second->isModified());
}

TEST_F(SelectionClipboard, PasteThenDeleteLeavesTheImageButAddsASnapshot) {
    TChildForm* doc = newDocument();
    editor::CopyBitmap32ToClipboard(picture(10, 10));
    const imaging::Raster before = doc->bitmap();
    trigger(*form, "acEditPaste");
    trigger(*form, "acEditDelete");
    // Deleting a pasted selection only discards it, yet the history still gains one snapshot.
    EXPECT_TRUE(samePixels(doc->bitmap(), before));
    EXPECT_EQ(doc->History().Count(), 1);
}

TEST_F(SelectionClipboard, AForeignImagePastesOpaqueAndAWrongAlphaCountPastesNothing) {
    TChildForm* doc = newDocument();
    QImage foreign(4, 3, QImage::Format_ARGB32);
    foreign.fill(qRgba(10, 20, 30, 40));
    QGuiApplication::clipboard()->setImage(foreign);
    trigger(*form, "acEditPaste");
    ASSERT_TRUE(doc->floatingLayer());
    // Without an alpha block the pasted layer is opaque, whatever alpha the image itself had (40
    // here).
    EXPECT_EQ(doc->floatingLayer()->raster.pixel(0, 0) >> 24, 255u);
    doc->SetSelection(std::nullopt);

    // Ownership of the mime data passes to the clipboard, so it is not deleted here.
    auto* data = new QMimeData;
    data->setImageData(QImage(2, 2, QImage::Format_RGB32));
    QByteArray block(4 + 5, '\xFF');
    block[0] = 5, block[1] = 0, block[2] = 0, block[3] = 0;  // five alpha values for four pixels
    data->setData(editor::kAlphaClipboardFormat, block);
    QGuiApplication::clipboard()->setMimeData(data);
    trigger(*form, "acEditPaste");
    // A count that does not match the four pixels of the 2 x 2 image rejects the paste.
    EXPECT_FALSE(doc->floatingLayer());
    EXPECT_TRUE(errors.isEmpty());  // nothing reported
}

TEST_F(SelectionClipboard, UndoWithAFloatingSelection) {
    TChildForm* doc = newDocument();
    doc->TakeSnapshot();  // position 0
    editor::CopyBitmap32ToClipboard(picture(4, 4));
    doc->PasteImage();
    doc->Undo();  // nothing to undo at position 0: the selection stays floating
    EXPECT_TRUE(doc->floatingLayer());
    EXPECT_EQ(doc->History().Position(), 0);
    doc->TakeSnapshot();  // position 1
    doc->Undo();          // merges (position 2), then goes back to 1
    EXPECT_FALSE(doc->floatingLayer());
    EXPECT_EQ(doc->History().Count(), 3);
    EXPECT_EQ(doc->History().Position(), 1);
}

TEST_F(SelectionClipboard, ASelectionBeyondTheImageAddsNothingWhenMerged) {
    TChildForm* doc = newDocument();
    const imaging::Raster before = doc->bitmap();
    // The location begins beyond the 400 x 300 image, so the merge changes no pixel.
    doc->SetSelection(FloatingLayer{picture(10, 10), {500, 400, 510, 410}, 255});
    doc->CommitSelection();
    EXPECT_TRUE(samePixels(doc->bitmap(), before));
}

TEST_F(SelectionClipboard, CopyAfterResizeGivesTheRasterAtItsOwnSize) {
    TChildForm* doc = newDocument();
    doc->SetSelection(FloatingLayer{picture(8, 6), {0, 0, 80, 60}, 255});  // shown stretched
    // Copy uses the layer's own raster, not the 80 x 60 rectangle it is shown in.
    doc->CopySelection();
    imaging::Raster copied;
    ASSERT_TRUE(editor::PasteBitmap32FromClipboard(copied));
    EXPECT_EQ(copied.width(), 8);
    EXPECT_EQ(copied.height(), 6);
}

TEST_F(SelectionClipboard, DraggingInsideTheFrameMovesTheSelection) {
    TChildForm* doc = newDocument();
    doc->SetSelection(FloatingLayer{picture(40, 40), {10, 10, 50, 50}, 255});
    QWidget* viewport = doc->ImgView32()->viewport();
    // The press at (30,30) lies inside the frame, so the drag moves the layer. At 100% zoom the
    // move by (15,8) shifts it from 10,10,50,50 to 25,18,65,58.
    QTest::mousePress(viewport, Qt::LeftButton, {}, {30, 30});
    QTest::mouseMove(viewport, {45, 38});
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, {45, 38});
    EXPECT_EQ(doc->floatingLayer()->location, (FloatRect{25, 18, 65, 58}));
    // Status slot 3 reports the unchanged 40 x 40 size after the move.
    EXPECT_EQ(form->statusText(3), "Size (W:40,H:40)");
}

TEST(SelectionResize, CtrlResizesSymmetricallyAndNeverBelowFourByFour) {
    // FloatRect values read left, top, right, bottom.
    const FloatRect old{10, 10, 30, 20};  // centre (20, 15)
    using editor::FrameHandle;
    // With Ctrl, moving the right edge from 30 to 36 mirrors the left edge from 10 to 4 about the
    // centre.
    EXPECT_EQ(editor::resizeSelection(old, {10, 10, 36, 20}, FrameHandle::Right, true),
              (FloatRect{4, 10, 36, 20}));
    // Mirroring this top-left drag would give 19,14,21,16, only 2 x 2, so the size is held at 4 x
    // 4 around the centre.
    EXPECT_EQ(editor::resizeSelection(old, {19, 14, 30, 20}, FrameHandle::TopLeft, true),
              (FloatRect{18, 13, 22, 17}));
    // Without Ctrl the proposed rectangle is kept as given.
    EXPECT_EQ(editor::resizeSelection(old, {10, 10, 31, 25}, FrameHandle::BottomRight, false),
              (FloatRect{10, 10, 31, 25}));
    // A move is never mirrored, even with Ctrl.
    EXPECT_EQ(editor::resizeSelection(old, {12, 12, 32, 22}, FrameHandle::Move, true),
              (FloatRect{12, 12, 32, 22}));
}

}  // namespace
