/*
 * UI tests that drive the tool palette and a document through the main form. Each test selects a
 * tool and builds a white document, then simulates mouse input on the view's viewport and checks
 * pixels, the floating layer, the undo history or the palette settings. The form and its palette
 * are made fresh for every test. `whiteDocument` and `drag` must be used in that order, because
 * `drag` assumes the view is unscrolled at 100 %, so viewport points equal picture pixels.
 * `errors`, `dir` and `ini()` come from the fixture.
 */
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MainFormFixture.h"
#include "editor/frmTool.h"
#include "editor/unitClipboard.h"

using namespace kestrovia;
using editor::TChildForm;
using editor::TToolForm;

namespace {

// Colours carry alpha in the top byte, which is what the transparency check in the stamp test
// reads with `>> 24`.
constexpr std::uint32_t White = 0xFFFFFFFFu, Black = 0xFF000000u, Red = 0xFFFF0000u,
                        Blue = 0xFF0000FFu;

class Tools : public MainFormFixture {
protected:
    // Created per test by the fixture, so every test starts with default palette settings and no
    // documents.
    std::unique_ptr<app::TMainForm> form = makeForm();
    // Owned by `form`; the pointer is valid only while `form` lives.
    TToolForm* palette = form->toolForm();

    // A fresh document holding a white 200 x 150 picture at 100 %.
    TChildForm* whiteDocument() {
        // The capture action opens a new active document, so each call yields a separate document
        // rather than reusing the previous one.
        trigger(*form, "acCaptureScreen");
        TChildForm* doc = form->documents().activeDocument();
        doc->bitmap() = imaging::Raster(200, 150, White);
        // The picture object was replaced wholesale, so the view is told explicitly before the
        // scroll bars are reset.
        doc->ImgView32()->bitmapChanged();
        doc->ImgView32()->horizontalScrollBar()->setValue(0);
        doc->ImgView32()->verticalScrollBar()->setValue(0);
        return doc;
    }
    // One press, a single move and a release. With equal `from` and `to` this is a click that
    // still passes through the tool's press and release handling.
    static void drag(TChildForm* doc, QPoint from, QPoint to,
                     Qt::MouseButton button = Qt::LeftButton) {
        QWidget* v = doc->ImgView32()->viewport();
        QTest::mousePress(v, button, {}, from);
        // The move is built by hand so that its buttons state holds the pressed button, letting
        // the tool treat it as a drag; the event's own button is NoButton, as for any move.
        QMouseEvent move(QEvent::MouseMove, to, v->mapToGlobal(to), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(v, &move);
        QTest::mouseRelease(v, button, {}, to);
    }
    // Counts exact matches only, so any anti-aliased or blended pixel is left out; comparing
    // against width times height proves a picture is entirely one colour.
    static int count(const imaging::Raster& r, std::uint32_t c) {
        int n = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) n += r.pixel(x, y) == c;
        return n;
    }
};

// The pen width of 5 is set before the documents exist, so it applies to both drags.
TEST_F(Tools, RectangleDraggedEitherWayAndUndoneInOneStep) {
    palette->SelectTool(editor::ttRect);
    palette->SetPenWidth(5);
    TChildForm* a = whiteDocument();
    drag(a, {10, 10}, {50, 40});
    TChildForm* b = whiteDocument();
    drag(b, {50, 40}, {10, 10});
    // Dragging from either corner must give pixel-identical results, meaning the tool normalises
    // the corners before drawing.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(a->bitmap().pixel(x, y), b->bitmap().pixel(x, y)) << x << "," << y;
    EXPECT_EQ(a->bitmap().pixel(10, 10), Black);
    // The drag ends at x 50, which is exclusive, so the right border pixel is 49 and a width of 5
    // covers 47 to 51.
    EXPECT_EQ(a->bitmap().pixel(51, 39), Black);             // five wide around the border pixel 49
    EXPECT_EQ(a->bitmap().pixel(30, 25), White);             // just a line
    const std::uint32_t shadow = a->bitmap().pixel(54, 25);  // 2h to the right: faint black
    EXPECT_NE(shadow, White);
    EXPECT_NE(shadow, Black);
    // One drag adds exactly two history entries, and a single Undo then restores the whole white
    // picture.
    EXPECT_EQ(a->History().Count(), 2);  // before and after
    a->Undo();
    EXPECT_EQ(count(a->bitmap(), White), 200 * 150);
}

TEST_F(Tools, OtherButtonsPerTool) {
    palette->SetFillColor(Red);
    palette->SelectTool(editor::ttRect);
    TChildForm* doc = whiteDocument();
    // Nothing changes here, so the document is still all white when the pen draws on it.
    drag(doc, {10, 10}, {50, 40}, Qt::RightButton);  // shapes take the left button only
    EXPECT_EQ(count(doc->bitmap(), White), 200 * 150);
    palette->SelectTool(editor::ttPen);
    drag(doc, {10, 100}, {60, 100}, Qt::RightButton);  // the pen draws in the fill colour
    EXPECT_EQ(doc->bitmap().pixel(30, 100), Red);
    palette->SelectTool(editor::ttFill);
    // The seed pixel at (150, 20) is white and nothing has touched the bottom right, so the flood
    // reaches (190, 140).
    drag(doc, {150, 20}, {150, 20}, Qt::RightButton);  // fills with the fill colour
    EXPECT_EQ(doc->bitmap().pixel(190, 140), Red);
    // Using the fill colour puts it into the colour history strip at position 1.
    EXPECT_EQ(palette->historyColour(1), Red);
}

TEST_F(Tools, DropperIsAOneShotTool) {
    TChildForm* doc = whiteDocument();
    // The pixel is set directly, without telling the view, because the dropper reads the picture
    // itself.
    doc->bitmap().setPixel(20, 20, Blue);
    palette->SelectTool(editor::ttPen);
    // The pen is selected first so the test can check that the dropper hands control back to the
    // previously selected tool after one pick.
    palette->SelectTool(editor::ttDropper);
    drag(doc, {20, 20}, {20, 20}, Qt::RightButton);
    EXPECT_EQ(palette->settings().fillColor, Blue);
    EXPECT_EQ(palette->settings().toolType, editor::ttPen);
}

TEST_F(Tools, HighlightNeedsWidthAndHeight) {
    palette->SetPenColor(Red);
    palette->SelectTool(editor::ttHighlight);
    TChildForm* doc = whiteDocument();
    // A drag with zero width must not create a floating layer, so a highlight needs extent in both
    // directions.
    drag(doc, {30, 10}, {30, 80});  // only vertical
    EXPECT_FALSE(doc->floatingLayer());
    drag(doc, {30, 10}, {90, 80});
    ASSERT_TRUE(doc->floatingLayer());
    EXPECT_EQ(doc->floatingLayer()->raster.pixel(0, 0), Red);
    // The layer's location is the dragged rectangle exactly, in picture coordinates, because the
    // view is at 100 % with no scroll.
    EXPECT_EQ(doc->floatingLayer()->location, (editor::FloatRect{30, 10, 90, 80}));
}

TEST_F(Tools, SelectLiftsLeavingTheFillColourAndUndoRestores) {
    palette->SetFillColor(Red);
    palette->SelectTool(editor::ttSelect);
    TChildForm* doc = whiteDocument();
    doc->bitmap().setPixel(40, 30, Blue);
    // A copy taken before the lift, used after Undo to check a pixel inside the lifted area.
    const imaging::Raster original = doc->bitmap();
    drag(doc, {40, 30}, {100, 70});
    ASSERT_TRUE(doc->floatingLayer());
    EXPECT_EQ(doc->floatingLayer()->raster.pixel(0, 0), Blue);
    // Lifting leaves the vacated rectangle painted in the fill colour, not white.
    EXPECT_EQ(doc->bitmap().pixel(40, 30), Red);  // the hole
    // Deleting the floating layer leaves the hole's fill colour in the picture.
    trigger(*form, "acEditDelete");
    EXPECT_EQ(doc->bitmap().pixel(60, 50), Red);
    // One Undo reverts both the delete and the lift back to the original picture.
    doc->Undo();
    EXPECT_EQ(doc->bitmap().pixel(40, 30), Blue);
    EXPECT_EQ(doc->bitmap().pixel(60, 50), original.pixel(60, 50));
}

TEST_F(Tools, ASelectionDraggedOutOfTheViewScrollsUntilReleased) {
    palette->SelectTool(editor::ttSelect);
    TChildForm* doc = whiteDocument();
    // The 4000 x 3000 picture is larger than the view, so the scroll bars have room to move.
    doc->bitmap() = imaging::Raster(4000, 3000, White);  // larger than the view
    doc->ImgView32()->bitmapChanged();
    QWidget* v = doc->ImgView32()->viewport();
    QTest::mousePress(v, Qt::LeftButton, {}, {20, 20});
    // The cursor is placed right of the viewport at half its height, so only the horizontal
    // direction should scroll.
    QCursor::setPos(v->mapToGlobal(QPoint(v->width() + 40, v->height() / 2)));  // right of the view
    // The release is queued on a timer because the Leave event below does not return until the
    // button is released; without it the test would hang.
    QTimer::singleShot(60, [v] {
        QTest::mouseRelease(v, Qt::LeftButton, {}, {v->width() - 1, 20});
    });
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(v, &leave);  // returns when the button is released
    EXPECT_GT(doc->ImgView32()->horizontalScrollBar()->value(), 0);
    // The vertical bar stays at 0 because the cursor never left the view vertically.
    EXPECT_EQ(doc->ImgView32()->verticalScrollBar()->value(), 0);
    EXPECT_FALSE(doc->MouseIsDown());
}

TEST_F(Tools, ASnapshotThatCannotBeWrittenIsReportedAndTheDrawingStays) {
    palette->SelectTool(editor::ttPen);
    TChildForm* doc = whiteDocument();
    // `isNull` tells an unset variable apart from an empty one, so the original state can be
    // restored exactly.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", "/proc");  // no private folder can be made there
    drag(doc, {10, 100}, {60, 100});
    // The variable is restored straight after the drag, before any check, so later tests see the
    // original environment.
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_FALSE(errors.isEmpty());
    // A failed snapshot adds no history entries, yet the mouse state is still cleared and the
    // stroke stays on the picture.
    EXPECT_EQ(doc->History().Count(), 0);
    EXPECT_EQ(doc->bitmap().pixel(30, 100), Black);  // the stroke is not lost
    EXPECT_FALSE(doc->MouseIsDown());
}

TEST_F(Tools, StampsFromTheClipsFolderAreCentredOnTheClick) {
    // Stamps are read from subfolders of the Clips folder; each subfolder is a group.
    QDir(dir.path()).mkpath("Clips/Arrows");
    QImage stamp(5, 3, QImage::Format_ARGB32);
    stamp.fill(qRgba(255, 0, 0, 0));  // transparent
    stamp.setPixel(0, 0, qRgba(0, 0, 255, 255));
    ASSERT_TRUE(stamp.save(dir.filePath("Clips/Arrows/a.png")));
    // A file whose contents are not an image, still listed as a stamp entry.
    QFile garbage(dir.filePath("Clips/Arrows/b.bmp"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture");
    garbage.close();
    palette->LoadStampGroups(dir.filePath("Clips"));
    auto* list = palette->findChild<QListWidget*>("StempList");
    // Both files are listed, including the unreadable one; reading happens only when a stamp is
    // placed.
    ASSERT_EQ(list->count(), 2);
    palette->SelectTool(editor::ttStemp);
    TChildForm* doc = whiteDocument();
    list->setCurrentRow(0);
    drag(doc, {50, 40}, {50, 40});
    ASSERT_TRUE(doc->floatingLayer());
    // The 5 x 3 stamp is centred on the click at (50, 40): 50 - 2.5 = 47.5, 40 - 1.5 = 38.5, 50 +
    // 2.5 = 52.5, 40 + 1.5 = 41.5.
    EXPECT_EQ(doc->floatingLayer()->location, (editor::FloatRect{47.5, 38.5, 52.5, 41.5}));
    EXPECT_EQ(doc->floatingLayer()->raster.pixel(1, 1) >> 24,
              0u);  // the PNG keeps its transparency
    // The first stamp is committed first, so the absence of a floating layer below reflects only
    // the second placement.
    doc->CommitSelection();
    list->setCurrentRow(1);  // cannot be read: nothing is placed
    drag(doc, {50, 40}, {50, 40});
    EXPECT_FALSE(doc->floatingLayer());
}

TEST_F(Tools, PaletteChoosesToolsAndKeepsTheArrowStyle) {
    TChildForm* doc = whiteDocument();
    editor::CopyBitmap32ToClipboard(imaging::Raster(4, 4, Blue));
    palette->SelectTool(editor::ttHand);  // already current: nothing, not even a commit
    doc->PasteImage();
    // Reselecting the current tool must keep the pasted floating layer.
    palette->SelectTool(editor::ttHand);
    EXPECT_TRUE(doc->floatingLayer());
    palette->SelectTool(editor::ttPen);  // another tool commits
    EXPECT_FALSE(doc->floatingLayer());
    EXPECT_TRUE(palette->panel("pnlPen")->isVisibleTo(palette));
    EXPECT_FALSE(palette->panel("pnlArrow")->isVisibleTo(palette));
    // Choosing the double-circle style switches the tool type to ttDoubleCircle.
    palette->findChild<QToolButton*>("btnArrow4")->click();  // Double Circle
    EXPECT_EQ(palette->settings().toolType, editor::ttDoubleCircle);
    palette->SelectTool(editor::ttLine);
    // After switching to the line tool, clicking palette button 31 leaves the tool type at the
    // arrow style chosen earlier and shows the arrow panel.
    palette->toolButton(31)->click();
    EXPECT_EQ(palette->settings().toolType, editor::ttDoubleCircle);
    EXPECT_TRUE(palette->panel("pnlArrow")->isVisibleTo(palette));
}

TEST_F(Tools, HistoryStripKeepsItsOrder) {
    palette->AddHistoryColor(Red);
    palette->AddHistoryColor(Blue);
    // A colour that is already present keeps its slot, so the strip stays in first-added order.
    palette->AddHistoryColor(Red);  // already there: no move to the front
    EXPECT_EQ(palette->historyColour(1), Blue);
    EXPECT_EQ(palette->historyColour(2), Red);
}

TEST_F(Tools, SlidersFollowTheDocument) {
    auto* transparency = palette->panel("pnlTransparency")->findChild<QSlider*>();
    auto* label = palette->panel("pnlTransparency")->findChild<QLabel*>();
    // The slider change is ignored when there is no document, leaving both the setting and its
    // label at 255.
    transparency->setValue(100);  // no document yet: nothing changes
    EXPECT_EQ(palette->settings().transparency, 255);
    EXPECT_EQ(label->text(), "255");
    TChildForm* doc = whiteDocument();
    // 25 % zoom becomes a view scale of 0.25, and the status field at index 1 is updated with the
    // formatted zoom text.
    palette->setZoom(25);
    EXPECT_DOUBLE_EQ(doc->ImgView32()->scale(), 0.25);
    EXPECT_EQ(form->statusText(1), "Zoom (25%)");
}

TEST_F(Tools, ColoursGoBackToTheSettingsOnExit) {
    palette->SetPenColor(Red);
    palette->AddHistoryColor(Blue);
    // Exiting writes the palette colours to the settings, which are then reopened from the same
    // ini backend to show they were saved.
    form->acFileExitExecute();
    app::SettingsStore saved(app::makeIniBackend(ini()));
    saved.restoreAll();
    EXPECT_EQ(saved.intValue("ForgColor"), 0x0000FF);      // red as 0x00BBGGRR
    EXPECT_EQ(saved.intValue("HistoryColor1"), 0xFF0000);  // blue
}

}  // namespace
