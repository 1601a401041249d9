/*
 * Drives the main window's multi-document area through its actions and checks that tabs,
 * sub-windows, the window title, command states and status texts stay in step with the active
 * document. Each test opens documents by triggering the screen capture command, then inspects the
 * MDI area, the tab bar and the document list. Tab order and document order are kept separately:
 * moving tabs reorders only the tab bar, and documentOfTab maps a tab index back to its document.
 * One test renders a view offscreen and checks the checkerboard and the image scaling pixel by
 * pixel.
 */
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include "MainFormFixture.h"
#include "imaging/ViewGeometry.h"

using namespace kestrovia;

namespace {

class Documents : public MainFormFixture {
protected:
    // Built while the fixture is constructed. As a member of the derived class it is destroyed
    // before the base's platform objects it was created with.
    std::unique_ptr<app::TMainForm> form = makeForm();
    // Looked up by object name on each call rather than stored.
    QMdiArea* area() { return form->findChild<QMdiArea*>("MDIClient"); }

    // With the fixture's default settings each capture opens a new document, named New, New 2, New
    // 3 and so on.
    void capture(int times) {
        for (int i = 0; i < times; ++i) trigger(*form, "acCaptureScreen");
    }
};

TEST_F(Documents, FirstDocumentOpensMaximisedAndTheNextFollowSuit) {
    capture(1);
    ASSERT_EQ(area()->subWindowList().size(), 1);
    // A lone first document already fills the area; the second capture must inherit that maximised
    // state.
    EXPECT_TRUE(area()->subWindowList()[0]->isMaximized());
    capture(1);
    EXPECT_TRUE(area()->activeSubWindow()->isMaximized());
    // Events are processed first so the title update has been handled. While the active window is
    // maximised, its caption, star included, is shown in brackets after the application name.
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), "Kestrovia - [*New 2]");
    // Restoring the window to normal size drops the bracketed part and leaves only the application
    // name.
    area()->activeSubWindow()->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), "Kestrovia");
}

TEST_F(Documents, TabsAndWindowsFollowEachOther) {
    // Three captures give the documents New, New 2 and New 3, in both tab order and creation
    // order.
    capture(3);
    auto& docs = form->documents();
    // A copy of the document list, compared later to prove that tab moves never reorder the
    // documents themselves.
    const auto all = docs.documents();
    // Selecting a tab activates its window.
    form->tabBar()->setCurrentIndex(0);
    EXPECT_EQ(docs.activeDocument(), all[0]);
    // Activating a window selects its tab.
    area()->setActiveSubWindow(area()->subWindowList(QMdiArea::CreationOrder)[1]);
    EXPECT_EQ(form->tabBar()->currentIndex(), 1);
    EXPECT_EQ(docs.activeDocument(), all[1]);

    // Moving tabs leaves the windows where they are and keeps the tab active.
    trigger(*form, "acPageLeft");
    // The tab New 2 swapped places with tab 0. The moved tab stays current, so the current index
    // follows it from 1 to 0.
    EXPECT_EQ(tabTexts(*form), (QStringList{"*New 2", "*New", "*New 3"}));
    EXPECT_EQ(form->tabBar()->currentIndex(), 0);
    EXPECT_EQ(docs.activeDocument(), all[1]);
    EXPECT_EQ(docs.documents(), all);
    EXPECT_FALSE(form->action("acPageLeft")->isEnabled());  // first tab
    EXPECT_TRUE(form->action("acPageRight")->isEnabled());
    // Two moves to the right carry New 2 from index 0 to 1 and then to 2, the end of the bar.
    trigger(*form, "acPageRight");
    trigger(*form, "acPageRight");
    EXPECT_EQ(tabTexts(*form), (QStringList{"*New", "*New 3", "*New 2"}));
    EXPECT_FALSE(form->action("acPageRight")->isEnabled());  // last tab

    // Closing removes exactly its own tab.
    trigger(*form, "acFileClose");
    // The active document, New 2 in the last tab, is closed, and the other two tabs keep their
    // order.
    EXPECT_EQ(tabTexts(*form), (QStringList{"*New", "*New 3"}));
    EXPECT_EQ(docs.documents().size(), 2);
    EXPECT_EQ(form->statusText(0), QString());  // cleared by Close
    // After a tab is removed from a reordered bar, the tab-to-document mapping must still agree
    // with the active document.
    EXPECT_EQ(docs.documentOfTab(form->tabBar()->currentIndex()), docs.activeDocument());
}

TEST_F(Documents, CommandsFollowTheActiveDocument) {
    // With no document open, the file, page and crop commands all start disabled.
    EXPECT_FALSE(form->action("acFileClose")->isEnabled());
    EXPECT_FALSE(form->action("acFileSave")->isEnabled());
    EXPECT_FALSE(form->action("acPageLeft")->isEnabled());
    EXPECT_FALSE(form->action("acPageRight")->isEnabled());
    EXPECT_FALSE(form->action("acEffectCrop")->isEnabled());
    capture(1);
    EXPECT_TRUE(form->action("acFileClose")->isEnabled());
    EXPECT_TRUE(form->action("acFileSave")->isEnabled());  // a capture is modified
    EXPECT_TRUE(form->action("acEffectRotate")->isEnabled());
    EXPECT_FALSE(form->action("acEffectCrop")->isEnabled());  // no selection
    // A fresh capture has no earlier state in its history, so Undo stays off.
    EXPECT_FALSE(form->action("acEditUndo")->isEnabled());
    form->documents().activeDocument()->SetModified(false);
    // Enabled states are recomputed by updateCommands. It is called here because the flag was
    // changed directly rather than through an action.
    form->updateCommands();
    EXPECT_FALSE(form->action("acFileSave")->isEnabled());
}

