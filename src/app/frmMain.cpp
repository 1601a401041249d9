/*
 * Builds and runs the main window: menus, two toolbars and a tab strip, the MDI document area, a
 * four-panel status bar, the dockable tool palette and the tray icon, all driven by named commands
 * in a CommandSet. The constructor wires settings, capture delivery and callbacks, then creates
 * the widgets, then binds the handlers. An idle timer keeps command enabling in step with the
 * active document and the clipboard. Captures go through runCapture, and settings are saved once
 * more on destruction when a restore had no later save.
 */
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <cmath>
#include <cstdio>

#include "CommandIcons.h"
#include "DocumentArea.h"
#include "ErrorReport.h"
#include "HelpLinks.h"
#include "HotkeySlots.h"
#include "ShortcutCodes.h"
#include "TrayIcon.h"
#include "WindowSystemSync.h"
#include "capture/DocumentTitle.h"
#include "editor/StatusTexts.h"
#include "editor/frmChild.h"
#include "editor/frmTool.h"
#include "frmAbout.h"
#include "imaging/CursorTable.h"
#include "resources/ShutterSound.h"

namespace kestrovia::app {

namespace {

constexpr QSize kDefaultSize(912, 762);
// Widths of status panels 0 to 3; panel 1 holds the zoom text.
constexpr int kPanelWidths[4] = {160, 90, 150, 120};
const char* const kIniFileName = "Kestrovia.ini";
const QString kNewCaptureText = QStringLiteral("New");  // msgNewCapture

std::unique_ptr<SettingsBackend> chooseBackend() {
    // An INI file next to the executable takes precedence over the per-user native store.
    const QString ini = QCoreApplication::applicationDirPath() + '/' + kIniFileName;
    if (QFileInfo::exists(ini)) return makeIniBackend(ini);
    return makeNativeBackend();
}

}  // namespace

TMainForm::TMainForm(platform::Platform& platform, std::unique_ptr<SettingsBackend> settingsBackend,
                     QWidget* parent)
    : QMainWindow(parent),
      platform_(platform),
      settings_(settingsBackend ? std::move(settingsBackend) : chooseBackend()),
      delivery_(platform.sound.get(), resources::shutterSound()),
      captures_(platform, *this),
      folderSink_(
          [this] {
              // The folder, image type and quality are read at each call rather than captured, so
              // changed settings apply to the next save.
              return capture::FolderOptions{settings_.textValue(key::OutputFolder),
                                            settings_.intValue(key::SaveImageType),
                                            settings_.intValue(key::JPEGQulity)};
          },
          &reportWarning),
      captureUi_(platform, this) {
    captures_.setUi(&captureUi_);
    // The size is read from the settings each time, so a size stored by storeRectangleSize applies
    // to the next rectangle capture.
    captureUi_.rectangleDefaults = [this] {
        return QSize(settings_.intValue("CaptureRectWidth"),
                     settings_.intValue("CaptureRectHeight"));
    };
    captureUi_.storeRectangleSize = [this](QSize size) {
        settings_.write("CaptureRectWidth", size.width());
        settings_.write("CaptureRectHeight", size.height());
        // Saved at once, so the size is kept even if the program later ends without a normal save.
        saveSettings();
    };
    captureUi_.onCaptureFail = [] {
        reportError(QStringLiteral("Capture fail!"));
    };  // msgCaptureFail
    setWindowTitle(QStringLiteral("Kestrovia"));
    setWindowIcon(programIcon());
    resize(kDefaultSize);
    commands_ = new CommandSet(this);
    // The order matters: createLayout creates documents_, which createToolPalette and bindCommands
    // use.
    createLayout();
    createToolPalette();
    bindCommands();
    delivery_.setSink(capture::OutputType::Editor, this);
    delivery_.setSink(capture::OutputType::Folder, &folderSink_);
    // collectStoredProperties runs at the start of every save, so command properties are current
    // when they are written.
    settings_.setBeforeSave([this] { collectStoredProperties(); });
    closeQuestion = [this](editor::TChildForm* d) { return askBeforeClosing(d); };

    // The hotkey slots read each command's current shortcut as a stored code and trigger that
    // command when its hotkey fires.
    hotkeySlots_ = std::make_unique<HotkeySlots>(
        platform_.hotkeys.get(),
        [this](const QString& name) { return keySequenceToShortcut(action(name)->shortcut()); },
        [this](const QString& name) { action(name)->trigger(); });

    auto* trayMenu = new BannerMenu(QStringLiteral("Kestrovia"), this);
    trayMenu->setObjectName(QStringLiteral("TrayMenu"));
    commands_->fillMenu(trayMenu, app::trayMenu());
    // A double click on the icon shows the window, with the tray icon given as its source.
    tray_ = new TrayIcon(
        trayMenu, [this] { acShowExecute(ShowSource::TrayIcon); }, this);

    // The end of the desktop session exits instead of hiding, without questions.
    connect(qApp, &QGuiApplication::commitDataRequest, this, &TMainForm::QueryEndSession);

    // Asked of the clipboard when its contents change, not at every idle pass:
    // for another program's selection each question is a round trip to it.
    auto readClipboard = [this] {
        const QMimeData* contents = QGuiApplication::clipboard()->mimeData();
        clipboardHasImage_ = contents && contents->hasImage();
    };
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, readClipboard);
    // Called once directly, so the flag is right before the first clipboard change.
    readClipboard();

