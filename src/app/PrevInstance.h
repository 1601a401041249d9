#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace kestrovia::app {

// Longest argument a second start can hand over; a longer one counts as empty.
constexpr int kMaxHandoffChars = 255;

// What the running instance does with a handed-over argument.
enum class HandoffCommand { Show, CaptureControl, Nothing };
HandoffCommand handoffCommand(const QString& text);

// One instance per user. A lock file stands in for the instance mutex, a local
// socket for the hand-off message; both live in a folder only the user can use,
// and the receiver takes connections from the same user only.
class PrevInstance : public QObject {
    Q_OBJECT
public:
    // `runtimeDir` defaults to $XDG_RUNTIME_DIR/<name>, else /tmp/<name>-<uid>.
    explicit PrevInstance(QString name, QString runtimeDir = {});
    ~PrevInstance() override;

    // True only when another process of this user holds the instance lock. When the
    // lock cannot be set up at all, false: this process then runs as a first instance.
    bool alreadyRunning();
    void releaseInstanceMutex();

    // Second start: hands `argument` to the running instance without waiting for an
    // answer. False when no instance could be reached.
    bool handOff(const QString& argument) const;

    // First start: listens for hand-offs; `onText` gets each handed-over text.
    bool startReceiver(std::function<void(const QString&)> onText);

    QString socketPath() const;
    QString directory() const { return directory_; }

private:
    bool ensurePrivateDirectory() const;
    void acceptConnection();
    void finishConnection(QLocalSocket* socket);

    QString name_;
    QString directory_;
    int lockFd_ = -1;
    QLocalServer* server_ = nullptr;
    std::function<void(const QString&)> onText_;
};

}  // namespace kestrovia::app
