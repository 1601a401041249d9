#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "ErrorReport.h"
#include "ShortcutCodes.h"
#include "WindowSystemSync.h"
#include "resources/ShutterSound.h"

namespace kestrovia::app {

namespace {

constexpr QSize kDefaultSize(912, 762);
const char* const kIniFileName = "Kestrovia.ini";

// Capture commands whose shortcut is a stored property.
const char* const kStoredShortcutCommands[] = {
    "acCaptureControl", "acCaptureWindow",     "acCaptureRegion", "acCaptureRect",
    "acCaptureScreen",  "acCaptureContinuity", "acCaptureIcon",   "acCaptureRecapture"};

QString propertyKey(const char* command) { return QString::fromLatin1(command) + "_ShortCut"; }

std::unique_ptr<SettingsBackend> chooseBackend() {
    const QString ini = QCoreApplication::applicationDirPath() + '/' + kIniFileName;
    if (QFileInfo::exists(ini)) return makeIniBackend(ini);
    return makeNativeBackend();
}

}  // namespace

TMainForm::TMainForm(platform::Platform& platform,
                     std::unique_ptr<SettingsBackend> settingsBackend, QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      settings_(settingsBackend ? std::move(settingsBackend) : chooseBackend()),
      delivery_(platform.sound.get(), resources::shutterSound()),
      captures_(*platform.screens, *this) {
    setWindowTitle(QStringLiteral("Kestrovia"));
    resize(kDefaultSize);
    createCommands();
    settings_.setBeforeSave([this] { collectStoredProperties(); });

    // The end of the desktop session exits instead of hiding.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { isExiting_ = true; });

    idleTimer_ = new QTimer(this);
    idleTimer_->setInterval(200);
    connect(idleTimer_, &QTimer::timeout, this, &TMainForm::updateCommands);
    idleTimer_->start();
}

TMainForm::~TMainForm() {
    if (!settings_.hasSavedSinceRestore() && settingsRestored_) saveSettings();
}

QAction* TMainForm::action(const QString& name) const { return findChild<QAction*>(name); }

QAction* TMainForm::addCommand(const char* name, const QString& caption, int shortcutCode) {
    auto* a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(shortcutToKeySequence(shortcutCode));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);  // shortcuts act while the window has the focus, menu or not
    return a;
}

void TMainForm::createCommands() {
    using capture::CaptureCommands;
    namespace sc = shortcut;
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    QAction* exitAction = addCommand("acFileExit", QStringLiteral("Exit"), 0);
    connect(exitAction, &QAction::triggered, this, &TMainForm::acFileExitExecute);
    fileMenu->addAction(exitAction);

    QMenu* captureMenu = menuBar()->addMenu(QStringLiteral("Capture"));
    struct CaptureEntry {
        const char* name;
        const char* caption;
        int shortcut;
        void (CaptureCommands::*run)();
    };
    const CaptureEntry entries[] = {
        {"acCaptureScreen", "Full Screen", sc::ctrlShiftF(5), &CaptureCommands::captureScreen},
        {"acCaptureDualScreen", "Full Screen(Dual Monitor)", sc::ctrlShiftF(6),
         &CaptureCommands::captureDualScreen},
        {"acCaptureRecapture", "Repeat Last Capture", sc::ctrlShiftF(9),
         &CaptureCommands::captureRecapture},
    };
    for (const CaptureEntry& e : entries) {
        QAction* a = addCommand(e.name, QString::fromLatin1(e.caption), e.shortcut);
        a->setToolTip(a->text());
        auto run = e.run;
        connect(a, &QAction::triggered, this, [this, run] { runCapture(run); });
        captureMenu->addAction(a);
    }

    connect(addCommand("acShow", QStringLiteral("Open Kestrovia"), sc::ctrlShiftF(11)),
            &QAction::triggered, this, [this] { acShowExecute(ShowSource::Command); });
    connect(addCommand("acHide", QStringLiteral("Hide Kestrovia"), sc::ctrlShiftF(12)),
            &QAction::triggered, this, &TMainForm::acHideExecute);
    updateCommands();
}

void TMainForm::updateCommands() {
    if (QAction* a = action(QStringLiteral("acCaptureRecapture"))) a->setEnabled(captures_.canRecapture());
}

void TMainForm::runCapture(void (capture::CaptureCommands::*command)()) {
    runReported([&] { (captures_.*command)(); });
    updateCommands();
    // Hand-offs that came in while the capture ran are served now.
    QTimer::singleShot(0, this, &TMainForm::runPendingHandoffs);
}

// ---- settings -------------------------------------------------------------

void TMainForm::restoreSettings() {
    settingsRestored_ = true;
    runReported([&] { settings_.restoreAll(); });
    for (const QString& warning : settings_.warnings()) std::fprintf(stderr, "Kestrovia: %s\n", qPrintable(warning));
    applyStoredProperties();
    if (settings_.placement().isStored()) {
        setGeometry(settings_.placement().normal);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), kDefaultSize);
        r.moveCenter(screen->geometry().center());
        setGeometry(r);
    }
}