    // Enabling rules are evaluated whenever the interface is idle.
    idleTimer_ = new QTimer(this);
    // Every 100 ms the enabling rules run again; updateCommands is also called directly after
    // actions that change state.
    idleTimer_->setInterval(100);
    connect(idleTimer_, &QTimer::timeout, this, &TMainForm::updateCommands);
    idleTimer_->start();
    // Evaluated once now, so the commands are right before the first timer tick.
    updateCommands();
}

TMainForm::~TMainForm() {
    // Settings are saved on exit only when they were restored and no save followed; without a
    // restore, the store would hold only defaults, and saving them would overwrite the stored
    // entries.
    if (!settings_.hasSavedSinceRestore() && settingsRestored_) saveSettings();
    editor::clearSnapshotFolder();  // also what an earlier run left behind
    if (hotkeySlots_) hotkeySlots_->UnregisterHotKeys();
}

void TMainForm::createLayout() {
    commands_->fillMenuBar(menuBar());
    // The band: main toolbar, capture toolbar and tab strip, each as wide as the window.
    mainToolbar_ = new QToolBar(QStringLiteral("Main"), this);
    captureToolbar_ = new QToolBar(QStringLiteral("Capture"), this);
    tabBand_ = new QToolBar(QStringLiteral("Tabs"), this);
    mainToolbar_->setObjectName(QStringLiteral("ToolBar1"));
    captureToolbar_->setObjectName(QStringLiteral("ToolBar2"));
    tabBand_->setObjectName(QStringLiteral("TabBand"));
    // Every bar except the last gets a break after it, so the three stack as separate full-width
    // rows.
    for (QToolBar* bar : {mainToolbar_, captureToolbar_, tabBand_}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setMinimumHeight(24);
        addToolBar(Qt::TopToolBarArea, bar);
        if (bar != tabBand_) addToolBarBreak(Qt::TopToolBarArea);
    }
    commands_->fillToolbar(mainToolbar_, app::mainToolbar());
    commands_->fillToolbar(captureToolbar_, app::captureToolbar());

    tabs_ = new QTabBar(tabBand_);
    tabs_->setObjectName(QStringLiteral("PageControl1"));
    tabs_->setDocumentMode(true);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    // With the custom policy, a right click emits customContextMenuRequested, which pops up the
    // tab menu below.
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    tabBand_->addWidget(tabs_);
    auto* tabMenu = new QMenu(this);
    tabMenu->setObjectName(QStringLiteral("TabMenu"));
    commands_->fillMenu(tabMenu, app::tabContextMenu());
    connect(tabs_, &QTabBar::customContextMenuRequested, this, [this, tabMenu](const QPoint& p) {
        // Commands are refreshed before the popup, so the menu reflects the current tab state
        // rather than the last timer tick.
        updateCommands();
        tabMenu->popup(tabs_->mapToGlobal(p));
    });

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // The tool palette docks at the left or the right edge only.
    setDockOptions(QMainWindow::AnimatedDocks);
    // Giving all four corners to the side areas lets the left and right docks run the full height
    // of the window.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);

    documents_ = new DocumentArea(mdiArea_, tabs_, this);
    documents_->onStatusText = [this](int panel, const QString& text) {
        SetStatusText(panel, text);
    };
    documents_->onConfirmClose = [this](editor::TChildForm* d) { return closeQuestion(d); };
    documents_->newImageText = [] { return kNewCaptureText; };

    // Like a multiple-document frame, the title names a maximised document; set after
    // the area's own bookkeeping of the title so that ours stays.
    connect(documents_, &DocumentArea::activeCaptionChanged, this,
            [this] { QTimer::singleShot(0, this, &TMainForm::updateTitle); });

    // Four fixed-width panels; SetStatusText and statusText ignore indexes outside 0 to 3.
    for (int i = 0; i < 4; ++i) {
        statusPanels_[i] = new QLabel(this);
        statusPanels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        statusPanels_[i]->setFixedWidth(kPanelWidths[i]);
        statusBar()->addWidget(statusPanels_[i]);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // Panel 1 starts at the 100% zoom text.
    SetStatusText(1, editor::zoomText(100));
}

void TMainForm::createToolPalette() {
    // The palette is created without a parent; setWidget below places it in the dock.
    toolForm_ = new editor::TToolForm;
    toolDock_ = new QDockWidget(QStringLiteral("Tool Window"), this);
    toolDock_->setObjectName(QStringLiteral("ToolDock"));
    toolDock_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    toolDock_->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                           QDockWidget::DockWidgetFloatable);
    toolDock_->setWidget(toolForm_);
    toolDock_->hide();  // docked at the start-up tick
    toolForm_->activeDocument = [this] { return documents_->activeDocument(); };
    toolForm_->onZoomText = [this](const QString& text) { SetStatusText(1, text); };
    toolForm_->onToolCursorChanged = [this] { UpdateToolCursors(); };
    toolForm_->onError = [](const QString& text) { reportError(text); };
    documents_->onPalette = [this]() -> editor::ToolPalette* { return toolForm_; };
    documents_->onTransparencySlider = [this](int v) { toolForm_->setTransparency(v); };
    documents_->onActivated = [this](editor::TChildForm* d) {
        // The zoom is the view's scale in percent, rounded to an integer: a scale of 1.5 shows
        // 150.
        toolForm_->setZoom(static_cast<int>(std::nearbyint(d->ImgView32()->scale() * 100)));
        // Without a floating layer, the slider shows full opacity, 255.
        toolForm_->setTransparency(d->floatingLayer() ? d->floatingLayer()->opacity : 255);
    };
    // The fill colour is the palette's.
    documents_->onFillColor = [this] { return toolForm_->settings().fillColor; };
}

