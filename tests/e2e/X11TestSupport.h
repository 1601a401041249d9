#pragma once

#include <xcb/xcb.h>

#include <QImage>
#include <QString>
#include <QStringList>

// Helpers for end-to-end tests on a real X server. They use X directly, never
// the program's own platform layer, so that they check it independently.
namespace e2e {

class X11Display {
public:
    X11Display();
    ~X11Display();
    xcb_connection_t* connection() const { return c_; }
    xcb_window_t root() const { return root_; }

    // Fills the root window's background with a picture in which neighbouring
    // pixels differ, so any offset or scaling shows up.
    void paintRootPattern(int width, int height);

    // The screen's pixels in the given rectangle, as a plain GetImage sees them.
    QImage grab(int x, int y, int width, int height);

private:
    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
};

// Runs a program and returns its standard output; fails the test on errors.
QByteArray run(const QString& program, const QStringList& args, int timeoutMs = 10000);

}  // namespace e2e
