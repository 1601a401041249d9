// Puts the busy test picture on the X screen's root window: paint-busy-screen
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "BusyScreen.h"

int main(int argc, char** argv) {
    // The offscreen platform lets Qt start without opening a display of its own; only the X calls
    // below touch the screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the text
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "paint-busy-screen: no X display\n");
        return 1;
    }
    xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const QImage picture = makeBusyScreen(s->width_in_pixels, s->height_in_pixels);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, s->root_depth, pixmap, s->root, s->width_in_pixels, s->height_in_pixels);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, pixmap, 0, nullptr);
    // One PutImage request per row keeps every request to a single scanline.
    for (int y = 0; y < picture.height(); ++y)
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, s->width_in_pixels, 1, 0,
                      static_cast<int16_t>(y), 0, s->root_depth,
                      static_cast<uint32_t>(picture.bytesPerLine()), picture.constScanLine(y));
    // Making the pixmap the root background and clearing the whole root shows it, since a width
    // and height of 0 reach the edges; the server keeps the background after the pixmap is freed.
    xcb_change_window_attributes(c, s->root, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_clear_area(c, 0, s->root, 0, 0, 0, 0);
    xcb_free_pixmap(c, pixmap);
    // A round trip waits until the server has handled every request before disconnecting.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
    return 0;
}