void TMainForm::applyStoredProperties() {
    for (const char* command : kStoredShortcutCommands)
        if (QAction* a = action(QString::fromLatin1(command)))
            a->setShortcut(shortcutToKeySequence(settings_.intValue(propertyKey(command))));
}

void TMainForm::collectStoredProperties() {
    for (const char* command : kStoredShortcutCommands)
        if (QAction* a = action(QString::fromLatin1(command)))
            settings_.write(propertyKey(command), keySequenceToShortcut(a->shortcut()));
    settings_.setPlacement(normalGeometry().isValid() ? normalGeometry() : geometry());
}

void TMainForm::saveSettings() {
    runReported([&] { settings_.saveAll(); });
}

// ---- start-up -------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!settingsRestored_) {
        restoreSettings();
        // Without a window manager a window may never be activated; the one-time
        // steps must still run.
        QTimer::singleShot(0, this, &TMainForm::firstActivation);
    }
}

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && settingsRestored_)
        firstActivation();
}

void TMainForm::firstActivation() {
    if (firstActivationDone_) return;
    firstActivationDone_ = true;
    captures_.resetLastCaptureRect();
    const QStringList args = QCoreApplication::arguments();
    startState_ = (args.size() > 1 && args.at(1) == QLatin1String("Control")) ? 2 : 0;
    updateCommands();
    QTimer::singleShot(1, this, &TMainForm::startupTick);
}

void TMainForm::startupTick() {
    // The control capture asked for on the command line arrives with the picker.
    runPendingHandoffs();
}

// ---- hand-off, show and hide ------------------------------------------------

void TMainForm::runHandoff(const QString& text) {
    pendingHandoffs_ << text;
    if (captures_.mode() == capture::cmNone) runPendingHandoffs();
}

void TMainForm::runPendingHandoffs() {
    while (!pendingHandoffs_.isEmpty() && captures_.mode() == capture::cmNone) {
        const QString text = pendingHandoffs_.takeFirst();
        runReported([&] {
            switch (handoffCommand(text)) {
                case HandoffCommand::Show:
                    acShowExecute(ShowSource::Command);
                    break;
                case HandoffCommand::CaptureControl:
                    if (QAction* a = action(QStringLiteral("acCaptureControl"))) a->trigger();
                    break;
                case HandoffCommand::Nothing:
                    break;
            }
        });
    }
}

void TMainForm::acShowExecute(ShowSource source) {
    if (source != ShowSource::TrayIcon && !settings_.boolValue(key::isAfterVisible)) return;
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TMainForm::acHideExecute() {
    saveSettings();
    hide();  // withdrawn: no taskbar entry; the tray icon stays
}

void TMainForm::acFileExitExecute() {
    isExiting_ = true;
    close();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!isExiting_) {
        acHideExecute();
        event->ignore();
        return;
    }
    isExiting_ = false;  // a cancelled exit leaves the next close hiding again
    event->accept();
    saveSettings();
    QCoreApplication::quit();
}

// ---- capture host -----------------------------------------------------------

capture::CaptureOptions TMainForm::captureOptions() {
    return {settings_.boolValue(key::isBeforeHide), std::max(0, settings_.intValue(key::CaptureDelay))};
}

void TMainForm::waitMilliseconds(int ms) {
    syncWindowSystem();
    if (ms > 0) {
        // The thread waits for the user (no input is taken) while the screen settles.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    syncWindowSystem();
}

void TMainForm::NewCapture(const imaging::ImageView& bitmap) {
    delivery_.newCapture(bitmap, settings_.boolValue(key::isSound), settings_.intValue(key::OutputType));
}

}  // namespace kestrovia::app
