// Writes the whole X screen to a PNG file: screenshot OUT.png
#include <QImage>
#include <cstdio>

#include "X11TestSupport.h"

// Takes exactly one argument, the output path: a wrong argument count exits with 2 and a failed
// save exits with 1.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshot OUT.png\n");
        return 2;
    }
    e2e::X11Display display;
    // The rectangle is the first screen's full size from the connection setup, grabbed from the
    // origin.
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(display.connection())).data;
    const QImage image = display.grab(0, 0, s->width_in_pixels, s->height_in_pixels);
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
