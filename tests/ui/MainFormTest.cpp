/*
 * Exercises the main window end to end on the fake platform. It covers capture commands and where
 * their images go, settings that are stored and restored, close, exit and hide behaviour, showing
 * from the tray and from a handoff, bar toggles and menu contents. Captures are checked against
 * the desktop's scripted pixels or against the documents they open. Modal dialogs are driven by a
 * short timer that answers them from inside their event loops.
 */
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "MainFormFixture.h"
#include "app/HotkeySlots.h"
#include "app/TrayIcon.h"
#include "capture/dlgCaptureRect.h"
#include "capture/frmFullSnap.h"

using namespace kestrovia;

namespace {

class MainForm : public MainFormFixture {
protected:
    // Checks that the clipboard image has the rectangle's size. It then samples every third pixel
    // in each direction against the desktop pixel at the same screen position, ignoring alpha by
    // masking to the low 24 bits.
    void expectClipboardIsScreen(const platform::Rect& screenRect) {
        const QImage image = QGuiApplication::clipboard()->image();
        ASSERT_EQ(image.size(), QSize(screenRect.width(), screenRect.height()));
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu,
                          desktop->screenPixel(screenRect.left + x, screenRect.top + y))
                    << x << "," << y;
    }
};

TEST_F(MainForm, FullScreenToTheClipboardWithTheShutter) {
    auto form = makeForm("OutputType=1\n");
    // Recapture stays off until a first capture gives it something to repeat.
    EXPECT_FALSE(form->action("acCaptureRecapture")->isEnabled());
    trigger(*form, "acCaptureScreen");
    // The full-screen capture takes only the primary monitor P, 400 x 300 at 300,0.
    expectClipboardIsScreen(platform::Rect::fromSize(300, 0, 400, 300));
    // With isSound unset, exactly one sound is played for the capture.
    EXPECT_EQ(desktop->soundsPlayed.size(), 1u);
    EXPECT_TRUE(form->isVisible());  // isAfterVisible brought it back
    EXPECT_TRUE(form->action("acCaptureRecapture")->isEnabled());
    EXPECT_TRUE(form->documents().documents().isEmpty());  // nothing opened
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainForm, DualScreenAndRepeatWithoutSound) {
    // isSound=N silences the capture, and isAfterVisible=FALSE keeps the form hidden afterwards.
    auto form = makeForm("OutputType=1\nisSound=N\nisAfterVisible=FALSE\n");
    trigger(*form, "acCaptureDualScreen");
    // The dual-screen capture covers the bounding box of both monitors. L spans x 0 to 300 and y
    // 100 to 300, P spans x 300 to 700 and y 0 to 300, so the result is 700 x 300 from the origin.
    expectClipboardIsScreen(platform::Rect{0, 0, 700, 300});
    EXPECT_TRUE(desktop->soundsPlayed.empty());
    EXPECT_FALSE(form->isVisible());  // hidden for the capture and left hidden
    // Cleared so the recapture check cannot pass on the previous image.
    QGuiApplication::clipboard()->clear();
    trigger(*form, "acCaptureRecapture");
    expectClipboardIsScreen(platform::Rect{0, 0, 700, 300});
}

TEST_F(MainForm, CapturesOpenAsNumberedModifiedDocuments) {
    // Each iteration builds a fresh form over a rewritten ini; OutputType 0 and the out-of-range 5
    // both open documents.
    for (const char* outputType : {"0", "5"}) {  // out of range means the editor too
        auto form = makeForm(QString("OutputType=%1\n").arg(outputType));
        trigger(*form, "acCaptureScreen");
        trigger(*form, "acCaptureScreen");
        trigger(*form, "acCaptureDualScreen");
        EXPECT_EQ(tabTexts(*form), (QStringList{"*New", "*New 2", "*New 3"})) << outputType;
        editor::TChildForm* active = form->documents().activeDocument();
        ASSERT_TRUE(active);
        // The last capture becomes the active document; it is numbered 3 and starts modified.
        EXPECT_EQ(active->caption(), "*New 3");
        EXPECT_TRUE(active->isModified());
        EXPECT_EQ(active->bitmap().width(), 700);
        // The pixel comes from screen position (350, 10), inside P, with alpha forced to opaque.
        EXPECT_EQ(active->bitmap().pixel(350, 10), 0xFF000000u | desktop->screenPixel(350, 10));
        EXPECT_EQ(form->statusText(0), "Image Size (700x300)");
        // Opening a document leaves the clipboard untouched.
        EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    }
}

