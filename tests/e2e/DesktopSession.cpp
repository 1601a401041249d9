/*
 * Runs the program under test inside a throwaway desktop: optionally openbox plus a trayer panel,
 * the program with private config and runtime directories, and a helper xmessage client. Each
 * start polls X through xprop, xdotool and xwininfo until the result is visible, since a started
 * process does not yet mean its windows exist. Callers construct the session, call startProgram
 * with extra settings lines, then query windows by the ids it found. The destructor stops the
 * program first, then the other processes.
 */
#include "DesktopSession.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "X11TestSupport.h"

namespace e2e {

// Polls every 50 ms until ms elapses, then checks once more so a condition that turns true at the
// deadline still counts.
bool waitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        if (condition()) return true;
        QThread::msleep(50);
    }
    return condition();
}

QString xdotool(const QStringList& args) {
    // Trimmed, so a search with no match gives an empty string.
    return QString::fromLocal8Bit(run("xdotool", args)).trimmed();
}

namespace {

// "Absolute upper-left X:  184" and the like from xwininfo.
int xwininfoField(const QString& info, const QString& field) {
    const QRegularExpression re(field + QStringLiteral(":\\s+(-?\\d+)"));
    const auto m = re.match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

DesktopSession::DesktopSession(bool withWindowManager) {
    // Without a window manager there is no tray host either.
    if (!withWindowManager) return;
    windowManager_.start("openbox", {});
    EXPECT_TRUE(windowManager_.waitForStarted());
    // openbox owns the WM selection once it answers for _NET_SUPPORTING_WM_CHECK.
    waitFor([] {
        return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
    });
    startTrayHost();
}

DesktopSession::~DesktopSession() {
    stopProgram();
    // Each live process gets terminate, 3 s of grace, then kill; already finished ones are
    // skipped.
    for (QProcess* p : {&other_, &trayHost_, &windowManager_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(3000)) p->kill();
        p->waitForFinished();
    }
}

// A dock-type panel at the bottom-right, 120x28 pixels, to host the program's tray icon.
void DesktopSession::startTrayHost() {
    trayHost_.start("trayer", {"--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                               "--width", "120", "--height", "28", "--SetDockType", "true"});
    EXPECT_TRUE(trayHost_.waitForStarted());
    waitFor([] {
        return run("xprop", {"-root", "-notype", "_NET_SUPPORTING_WM_CHECK"}).size() > 0 &&
               run("xdotool", {"search", "--class", "trayer"}).size() > 0;
    });
}

// Lets a test take the tray away mid-session: terminate, then kill after 3 s.
void DesktopSession::stopTrayHost() {
    trayHost_.terminate();
    if (!trayHost_.waitForFinished(3000)) trayHost_.kill();
    trayHost_.waitForFinished();
}

void DesktopSession::startProgram(const QString& settings) {
    QDir().mkpath(home_.filePath("config/Kestrovia"));
    QDir().mkpath(home_.filePath("runtime"));
    // The runtime directory is owner-only, permissions 0700.
    QFile::setPermissions(home_.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile conf(home_.filePath("config/Kestrovia/Kestrovia.conf"));
    EXPECT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The caller's lines follow [General] and the fixed delay, so they land in the same section.
    conf.write(("[General]\nCaptureDelay=100\n" + settings).toUtf8());
    conf.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", home_.filePath("runtime"));
    // An inherited platform override would keep the program off this X display.
    env.remove("QT_QPA_PLATFORM");
    program_.setProcessEnvironment(env);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(QStringLiteral(KESTROVIA_BINARY), {});
    EXPECT_TRUE(program_.waitForStarted());
    // The main window is the large one; the tray icon's window has the same name.
    waitFor([this] {
        for (const QString& id :
             xdotool({"search", "--onlyvisible", "--name", "^Kestrovia"}).split('\n')) {
            if (id.isEmpty()) continue;
            const QString info = QString::fromLocal8Bit(run("xwininfo", {"-id", id}));
            // Over 300 pixels wide picks the main window, not the tray window with the same name.
            if (xwininfoField(info, "Width") > 300) {
                mainWindow_ = id;
                return true;
            }
        }
        return false;
    });
    EXPECT_FALSE(mainWindow_.isEmpty()) << "the main window did not appear";
}

void DesktopSession::stopProgram() {
    if (program_.state() == QProcess::NotRunning) return;
    program_.terminate();
    // The program gets 5 s before it is killed.
    if (!program_.waitForFinished(5000)) program_.kill();
    program_.waitForFinished();
}

QString DesktopSession::mainWindowTitle() const {
    return xdotool({"getwindowname", mainWindow_});
}

bool DesktopSession::isMainWindowMapped() const {
    // IsViewable also requires every ancestor to be mapped.
    return run("xwininfo", {"-id", mainWindow_}).contains("IsViewable");
}

QString DesktopSession::trayIconWindow() const {
    // The icon is a child of trayer's panel; ask the tree below the panel.
    const QString panel = xdotool({"search", "--name", "^panel$"}).split('\n').value(0);
    if (panel.isEmpty()) return {};
    const QString tree = QString::fromLocal8Bit(run("xwininfo", {"-tree", "-id", panel}));
    // The first child in the panel's tree carrying the program's name; empty when there is none.
    const auto m = QRegularExpression("(0x[0-9a-f]+) \"Kestrovia\"").match(tree);
    return m.hasMatch() ? m.captured(1) : QString();
}

// One xwininfo call per child of the root, keeping only the viewable ones.
QStringList DesktopSession::viewableTopLevels() const {
    QStringList result;
    const QString tree = QString::fromLocal8Bit(run("xwininfo", {"-root", "-children"}));
    static const QRegularExpression idRe("^\\s+(0x[0-9a-f]+) ");
    for (const QString& line : tree.split('\n')) {
        const auto m = idRe.match(line);
        if (m.hasMatch() && run("xwininfo", {"-id", m.captured(1)}).contains("IsViewable"))
            result << m.captured(1);
    }
    return result;
}

QString DesktopSession::startOtherClient() {
    // Placed at +20+20 and named otherclient so xdotool can find it by class name; the returned id
    // is empty if it never becomes visible.
    other_.start("xmessage", {"-name", "otherclient", "-geometry", "+20+20", "another program"});
    EXPECT_TRUE(other_.waitForStarted());
    QString id;
    waitFor([&] {
        id =
            xdotool({"search", "--onlyvisible", "--classname", "otherclient"}).split('\n').value(0);
        return !id.isEmpty();
    });
    return id;
}

}  // namespace e2e
