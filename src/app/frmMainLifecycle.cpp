/*
 * Runs the main window's life from first show to exit. Settings are restored on the first show.
 * The one-time steps run on the first activation or on a zero-delay timer, and a later tick docks
 * the palette and works through queued hand-offs. An ordinary close only hides the window and
 * saves settings. Only an exit request closes the documents, stores the palette colours, saves,
 * releases the hotkeys and quits. The same form is also the capture host, hiding, waiting and
 * showing around each capture, and the sink that turns a delivered bitmap into a new titled
 * document.
 */
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "DocumentArea.h"
#include "ErrorReport.h"
#include "HotkeySlots.h"
#include "PrevInstance.h"
#include "ShortcutCodes.h"
#include "WindowSystemSync.h"
#include "capture/DocumentTitle.h"
#include "editor/frmChild.h"
#include "editor/frmTool.h"
#include "frmMain.h"  // settings, start-up, showing and hiding, closing, capture host
#include "imaging/CursorTable.h"

namespace kestrovia::app {

namespace {

constexpr QSize kDefaultSize(912, 762);
const QString kNewCaptureText = QStringLiteral("New");  // msgNewCapture

// Capture commands whose shortcut is a stored property.
const char* const kStoredShortcutCommands[] = {
    "acCaptureControl", "acCaptureWindow",     "acCaptureRegion", "acCaptureRect",
    "acCaptureScreen",  "acCaptureContinuity", "acCaptureIcon",   "acCaptureRecapture"};

// Stored key for a command's shortcut; for example "acCaptureWindow" gives
// "acCaptureWindow_ShortCut".
QString propertyKey(const char* command) {
    return QString::fromLatin1(command) + "_ShortCut";
}

}  // namespace

// ---- settings -------------------------------------------------------------

void TMainForm::restoreSettings() {
    // Set before restoring, so a later show never restores again, whatever restoreAll does.
    settingsRestored_ = true;
    runReported([&] { settings_.restoreAll(); });
    for (const QString& warning : settings_.warnings())
        std::fprintf(stderr, "Kestrovia: %s\n", qPrintable(warning));
    applyStoredProperties();
    if (settings_.placement().isStored()) {
        setGeometry(settings_.placement().normal);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // No stored placement: a 912x762 rectangle is centred on the primary screen. With no
        // primary screen the geometry stays as Qt chose it.
        QRect r(QPoint(), kDefaultSize);
        r.moveCenter(screen->geometry().center());
        setGeometry(r);
    }
}

void TMainForm::applyStoredProperties() {
    for (const char* command : kStoredShortcutCommands)
        action(QString::fromLatin1(command))
            ->setShortcut(shortcutToKeySequence(settings_.intValue(propertyKey(command))));
    action(QStringLiteral("acCaptureAutoScroll"))
        ->setChecked(settings_.boolValue(QStringLiteral("acCaptureAutoScroll_Checked")));
}

void TMainForm::collectStoredProperties() {
    for (const char* command : kStoredShortcutCommands)
        settings_.write(propertyKey(command),
                        keySequenceToShortcut(action(QString::fromLatin1(command))->shortcut()));
    settings_.write(QStringLiteral("acCaptureAutoScroll_Checked"),
                    action(QStringLiteral("acCaptureAutoScroll"))->isChecked());
    // When normalGeometry is not valid, the current geometry is stored instead.
    settings_.setPlacement(normalGeometry().isValid() ? normalGeometry() : geometry());
}

void TMainForm::saveSettings() {
    runReported([&] { settings_.saveAll(); });
}

// ---- start-up -------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show restores settings; shows after a hide keep what is already in memory.
    if (!settingsRestored_) {
        restoreSettings();
        // Without a window manager a window may never be activated; the one-time
        // steps must still run.
        QTimer::singleShot(0, this, &TMainForm::firstActivation);
    }
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Activations before settings are restored are ignored, so firstActivation never runs ahead of
    // restoreSettings.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && settingsRestored_)
        firstActivation();
}

void TMainForm::firstActivation() {
    // Reached from both the activation event and the zero-delay timer; the flag lets only the
    // first call through.
    if (firstActivationDone_) return;
    firstActivationDone_ = true;
    captures_.resetLastCaptureRect();
    imaging::registerCursors();
    hotkeySlots_->RegisterHotKeys();
    const QStringList args = QCoreApplication::arguments();
    // Bit 2 marks a start with "Control" as the first argument, which startupTick turns into a
    // control capture.
    startState_ = (args.size() > 1 && args.at(1) == QLatin1String("Control")) ? 2 : 0;
    updateCommands();
    // The rest runs from a timer, after the current event has returned to the loop.
    QTimer::singleShot(1, this, &TMainForm::startupTick);
}

void TMainForm::startupTick() {
    dockToolPalette();
    if (startState_ & 2) action(QStringLiteral("acCaptureControl"))->trigger();
    runPendingHandoffs();
}

// ---- hand-off, show and hide ------------------------------------------------

