#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A desktop for end-to-end tests on the current X display: openbox as window
// manager, trayer as tray host, and the real program with its own settings.
namespace e2e {

class DesktopSession {
public:
    // Without a window manager and tray host when `withWindowManager` is false.
    explicit DesktopSession(bool withWindowManager = true);
    ~DesktopSession();

    void startTrayHost();
    void stopTrayHost();

    // Starts the program with these lines in its settings ([General] section).
    void startProgram(const QString& settings);
    void stopProgram();

    QString mainWindow() const { return mainWindow_; }
    QString mainWindowTitle() const;
    bool isMainWindowMapped() const;
    // The program's icon window inside the tray host, or empty.
    QString trayIconWindow() const;
    // Viewable top-level windows (children of the root), as ids.
    QStringList viewableTopLevels() const;

    // Another client that can take the focus.
    QString startOtherClient();

private:
    QTemporaryDir home_;
    QProcess windowManager_;
    QProcess trayHost_;
    QProcess program_;
    QProcess other_;
    QString mainWindow_;
};

// Polls `condition` every 50 ms until it holds or `ms` have passed.
bool waitFor(const std::function<bool()>& condition, int ms = 10000);
QString xdotool(const QStringList& args);

}  // namespace e2e