void TMainForm::dockToolPalette() {
    // The minimum width forces 190 px while the palette is docked and is cleared afterwards, so
    // the user can narrow the dock.
    toolDock_->setMinimumWidth(190);
    addDockWidget(Qt::LeftDockWidgetArea, toolDock_);
    toolDock_->show();
    resizeDocks({toolDock_}, {190}, Qt::Horizontal);
    toolDock_->setMinimumWidth(0);
    if (!paletteColoursRead_) {  // the palette's first activation reads its colours
        paletteColoursRead_ = true;
        editor::PaletteColours c;
        c.pen = settings_.intValue("ForgColor");
        c.fill = settings_.intValue("BackColor");
        c.defaultPen = settings_.intValue("DefForgColor");
        c.defaultFill = settings_.intValue("DefBackColor");
        // HistoryColor1 to HistoryColor5 fill history slots 0 to 4.
        for (int i = 0; i < 5; ++i)
            c.history[static_cast<std::size_t>(i)] =
                settings_.intValue(QStringLiteral("HistoryColor%1").arg(i + 1));
        toolForm_->loadColours(c);
        toolForm_->LoadStampGroups(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("/Clips"));
    }
}

void TMainForm::UpdateToolCursors() {
    // A cursor id of 0 means the tool has no cursor of its own, and the crosshair is used.
    const int id = editor::TToolForm::cursorIdFor(toolForm_->settings().toolType);
    const QCursor cursor = id ? imaging::cursorFor(id) : QCursor(Qt::CrossCursor);
    for (editor::TChildForm* d : documents_->documents())
        d->ImgView32()->viewport()->setCursor(cursor);
}