TEST_F(MainForm, FolderDeliveryWarnsOrReportsAndNeverPretends) {
    QStringList warnings;
    // The lambda captures the local list by reference, so the reporter is cleared before the test
    // returns.
    app::setWarningReporter([&](const QString& w) { warnings << w; });
    // An empty output folder produces a warning and no fallback document.
    auto form = makeForm("OutputType=2\nOutputFolder=\n");
    trigger(*form, "acCaptureScreen");
    EXPECT_EQ(warnings, QStringList{"'' folder not found!"});
    EXPECT_TRUE(form->documents().documents().isEmpty());  // not opened instead
    form->settings().write("OutputFolder", "/proc");       // nobody can create files there
    trigger(*form, "acCaptureRecapture");
    ASSERT_EQ(errors.size(), 1);
    // The failed write is reported once, as an error naming the full target path.
    EXPECT_TRUE(errors[0].contains("/proc/Capture_1.jpg")) << errors[0].toStdString();
    form->settings().write("OutputFolder", dir.filePath("shots"));
    trigger(*form, "acCaptureRecapture");
    // The folder shots does not yet exist in the temporary directory, yet after delivery the file
    // is there, still named Capture_1.jpg.
    EXPECT_TRUE(QFile::exists(dir.filePath("shots/Capture_1.jpg")));
    app::setWarningReporter(nullptr);
}

TEST_F(MainForm, RectangleDialogStoresItsSizeAtOnce) {
    auto form = makeForm();
    // Answers the dialog, then leaves the overlay with Esc once it shows.
    QTimer driver;
    // Polls every 5 ms. It runs inside the nested event loops of the dialog and of the overlay
    // that acCaptureRect opens.
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (auto* dialog =
                qobject_cast<capture::TCaptureRecDialog*>(QApplication::activeModalWidget())) {
            // Emitting activated, as a user's choice would, lets the dialog's own handler fill in
            // the size.
            emit dialog->presets()->activated(8);  // "1280 x 1024"
            dialog->accept();
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* overlay = qobject_cast<capture::TFullSnapForm*>(w);
                overlay && overlay->isVisible()) {
                // Esc cancels the overlay, and the driver stops so that trigger can return.
                QTest::keyClick(overlay, Qt::Key_Escape);
                driver.stop();
            }
    });
    driver.start();
    trigger(*form, "acCaptureRect");
    // A separate store that reads the ini file shows the size was written to disk before any close
    // or hide.
    app::SettingsStore saved(app::makeIniBackend(ini()));
    saved.restoreAll();
    EXPECT_EQ(saved.intValue("CaptureRectWidth"), 1280);
    EXPECT_EQ(saved.intValue("CaptureRectHeight"), 1024);
    EXPECT_TRUE(form->documents().documents().isEmpty());  // cancelled in the overlay
    // Cancelling leaves no capture mode pending.
    EXPECT_EQ(form->captures().mode(), capture::cmNone);
}

TEST_F(MainForm, StoredShortcutsApplyAndTheOthersKeepTheirDefaults) {
    // Stored values replace the defaults of the listed commands, while an unlisted command such as
    // Recapture keeps its default.
    auto form = makeForm(QString("acCaptureScreen_ShortCut=%1\nacCaptureDualScreen_ShortCut=%2\n"
                                 "acCaptureAutoScroll_Checked=FALSE\n")
                             .arg(0x4000 | 0x8000 | 'S')
                             .arg(0x4000 | 'D'));
    EXPECT_EQ(form->action("acCaptureScreen")->shortcut(), QKeySequence("Ctrl+Alt+S"));
    // The stored value for Dual Screen is not taken, so the command keeps its default
    // Ctrl+Shift+F6.
    EXPECT_EQ(form->action("acCaptureDualScreen")->shortcut(), QKeySequence("Ctrl+Shift+F6"));
    EXPECT_EQ(form->action("acCaptureRecapture")->shortcut(), QKeySequence("Ctrl+Shift+F9"));
    EXPECT_FALSE(form->action("acCaptureAutoScroll")->isChecked());
}

TEST_F(MainForm, CloseHidesAndSavesAndExitQuits) {
    auto form = makeForm("OutputType=1\n");
    form->settings().write("CaptureDelay", 123);
    // Closing the window is refused, and the form hides instead.
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->isVisible());
    app::SettingsStore saved(app::makeIniBackend(ini()));
    saved.restoreAll();
    EXPECT_EQ(saved.intValue("CaptureDelay"), 123);  // the hide step writes the settings
    // Shortcuts are saved as well; this encoded value equals csF(5) in the hotkey tests.
    EXPECT_EQ(saved.intValue("acCaptureScreen_ShortCut"), 0x6000 | 0x74);
    form->show();
    // Exit really closes the window, and afterwards the exiting flag is false again.
    trigger(*form, "acFileExit");
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->isExiting());  // reset by the close query
}

