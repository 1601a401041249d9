#include "WindowSystemSync.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace kestrovia::app {

void syncWindowSystem() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;  // offscreen: nothing to wait for
    xcb_connection_t* c = x11->connection();
    // A round trip: when the reply is here, everything sent before it is done.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

}  // namespace kestrovia::app