void TMainForm::runHandoff(const QString& text) {
    // The text is queued first; while a capture holds the mode it stays queued until
    // runPendingHandoffs runs again.
    pendingHandoffs_ << text;
    if (captures_.mode() == capture::cmNone) runPendingHandoffs();
}

void TMainForm::runPendingHandoffs() {
    // The mode is checked on each pass, so the loop stops as soon as a capture is in progress and
    // leaves the rest queued.
    while (!pendingHandoffs_.isEmpty() && captures_.mode() == capture::cmNone) {
        const QString text = pendingHandoffs_.takeFirst();
        try {
            switch (handoffCommand(text)) {
                case HandoffCommand::Show:
                    acShowExecute(ShowSource::Command);
                    break;
                case HandoffCommand::CaptureControl:
                    action(QStringLiteral("acCaptureControl"))->trigger();
                    break;
                case HandoffCommand::Nothing:
                    break;
            }
        } catch (...) {
            // The receiver swallows its errors.
        }
    }
}

void TMainForm::acShowExecute(ShowSource source) {
    // A show from a command, hand-off or capture is dropped unless isAfterVisible is set; only the
    // tray icon shows the window regardless.
    if (source != ShowSource::TrayIcon && !settings_.boolValue(key::isAfterVisible)) return;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TMainForm::acHideExecute() {
    // Saved on each hide, so the settings on disk are current while the window is hidden.
    saveSettings();
    hide();  // withdrawn: no taskbar entry; the tray icon stays
}

void TMainForm::acFileExitExecute() {
    isExiting_ = true;
    close();
}

int TMainForm::askBeforeClosing(editor::TChildForm* document) {
    // Until images can be saved, a modified one closes only when the user agrees.
    QString title = document->caption();
    if (title.startsWith(QLatin1Char('*'))) title.remove(0, 1);
    const auto answer =
        QMessageBox::question(this, QStringLiteral("Kestrovia"),
                              QStringLiteral("The image \"%1\" has changes that are not saved.\n"
                                             "Close it anyway and lose them?")
                                  .arg(title),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Maps the box onto the close-question codes: Yes gives 7 and No gives 2, which closeEvent
    // treats as a cancelled exit.
    return answer == QMessageBox::Yes ? 7 : 2;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // An ordinary close from the title bar or window manager only hides; ignoring the event keeps
    // the window alive.
    if (!isExiting_) {
        acHideExecute();
        event->ignore();
        return;
    }
    isExiting_ = false;  // a cancelled exit leaves the next close hiding again
    if (!documents_->documents().isEmpty()) {
        documents_->closeAll();
        // If closing the documents ended with answer 2, the exit is cancelled and the window stays
        // open.
        if (closeAnswer() == 2) {
            event->ignore();
            return;
        }
    }
    // Palette colours are written to the store only on exit, just before saveSettings writes it
    // out.
    const editor::PaletteColours colours = toolForm_->colours();
    settings_.write("ForgColor", colours.pen);
    settings_.write("BackColor", colours.fill);
    settings_.write("DefForgColor", colours.defaultPen);
    settings_.write("DefBackColor", colours.defaultFill);
    for (int i = 0; i < 5; ++i)
        settings_.write(QStringLiteral("HistoryColor%1").arg(i + 1),
                        colours.history[static_cast<std::size_t>(i)]);
    event->accept();
    saveSettings();
    // Hotkeys are released after saving and before the event loop is told to quit.
    hotkeySlots_->UnregisterHotKeys();
    QCoreApplication::quit();
}

// ---- capture host and delivery ---------------------------------------------

capture::CaptureOptions TMainForm::captureOptions() {
    // A negative stored delay is clamped to zero.
    return {settings_.boolValue(key::isBeforeHide),
            std::max(0, settings_.intValue(key::CaptureDelay))};
}

void TMainForm::waitMilliseconds(int ms) {
    // Syncing with the window server before and after the wait lets hiding or raising take effect
    // before the grab.
    syncWindowSystem();
    if (ms > 0) {
        // The thread waits for the user (no input is taken) while the screen settles.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    syncWindowSystem();
}

void TMainForm::returnForeground() {
    // A capture that hid the form leaves it hidden; only a visible form is brought forward again.
    if (!isVisible()) return;
    raise();
    activateWindow();
}

bool TMainForm::autoScroll() {
    return action(QStringLiteral("acCaptureAutoScroll"))->isChecked();
}

void TMainForm::NewCapture(const imaging::ImageView& bitmap) {
    delivery_.newCapture(bitmap, settings_.boolValue(key::isSound),
                         settings_.intValue(key::OutputType));
}

void TMainForm::deliver(const imaging::ImageView& bitmap) {
    // The title is chosen from "New" against the titles of the open documents.
    const QString title = capture::chooseCaptureTitle(kNewCaptureText, documents_->titles());
    editor::TChildForm* document = documents_->CreateDocument(title);
    // Zoom is reset to 100 and the cursors refreshed before the image goes into the new view.
    toolForm_->setZoom(100);
    UpdateToolCursors();
    document->setCapturedImage(bitmap);
    updateCommands();
}

}  // namespace kestrovia::app