TEST_F(MainForm, CancelledExitKeepsEverythingAndTheNextCloseHidesAgain) {
    auto form = makeForm();
    trigger(*form, "acCaptureScreen");
    trigger(*form, "acCaptureScreen");
    closeAnswer = 2;
    // Exit asks about the documents from the newest down and stops at the first refusal, leaving
    // the form shown and both documents open.
    trigger(*form, "acFileExit");
    EXPECT_EQ(closeQuestions, QStringList{"*New 2"});  // asked for the last one first, then stopped
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->documents().documents().size(), 2);
    // A cancelled exit does not persist: the next close hides as usual.
    EXPECT_FALSE(form->close());  // hides again
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->documents().documents().size(), 2);

    closeAnswer = 7;
    closeQuestions.clear();
    // With answer 7 both questions are asked, newest first, and every document closes.
    form->acFileExitExecute();
    QApplication::processEvents();
    EXPECT_EQ(closeQuestions, (QStringList{"*New 2", "*New"}));
    EXPECT_TRUE(form->documents().documents().isEmpty());
}

TEST_F(MainForm, SessionEndExitsWithoutHiding) {
    auto form = makeForm();
    // The session-end query alone sets the exiting flag.
    form->QueryEndSession();
    EXPECT_TRUE(form->isExiting());
}

TEST_F(MainForm, HandoffShowsOnlyWhileShowAfterCaptureIsOn) {
    auto form = makeForm("isAfterVisible=FALSE\n");
    form->acHideExecute();
    // An empty handoff shows the form only while isAfterVisible is on; here a non-empty argument
    // did not show it.
    form->runHandoff("");
    EXPECT_FALSE(form->isVisible());
    form->settings().write("isAfterVisible", true);
    form->runHandoff("something else");
    EXPECT_FALSE(form->isVisible());
    form->runHandoff("");
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainForm, TrayDoubleClickShowsEvenWhenShowAfterCaptureIsOff) {
    auto form = makeForm("isAfterVisible=FALSE\n");
    trigger(*form, "acHide");
    EXPECT_FALSE(form->isVisible());
    // acShow is bound by the same setting and leaves the form hidden.
    trigger(*form, "acShow");
    EXPECT_FALSE(form->isVisible());
    // The tray icon's double-click signal shows the form regardless of isAfterVisible.
    emit form->trayIcon()->icon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainForm, BarTogglesFlipAndShowTheirStateInTheCheckMark) {
    auto form = makeForm();
    auto* toolbar = form->findChild<QToolBar*>("ToolBar1");
    // The toggle action is checked while the bar is hidden.
    trigger(*form, "acToolHideToolbar");
    EXPECT_TRUE(toolbar->isHidden());
    EXPECT_TRUE(form->action("acToolHideToolbar")->isChecked());
    trigger(*form, "acToolHideToolbar");
    EXPECT_FALSE(toolbar->isHidden());
    EXPECT_FALSE(form->action("acToolHideToolbar")->isChecked());
    trigger(*form, "acToolHideStatusbar");
    EXPECT_TRUE(form->statusBar()->isHidden());
}

// Lists a menu's entries as object names, with '-' for separators and a submenu's object name in
// brackets.
QStringList itemNames(const QMenu* menu) {
    QStringList names;
    for (QAction* a : menu->actions())
        names << (a->isSeparator() ? "-"
                  : a->menu()      ? "[" + a->menu()->objectName() + "]"
                                   : a->objectName());
    return names;
}

TEST_F(MainForm, MenusListTheirCommandsInOrder) {
    auto form = makeForm();
    EXPECT_EQ(itemNames(form->findChild<QMenu*>("TrayMenu")), (QStringList{"acCaptureControl",
                                                                           "acCaptureWindow",
                                                                           "acCaptureRegion",
                                                                           "acCaptureRect",
                                                                           "acCaptureScreen",
                                                                           "acCaptureDualScreen",
                                                                           "acCaptureContinuity",
                                                                           "acCaptureIcon",
                                                                           "acCaptureRecapture",
                                                                           "-",
                                                                           "acShow",
                                                                           "acHide",
                                                                           "-",
                                                                           "[mnuLanguage]",
                                                                           "acToolOption",
                                                                           "-",
                                                                           "acHelp",
                                                                           "acQnA",
                                                                           "acDonate",
                                                                           "acAbout",
                                                                           "-",
                                                                           "acFileExit"}));
    EXPECT_EQ(itemNames(form->findChild<QMenu*>("TabMenu")),
              (QStringList{"acFileClose", "-", "acPageLeft", "acPageRight"}));
    EXPECT_EQ(itemNames(form->findChild<QMenu*>("mnuWindow")),
              (QStringList{"acWinCascade", "acWinTile", "-", "acWinMin", "acWinMax"}));
    QStringList titles;
    for (QAction* a : form->menuBar()->actions()) titles << a->text();
    EXPECT_EQ(titles,
              (QStringList{"File", "Edit", "Capture", "Effect", "Tools", "Window", "Help"}));
    // The text doubles the ampersand so it is displayed rather than marking a mnemonic; the
    // tooltip holds a single one.
    EXPECT_EQ(form->action("acQnA")->text(), "Q&&A Board");  // shown with its ampersand
    EXPECT_EQ(form->action("acQnA")->toolTip(), "Q&A Board");
}

}  // namespace
