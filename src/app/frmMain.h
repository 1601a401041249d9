#pragma once

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

#include "CommandSet.h"
#include "SettingsStore.h"
#include "capture/CaptureCommands.h"
#include "capture/Delivery.h"
#include "capture/OutputFolder.h"
#include "capture/QtCaptureUi.h"
#include "platform/Platform.h"

class QDockWidget;
class QLabel;
class QMdiArea;
class QTabBar;
class QTimer;
class QToolBar;

namespace kestrovia::editor {
class TChildForm;
class TToolForm;
}  // namespace kestrovia::editor

namespace kestrovia::app {

class DocumentArea;
class HotkeySlots;
class TrayIcon;

// The program's frame: it owns the commands, the settings store, the capture
// state, the documents and their tabs, the tray icon and the global hotkeys.
class TMainForm final : public QMainWindow,
                        private capture::CaptureHost,
                        private capture::CaptureSink {
    Q_OBJECT
public:
    enum class ShowSource { Command, TrayIcon };

    // `settingsBackend` null: the per-user store, or "Kestrovia.ini" beside the
    // executable when that file exists.
    TMainForm(platform::Platform& platform,
              std::unique_ptr<SettingsBackend> settingsBackend = nullptr,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    QAction* action(const QString& name) const { return commands_->action(name); }
    CommandSet& commands() { return *commands_; }
    SettingsStore& settings() { return settings_; }
    capture::CaptureCommands& captures() { return captures_; }
    DocumentArea& documents() { return *documents_; }
    TrayIcon* trayIcon() const { return tray_; }
    editor::TToolForm* toolForm() const { return toolForm_; }
    QDockWidget* toolDock() const { return toolDock_; }
    // Gives every document view the cursor of the current tool.
    void UpdateToolCursors();
    QTabBar* tabBar() const { return tabs_; }
    bool isExiting() const { return isExiting_; }
    int closeAnswer() const;

    // SetStatusText: one of the four status-bar panels.
    void SetStatusText(int panel, const QString& text);
    QString statusText(int panel) const;

    // The hand-off receiver's entry: empty text shows, "Control" captures a control.
    void runHandoff(const QString& text);

    void acShowExecute(ShowSource source = ShowSource::Command);
    void acHideExecute();
    void acFileExitExecute();
    // The desktop session is ending: the next close exits instead of hiding.
    void QueryEndSession() { isExiting_ = true; }
    void NewCapture(const imaging::ImageView& bitmap);

    // Re-evaluates every command's enabling rule (also done when the interface is idle).
    void updateCommands();

    // While the Options dialog exists hotkeys are dropped; it also takes them
    // away and gives them back around its life.
    HotkeySlots& hotkeys() { return *hotkeySlots_; }

    // The capture modes' windows; tests replace them with scripted ones.
    void setCaptureUi(capture::CaptureUi* ui) { captures_.setUi(ui); }

    // Answers a modified document's close question (6, 7 or 2); tests replace the box.
    std::function<int(editor::TChildForm*)> closeQuestion;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // capture::CaptureHost
    capture::CaptureOptions captureOptions() override;
    void hideForCapture() override { acHideExecute(); }
    void showAfterCapture() override { acShowExecute(ShowSource::Command); }
    void waitMilliseconds(int ms) override;
    void newCapture(const imaging::ImageView& bitmap) override { NewCapture(bitmap); }
    void setSeriesDelivery(bool series) override {
        folderSink_.setBmpBitsPerPixel(series ? 32 : 24);
    }
    void returnForeground() override;
    bool autoScroll() override;
    // capture::CaptureSink: delivery to the editor
    void deliver(const imaging::ImageView& bitmap) override;

    void createLayout();
    void createToolPalette();
    void dockToolPalette();
    void updateTitle();
    void bindCommands();
    void runCapture(void (capture::CaptureCommands::*command)());
    void restoreSettings();
    void applyStoredProperties();
    void collectStoredProperties();
    void saveSettings();
    void firstActivation();
    void startupTick();
    void runPendingHandoffs();
    void toggleBar(const char* command, QWidget* bar);
    void tileHorizontally();
    void openHelp(const char* command);
    int askBeforeClosing(editor::TChildForm* document);

    platform::Platform& platform_;
    SettingsStore settings_;
    capture::Delivery delivery_;
    capture::CaptureCommands captures_;
    capture::FolderSink folderSink_;
    capture::QtCaptureUi captureUi_;
    CommandSet* commands_ = nullptr;
    DocumentArea* documents_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QToolBar* mainToolbar_ = nullptr;
    QToolBar* captureToolbar_ = nullptr;
    QToolBar* tabBand_ = nullptr;
    QLabel* statusPanels_[4] = {};
    TrayIcon* tray_ = nullptr;
    editor::TToolForm* toolForm_ = nullptr;
    QDockWidget* toolDock_ = nullptr;
    bool paletteColoursRead_ = false;
    std::unique_ptr<HotkeySlots> hotkeySlots_;
    bool isExiting_ = false;
    bool clipboardHasImage_ = false;
    bool settingsRestored_ = false;
    bool firstActivationDone_ = false;
    int startState_ = 0;
    QStringList pendingHandoffs_;
    QTimer* idleTimer_ = nullptr;
};

}  // namespace kestrovia::app
