/*
 * Connects to the X display named by the environment and drives it with raw xcb requests, so the
 * checks do not go through the program's own code. A test first paints a known picture into the
 * root window's background, then reads any screen rectangle back as an RGB32 image and compares it
 * with the program's output. Both calls use the connection and root window the constructor stores,
 * and paintRootPattern ends with a round trip so that a later grab already sees the new
 * background. run launches external tools and turns a hang into a recorded test failure.
 */
#include "X11TestSupport.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace e2e {

X11Display::X11Display() {
    c_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even when it fails, so failure is detected with
    // xcb_connection_has_error and thrown.
    if (xcb_connection_has_error(c_)) throw std::runtime_error("no X display");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
}

X11Display::~X11Display() {
    xcb_disconnect(c_);
}

void X11Display::paintRootPattern(int width, int height) {
    const xcb_pixmap_t pixmap = xcb_generate_id(c_);
    // Depth 24 with 32-bit words per pixel below matches the row layout written by xcb_put_image.
    xcb_create_pixmap(c_, 24, pixmap, root_, static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height));
    const xcb_gcontext_t gc = xcb_generate_id(c_);
    xcb_create_gc(c_, gc, pixmap, 0, nullptr);
    // Row by row, to stay below the request size limit.
    std::vector<uint32_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[static_cast<std::size_t>(x)] = static_cast<uint32_t>(
                ((x * 3) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | ((x ^ y) & 0xFF));
        // One row per request keeps each PutImage under the request size limit, whatever the
        // width.
        xcb_put_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(width), 1, 0,
                      static_cast<int16_t>(y), 0, 24, static_cast<uint32_t>(width * 4),
                      reinterpret_cast<const uint8_t*>(row.data()));
    }
    // The pixmap becomes the root's background, and clearing with width and height 0 repaints to
    // the window's edges; the server keeps the background, so the pixmap can be freed afterwards.
    xcb_change_window_attributes(c_, root_, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_clear_area(c_, 0, root_, 0, 0, 0, 0);
    xcb_free_gc(c_, gc);
    xcb_free_pixmap(c_, pixmap);
    // GetInputFocus needs a reply, so this round trip flushes every request above and waits until
    // the server has handled them.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

QImage X11Display::grab(int x, int y, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // A plane mask of ~0u asks for every plane; a null reply, for example for an area off the
    // screen, becomes an exception.
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(x),
                      static_cast<int16_t>(y), static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), ~0u),
        nullptr);
    if (!reply) throw std::runtime_error("GetImage failed");
    const uint8_t* data = xcb_get_image_data(reply);
    // Copies width*4 bytes per row from the reply, which is taken as packed 32-bit pixels, into
    // each scanline of the image.
    for (int row = 0; row < height; ++row)
        std::memcpy(image.scanLine(row), data + static_cast<std::ptrdiff_t>(row) * width * 4,
                    static_cast<std::size_t>(width) * 4);
    std::free(reply);
    return image;
}

QByteArray run(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    // On a timeout the process is killed and reaped, and ADD_FAILURE records the failure without
    // stopping the test, which then gets empty output.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    // Only standard output is returned; standard error is not part of the result.
    return p.readAllStandardOutput();
}

}  // namespace e2e
