// The hand-off between two real processes: this test holds the instance and
// receives; the real program is started a second time and must hand over.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "app/PrevInstance.h"

using namespace kestrovia::app;

namespace {

class Handoff : public ::testing::Test {
protected:
    // A temporary folder that is passed to the started program as XDG_RUNTIME_DIR in startSecond;
    // first's lock and socket folder is a "Kestrovia" path inside it, so both processes look in
    // the same place.
    QTemporaryDir runtime;
    // Members are built in declaration order, so runtime exists before first takes a path inside
    // it; moving first above runtime would hand it an empty folder path.
    PrevInstance first{"Kestrovia", runtime.filePath("Kestrovia")};
    // Texts from the receiver callback, oldest first; waitForText takes them off the front.
    std::vector<QString> received;

    void SetUp() override {
        // alreadyRunning() returning false is the step that leaves this process holding the lock,
        // and a fatal failure here keeps the test body from running.
        ASSERT_FALSE(first.alreadyRunning());  // takes the instance lock
        // The callback only appends to received; it is called while events are processed, which
        // happens inside waitForText.
        ASSERT_TRUE(first.startReceiver([this](const QString& t) { received.push_back(t); }));
    }

    // Starts the real program as a second instance, without a display.
    int startSecond(const QStringList& args) {
        // The child gets this process's environment with the runtime folder overridden, so it
        // finds the instance held by this fixture rather than one in the user's real runtime
        // folder.
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.remove("DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(KESTROVIA_BINARY), args);
        // It must end at once; the receiver is not even running its loop meanwhile.
        EXPECT_TRUE(second.waitForFinished(5000)) << "the second start did not end";
        // Callers expect exit code 0 for a completed hand-off.
        return second.exitCode();
    }

    // Runs the event loop in slices of up to 20 ms until a text arrives or ms has passed, so the
    // default 3000 allows about 150 slices; it returns and removes the oldest text.
    std::optional<QString> waitForText(int ms = 3000) {
        QElapsedTimer timer;
        timer.start();
        while (received.empty() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // An empty optional means nothing arrived, which is not the same as an empty text: the
        // first case expects "" to arrive.
        if (received.empty()) return std::nullopt;
        QString t = received.front();
        received.erase(received.begin());
        return t;
    }
};

TEST_F(Handoff, SecondStartHandsOverItsFirstArgumentAndEnds) {
    struct Case {
        QStringList args;
        QString text;
        HandoffCommand command;
    };
    // Only the first argument travels: an exact "Control" gives CaptureControl, any other text
    // gives Nothing, and no argument or one of 300 characters arrives as "" and gives Show, while
    // 255 characters arrive whole.
    const Case cases[] = {
        {{}, "", HandoffCommand::Show},
        {{"Control"}, "Control", HandoffCommand::CaptureControl},
        {{"control"}, "control", HandoffCommand::Nothing},
        {{"/home/user/picture.png", "Control"}, "/home/user/picture.png", HandoffCommand::Nothing},
        {{QString(300, 'x')}, "", HandoffCommand::Show},  // too long to hand over: empty
        {{QString(255, 'y')}, QString(255, 'y'), HandoffCommand::Nothing},
    };
    for (const Case& c : cases) {
        // Cut to 20 characters so the 300-character case does not flood the failure messages.
        const QString label = c.args.join(' ').left(20);
        EXPECT_EQ(startSecond(c.args), 0) << label.toStdString();
        const auto text = waitForText();
        // The test stops at the first case that got nothing, so a late text cannot be read as the
        // answer to a following case.
        ASSERT_TRUE(text) << "nothing arrived for " << label.toStdString();
        EXPECT_EQ(*text, c.text) << label.toStdString();
        EXPECT_EQ(handoffCommand(*text), c.command) << label.toStdString();
    }
}

TEST_F(Handoff, ALockHeldByAnotherProcessMeansAlreadyRunning) {
    // second uses first's folder, so both compete for the same lock.
    PrevInstance second{"Kestrovia", first.directory()};
    EXPECT_TRUE(second.alreadyRunning());
    first.releaseInstanceMutex();
    // After the release the lock is free, so this call gets false and takes the lock itself.
    EXPECT_FALSE(second.alreadyRunning());  // the lock was free again, and is now taken
}

TEST_F(Handoff, FolderThatOthersCanEnterIsNotTrusted) {
    QTemporaryDir open;
    // 0755 lets group and others enter the folder; with such a folder the instance neither reports
    // another instance nor starts a receiver.
    ASSERT_EQ(chmod(open.path().toLocal8Bit().constData(), 0755), 0);
    PrevInstance loose{"Kestrovia", open.path()};
    EXPECT_FALSE(loose.alreadyRunning());
    EXPECT_FALSE(loose.startReceiver([](const QString&) {}));
}

TEST_F(Handoff, ConnectionsFromAnotherUserAreRefused) {
    // Only root can switch the child to another user and group.
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // Open the way on purpose, so that only the peer check stands between.
    chmod(runtime.path().toLocal8Bit().constData(), 0755);
    chmod(first.directory().toLocal8Bit().constData(), 0755);
    chmod(first.socketPath().toLocal8Bit().constData(), 0777);
    const QByteArray path = first.socketPath().toLocal8Bit();
    // The child sets the group before the user because, once the user is changed, it could no
    // longer change its group; exit codes 2 and 3 tell a failed switch and a failed connect apart
    // from success.
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        // Zero-initialising the address leaves the bytes after the copied path at zero.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(3);
        (void)!write(fd, "Control", 7);
        close(fd);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Exit 0 means the foreign process did connect and write, so only the receiver's peer check
    // can keep its text out.
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the other user could not even connect";
    // A shorter wait is enough here, since nothing should arrive at all.
    EXPECT_FALSE(waitForText(500)) << "a foreign user's hand-off was accepted";
    // The folder goes back to owner-only, because the program refuses a folder others can enter; a
    // same-user hand-off must then still get through, which shows the receiver kept running after
    // the refusal.
    chmod(first.directory().toLocal8Bit().constData(), 0700);
    EXPECT_EQ(startSecond({"Control"}), 0);
    EXPECT_EQ(waitForText().value_or("<none>"), "Control");
}

}  // namespace