void TMainForm::bindCommands() {
    using capture::CaptureCommands;
    CommandSet& c = *commands_;
    c.setHandler("acFileClose", [this] {
        documents_->closeActive();
        // Panels 0, 2 and 3 are cleared; panel 1 keeps the zoom text.
        for (int panel : {0, 2, 3}) SetStatusText(panel, QString());
    });
    c.setHandler("acFileCloseAll", [this] { documents_->closeAll(); });
    c.setHandler("acFileExit", [this] { acFileExitExecute(); });
    c.setHandler("acEditUndo", [this] {
        if (editor::TChildForm* d = documents_->activeDocument()) d->Undo();
    });
    c.setHandler("acEditRedo", [this] {
        if (editor::TChildForm* d = documents_->activeDocument()) d->Redo();
    });
    // Builds a handler that calls the given member function on the active document and does
    // nothing when there is none.
    auto onDocument = [this](void (editor::TChildForm::*operation)()) {
        return [this, operation] {
            if (editor::TChildForm* d = documents_->activeDocument()) (d->*operation)();
        };
    };
    c.setHandler("acEditCut", onDocument(&editor::TChildForm::CutSelection));
    c.setHandler("acEditCopy", onDocument(&editor::TChildForm::CopySelection));
    c.setHandler("acEditDelete", onDocument(&editor::TChildForm::DeleteSelection));
    c.setHandler("acEditSelectAll", onDocument(&editor::TChildForm::SelectAll));
    c.setHandler("acEditPaste", [this] {
        if (editor::TChildForm* d = documents_->activeDocument()) d->PasteImage();
    });
    c.setHandler("acCaptureControl", [this] { runCapture(&CaptureCommands::captureControl); });
    c.setHandler("acCaptureWindow", [this] { runCapture(&CaptureCommands::captureWindow); });
    c.setHandler("acCaptureRegion", [this] { runCapture(&CaptureCommands::captureRegion); });
    c.setHandler("acCaptureRect", [this] { runCapture(&CaptureCommands::captureRect); });
    c.setHandler("acCaptureContinuity",
                 [this] { runCapture(&CaptureCommands::captureContinuity); });
    c.setHandler("acCaptureScreen", [this] { runCapture(&CaptureCommands::captureScreen); });
    c.setHandler("acCaptureDualScreen",
                 [this] { runCapture(&CaptureCommands::captureDualScreen); });
    c.setHandler("acCaptureRecapture", [this] { runCapture(&CaptureCommands::captureRecapture); });
    c.setHandler("acToolHideToolbar", [this] { toggleBar("acToolHideToolbar", mainToolbar_); });
    c.setHandler("acToolHideToolbar2",
                 [this] { toggleBar("acToolHideToolbar2", captureToolbar_); });
    c.setHandler("acToolHideStatusbar", [this] { toggleBar("acToolHideStatusbar", statusBar()); });
    c.setHandler("acWinCascade", [this] { mdiArea_->cascadeSubWindows(); });
    c.setHandler("acWinTile", [this] { tileHorizontally(); });
    c.setHandler("acWinMin", [this] {
        const auto windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) (*it)->showMinimized();
    });
    c.setHandler("acWinMax", [this] {
        if (QMdiSubWindow* w = mdiArea_->activeSubWindow()) w->showMaximized();
    });
    c.setHandler("acHelp", [this] { openHelp("acHelp"); });
    c.setHandler("acQnA", [this] { openHelp("acQnA"); });
    c.setHandler("acDonate", [this] { openHelp("acDonate"); });
    c.setHandler("acAbout", [this] {
        // The Korean text is chosen only when Language is exactly "Korea".
        TAboutForm about(settings_.textValue(key::Language) == QLatin1String("Korea"),
                         helpAddress(settings_.textValue("SupportSiteUrl").isEmpty()
                                         ? kDefaultSupportSite
                                         : settings_.textValue("SupportSiteUrl"),
                                     "acDonate"),
                         this);
        about.exec();
    });
    c.setHandler("acShow", [this] { acShowExecute(ShowSource::Command); });
    c.setHandler("acHide", [this] { acHideExecute(); });
    c.setHandler("acPageLeft", [this] { documents_->moveActiveTab(-1); });
    c.setHandler("acPageRight", [this] { documents_->moveActiveTab(+1); });
    c.setHandler("acCaptureAutoScroll", [] {});  // the check mark is the whole state
    c.setHandler("acToolShowTool", [this] {
        // The dock is added to the left area first if it is in no dock area, then docked and
        // shown.
        if (dockWidgetArea(toolDock_) == Qt::NoDockWidgetArea)
            addDockWidget(Qt::LeftDockWidgetArea, toolDock_);
        toolDock_->setFloating(false);
        toolDock_->show();
    });
}

