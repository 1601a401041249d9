/*
 * Starts the program as a single instance. A second launch passes its first argument to the
 * running one and exits. The first launch checks the X display, loads the platform layer, builds
 * the main window and feeds it hand-offs from later launches.
 */
#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

#include "ErrorReport.h"
#include "PrevInstance.h"
#include "frmMain.h"
#include "platform/Platform.h"
#include "platform/x11/X11Connection.h"

using namespace kestrovia;

namespace {

const QString kInstanceName = QStringLiteral("Kestrovia");

// Qt aborts when it cannot reach the display; say why instead.
bool displayAvailable() {
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    // An explicitly chosen non-xcb platform needs no X display, so the checks below are skipped.
    if (!qpa.isEmpty() && !qpa.startsWith("xcb")) return true;  // offscreen and the like
    if (qgetenv("DISPLAY").isEmpty()) {
        std::fprintf(stderr,
                     "Kestrovia needs an X display, and DISPLAY is not set.\n"
                     "Start it inside a desktop session, or use scripts/run, which starts a "
                     "virtual display when there is none.\n");
        return false;
    }
    if (!platform::x11::canOpenDisplay()) {
        std::fprintf(stderr, "Kestrovia cannot open the X display \"%s\".\n",
                     qgetenv("DISPLAY").constData());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Only the first argument is forwarded; empty text makes the running instance show itself.
    const QString argument = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    app::PrevInstance instance(kInstanceName);
    if (instance.alreadyRunning()) {
        // The second launch ends here with 0, before any QApplication exists or the display is
        // checked.
        instance.releaseInstanceMutex();
        instance.handOff(argument);
        return 0;
    }

    if (!displayAvailable()) return 1;

    QApplication application(argc, argv);
    QApplication::setApplicationName(kInstanceName);
    QApplication::setQuitOnLastWindowClosed(false);  // closing the window only hides it

    std::unique_ptr<platform::Platform> platform;
    try {
        // A platform that fails to load is reported both in a box and on stderr, and start-up ends
        // with 1.
        platform = platform::loadPlatform();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, kInstanceName,
                              QStringLiteral("Kestrovia cannot start: %1").arg(e.what()));
        std::fprintf(stderr, "Kestrovia cannot start: %s\n", e.what());
        return 1;
    }

    app::TMainForm mainForm(*platform);
    // The receiver starts only after the form exists, since each hand-off calls into it.
    instance.startReceiver([&mainForm](const QString& text) { mainForm.runHandoff(text); });
    mainForm.show();
    return application.exec();
}