TEST_F(Documents, ModifiedMarkerOnCaptionAndTab) {
    capture(1);
    editor::TChildForm* doc = form->documents().activeDocument();
    // Clearing the flag strips the leading star from the caption, but the tab text is left as it
    // was.
    doc->SetModified(false);
    EXPECT_EQ(doc->caption(), "New");
    EXPECT_EQ(tabTexts(*form), QStringList{"*New"});  // the saving code sets the tab itself
    // The tab and the caption are renamed separately, both without a star, before the flag is set
    // again.
    form->documents().setTabText(doc, "shot.png");
    doc->setCaption("shot.png");
    doc->SetModified(true);
    doc->SetModified(true);  // a second time changes nothing
    // Setting the flag twice still gives a single star on both the caption and the tab.
    EXPECT_EQ(doc->caption(), "*shot.png");
    EXPECT_EQ(tabTexts(*form), QStringList{"*shot.png"});
}

TEST_F(Documents, ClosingAModifiedDocumentAsksAndCanBeRefused) {
    capture(1);
    // With answer 2 the close question is asked with the caption, and the document stays open.
    closeAnswer = 2;
    trigger(*form, "acFileClose");
    EXPECT_EQ(closeQuestions, QStringList{"*New"});
    EXPECT_EQ(form->documents().documents().size(), 1);
    // With answer 7 the document closes, and its tab goes with it.
    closeAnswer = 7;
    trigger(*form, "acFileClose");
    EXPECT_TRUE(form->documents().documents().isEmpty());
    EXPECT_EQ(form->tabBar()->count(), 0);
}

TEST_F(Documents, StatusTextsOfTheView) {
    // A US English default locale adds group separators, so 1600 shows as 1,600. The C locale is
    // restored at the end so that later tests see plain numbers.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // A single primary monitor of 1600 x 1200 fixes the size of the captured image.
    desktop->monitors = {{"P", platform::Rect::fromSize(0, 0, 1600, 1200), true}};
    capture(1);
    EXPECT_EQ(form->statusText(0), "Image Size (1,600x1,200)");
    EXPECT_EQ(form->statusText(1), "Zoom (100%)");
    // Slot 3 holds the selection size and stays empty while nothing is selected.
    EXPECT_EQ(form->statusText(3), QString());
    QLocale::setDefault(QLocale::c());
}

TEST_F(Documents, CheckerboardBehindAndImageDrawnAtScale) {
    capture(1);
    editor::TChildForm* doc = form->documents().activeDocument();
    imaging::ImgView32* view = doc->ImgView32();
    // A 5 x 3 image of one opaque colour replaces the capture. At scale 2 it covers 10 x 6 view
    // pixels.
    view->bitmap() = imaging::Raster(5, 3, 0xFF102030u);
    view->bitmapChanged();
    view->setScale(2.0);
    view->resize(200, 120);
    // The viewport is rendered offscreen and converted so that pixels compare as 32-bit RGB
    // values.
    const QImage shot = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Image: 10 x 6 view pixels at the top left, nearest neighbour.
    EXPECT_EQ(shot.pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(shot.pixel(9, 5), 0xFF102030u);
    // Then the checkerboard, anchored at the view's origin.
    EXPECT_EQ(shot.pixel(10, 0), 0xFFFFFFFFu);  // cell (1,0)
    EXPECT_EQ(shot.pixel(16, 0), 0xFFB0B0B0u);  // cell (2,0)
    EXPECT_EQ(shot.pixel(16, 8), 0xFFFFFFFFu);  // cell (2,1)
    // Rows 6 and 7 below the image still belong to cell (0,0). Row 8 starts cell row 1, and (7,15)
    // is the last pixel of that cell.
    EXPECT_EQ(shot.pixel(0, 8), 0xFFFFFFFFu);   // cell (0,1), below the image
    EXPECT_EQ(shot.pixel(7, 15), 0xFFFFFFFFu);
    EXPECT_EQ(shot.pixel(0, 16), 0xFFB0B0B0u);  // cell (0,2)
    const int x = shot.width() - 1, y = shot.height() - 1;
    // The far corner is compared against checkerboardPixel itself, so the pattern must hold across
    // the whole viewport, not only near the origin.
    EXPECT_EQ(shot.pixel(x, y), imaging::checkerboardPixel(x, y));
    // The coordinate rule, through the view.
    EXPECT_EQ(view->viewToImage(QPointF(-0.5, 3.9)), QPoint(0, 1));
}

TEST_F(Documents, WindowCommands) {
    trigger(*form, "acWinMax");  // nothing to maximise: nothing happens
    capture(3);
    // Tiling three windows un-maximises them and, in this area, gives each one the full viewport
    // width.
    trigger(*form, "acWinTile");
    auto windows = area()->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* w : windows) {
        EXPECT_FALSE(w->isMaximized());
        EXPECT_EQ(w->width(), area()->viewport()->width());
    }
    trigger(*form, "acWinMin");
    for (QMdiSubWindow* w : windows) EXPECT_TRUE(w->isMinimized());
    // After all windows are minimised there may be no active window, so either no active window or
    // a maximised one is accepted.
    trigger(*form, "acWinMax");
    EXPECT_TRUE(area()->activeSubWindow() == nullptr || area()->activeSubWindow()->isMaximized());
}

}  // namespace
