#pragma once

#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "PrevInstance.h"
#include "SettingsStore.h"
#include "capture/CaptureCommands.h"
#include "capture/Delivery.h"
#include "platform/Platform.h"

class QAction;
class QTimer;

namespace kestrovia::app {

// The program's frame: it owns the commands, the settings store and the capture state.
class TMainForm final : public QMainWindow, private capture::CaptureHost {
    Q_OBJECT
public:
    enum class ShowSource { Command, TrayIcon };

    // `settingsBackend` null: the per-user store, or "Kestrovia.ini" beside the
    // executable when that file exists.
    TMainForm(platform::Platform& platform,
              std::unique_ptr<SettingsBackend> settingsBackend = nullptr,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    QAction* action(const QString& name) const;
    SettingsStore& settings() { return settings_; }
    capture::CaptureCommands& captures() { return captures_; }
    bool isExiting() const { return isExiting_; }

    // The hand-off receiver's entry: empty text shows, "Control" captures a control.
    void runHandoff(const QString& text);

    void acShowExecute(ShowSource source = ShowSource::Command);
    void acHideExecute();
    void acFileExitExecute();
    void NewCapture(const imaging::ImageView& bitmap);

    // Re-evaluates every command's enabling rule.
    void updateCommands();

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

    void createCommands();
    QAction* addCommand(const char* name, const QString& caption, int shortcutCode);
    void runCapture(void (capture::CaptureCommands::*command)());
    void restoreSettings();
    void applyStoredProperties();
    void collectStoredProperties();
    void saveSettings();
    void firstActivation();
    void startupTick();
    void runPendingHandoffs();

    platform::Platform& platform_;
    SettingsStore settings_;
    capture::Delivery delivery_;
    capture::CaptureCommands captures_;
    bool isExiting_ = false;
    bool settingsRestored_ = false;
    bool firstActivationDone_ = false;
    int startState_ = 0;
    QStringList pendingHandoffs_;
    QTimer* idleTimer_ = nullptr;
};

}  // namespace kestrovia::app
