/*
 * Lets only one instance run per user and passes a later start's argument to it. alreadyRunning
 * takes an exclusive flock on a lock file in a private per-user directory; the instance that gets
 * the lock calls startReceiver, which listens on a local socket in the same directory. A second
 * start finds the lock held and calls handOff, which connects over plain Unix sockets, writes the
 * argument as UTF-8 and closes. The receiver accepts only peers of the same user, caps size and
 * time, and passes the text to its callback when the peer disconnects.
 */
#include "PrevInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>
#include <cerrno>
#include <cstring>

namespace kestrovia::app {

namespace {

// UTF-8 needs at most four bytes per character, so this bounds the byte size of any argument
// within the character limit.
constexpr int kMaxHandoffBytes = kMaxHandoffChars * 4;  // UTF-8
constexpr int kReceiveTimeoutMs = 2000;
// Twenty tries with 100 ms pauses wait up to about two seconds in all.
constexpr int kConnectAttempts = 20;  // the first instance may still be starting up
constexpr int kConnectPauseUs = 100'000;

QString defaultDirectory(const QString& name) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    // Falls back to /tmp when XDG_RUNTIME_DIR is unset or not a directory; for example, name x and
    // user id 1000 give /tmp/x-1000.
    if (!runtime.isEmpty() && stat(runtime.constData(), &info) == 0 && S_ISDIR(info.st_mode))
        return QString::fromLocal8Bit(runtime) + QLatin1Char('/') + name;
    return QStringLiteral("/tmp/%1-%2").arg(name).arg(getuid());
}

bool peerIsSameUser(qintptr descriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A failed credential query rejects the peer.
    if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) !=
        0)
        return false;
    return credentials.uid == getuid();
}

}  // namespace

// Empty text asks for Show and "Control" for CaptureControl; any other text maps to Nothing.
HandoffCommand handoffCommand(const QString& text) {
    if (text.isEmpty()) return HandoffCommand::Show;
    if (text == QLatin1String("Control")) return HandoffCommand::CaptureControl;
    return HandoffCommand::Nothing;
}

PrevInstance::PrevInstance(QString name, QString runtimeDir)
    : name_(std::move(name)),
      directory_(runtimeDir.isEmpty() ? defaultDirectory(name_) : std::move(runtimeDir)) {}

PrevInstance::~PrevInstance() {
    releaseInstanceMutex();
}

QString PrevInstance::socketPath() const {
    return directory_ + QLatin1Char('/') + name_ + ".socket";
}

bool PrevInstance::ensurePrivateDirectory() const {
    const QByteArray path = directory_.toLocal8Bit();
    // An already existing directory is accepted here and then checked below.
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info {};
    // lstat reports a symbolic link as a link rather than as its target, so a link fails the
    // directory test.
    if (lstat(path.constData(), &info) != 0) return false;
    // Someone else's folder, a link or one that others can enter is not ours to trust.
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 0077) == 0;
}

bool PrevInstance::alreadyRunning() {
    if (!ensurePrivateDirectory()) return false;
    const QByteArray lockPath = (directory_ + QLatin1Char('/') + name_ + ".lock").toLocal8Bit();
    const int fd = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // Non-blocking: only EWOULDBLOCK, a lock held by another process, counts as a running
    // instance, and any other failure lets this start carry on as the first.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        lockFd_ = fd;  // held until release or the end of the process
        return false;
    }
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(fd);
    return heldElsewhere;
}

void PrevInstance::releaseInstanceMutex() {
    if (lockFd_ >= 0) close(lockFd_);
    lockFd_ = -1;
}

bool PrevInstance::handOff(const QString& argument) const {
    // Plain sockets: a second start needs no toolkit and no display.
    QByteArray payload = argument.toUtf8();
    // An over-long argument is sent as an empty message, which handoffCommand maps to Show.
    if (argument.size() > kMaxHandoffChars) payload.clear();
    const QByteArray path = socketPath().toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path plus its terminating zero must fit in sun_path; the address was zeroed, so the copy
    // stays terminated.
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));

    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            qsizetype sent = 0;
            // send may write only part of the data, so the loop goes on until all is sent or a
            // call fails; MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
            while (sent < payload.size()) {
                const ssize_t n =
                    send(fd, payload.constData() + sent,
                         static_cast<std::size_t>(payload.size() - sent), MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += n;
            }
            close(fd);
            // True only when every byte went out; an empty payload counts as sent once connected.
            return sent == payload.size();
        }
        close(fd);
        // A failed connect is retried after a pause, while a failed socket() call ends the attempt
        // at once.
        usleep(kConnectPauseUs);
    }
    return false;
}

bool PrevInstance::startReceiver(std::function<void(const QString&)> onText) {
    onText_ = std::move(onText);
    if (!ensurePrivateDirectory()) return false;
    server_ = new QLocalServer(this);
    // Limits socket access to the current user, in addition to the private directory check.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(socketPath());  // a leftover of a crashed run; we hold the lock
    if (!server_->listen(socketPath())) return false;
    connect(server_, &QLocalServer::newConnection, this, &PrevInstance::acceptConnection);
    return true;
}

void PrevInstance::acceptConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        if (!peerIsSameUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, this,
                [this, socket] { finishConnection(socket); });
        // Nothing is read here; the data stays buffered until finishConnection reads it all.
        connect(socket, &QLocalSocket::readyRead, this, [socket] {
            if (socket->bytesAvailable() > kMaxHandoffBytes) {
                socket->setProperty("tooLong", true);  // like an argument too long to hand over
                socket->abort();
            }
        });
        // A sender that never finishes must not keep the connection forever; what
        // it sent so far is dropped.
        QTimer::singleShot(kReceiveTimeoutMs, socket, [socket] {
            socket->setProperty("stalled", true);
            socket->abort();
        });
        // A peer that disconnected before the signal was connected would never emit it, so it is
        // finished here.
        if (socket->state() == QLocalSocket::UnconnectedState) finishConnection(socket);
    }
}

void PrevInstance::finishConnection(QLocalSocket* socket) {
    // Abort, disconnection and the check after accept can all lead here; the property makes every
    // call after the first do nothing.
    if (socket->property("finished").toBool()) return;
    socket->setProperty("finished", true);
    const QByteArray payload = socket->readAll();
    const bool tooLong = socket->property("tooLong").toBool();
    const bool stalled = socket->property("stalled").toBool();
    socket->deleteLater();
    // A stalled connection is dropped without a callback, while an over-long one reaches the
    // callback as empty text, like an argument the sender found too long.
    if (stalled && !tooLong) return;
    QString text = QString::fromUtf8(payload);
    // Checked again after reading, to cover data that arrived without a readyRead check seeing it.
    if (tooLong || payload.size() > kMaxHandoffBytes || text.size() > kMaxHandoffChars)
        text.clear();
    if (onText_) onText_(text);
}

}  // namespace kestrovia::app