void TMainForm::updateTitle() {
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    editor::TChildForm* document = documents_->activeDocument();
    // The document caption appears in the window title only while its sub-window is maximised.
    if (active && document && active->isMaximized())
        setWindowTitle(QStringLiteral("Kestrovia - [%1]").arg(document->caption()));
    else
        setWindowTitle(QStringLiteral("Kestrovia"));
}

int TMainForm::closeAnswer() const {
    return documents_->closeAnswer();
}

void TMainForm::updateCommands() {
    CommandState state;
    editor::TChildForm* document = documents_->activeDocument();
    state.hasDocument = document != nullptr;
    // Each flag is false without an active document, so the commands that depend on a document are
    // disabled.
    state.documentModified = document && document->isModified();
    state.canUndo = document && document->History().CanUndo();
    state.canRedo = document && document->History().CanRedo();
    state.hasSelection = document && document->floatingLayer();
    state.clipboardHasImage = clipboardHasImage_;
    state.canRecapture = captures_.canRecapture();
    state.activeTab = documents_->activeTabIndex();
    state.tabCount = documents_->tabCount();
    commands_->update(state);
}

void TMainForm::SetStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < 4) statusPanels_[panel]->setText(text);
}

QString TMainForm::statusText(int panel) const {
    return panel >= 0 && panel < 4 ? statusPanels_[panel]->text() : QString();
}

void TMainForm::toggleBar(const char* command, QWidget* bar) {
    // The action has already flipped its check mark, so the state it had before
    // the click is the opposite of what it shows now.
    QAction* a = action(QString::fromLatin1(command));
    // Example: when the action shows checked after the click, the bar is hidden; the check mark is
    // then set from the bar's real state, so the two cannot drift apart.
    bar->setVisible(!a->isChecked());
    a->setChecked(bar->isHidden());
}

void TMainForm::tileHorizontally() {
    const auto windows = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* w : windows)
        if (!w->isMinimized()) shown << w;
    // With no shown windows there is nothing to tile, and the division below never sees a zero.
    if (shown.isEmpty()) return;
    const QRect area = mdiArea_->viewport()->rect();
    // Integer division: three windows in a 500 px viewport get 166 px each, leaving 2 px unused at
    // the bottom.
    const int height = area.height() / static_cast<int>(shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        // showNormal restores a maximised window before its geometry is set.
        shown[i]->showNormal();
        shown[i]->setGeometry(0, i * height, area.width(), height);
    }
}

void TMainForm::openHelp(const char* command) {
    const QString base = settings_.textValue("SupportSiteUrl");
    QDesktopServices::openUrl(helpAddress(base.isEmpty() ? kDefaultSupportSite : base, command));
}

// Takes a CaptureCommands member, so every capture command shares the same reporting and follow-up
// steps.
void TMainForm::runCapture(void (capture::CaptureCommands::*command)()) {
    runReported([&] { (captures_.*command)(); });
    // Commands are refreshed right after the capture, since a capture can add a document or enable
    // recapture.
    updateCommands();
    // Hand-offs that came in while the capture ran are served now.
    QTimer::singleShot(0, this, &TMainForm::runPendingHandoffs);
}

}  // namespace kestrovia::app
