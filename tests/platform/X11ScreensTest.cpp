// The X11 side of the platform layer against a real X server (run under
// with-xvfb with two monitors, see tests/CMakeLists.txt).
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

#include "platform/x11/X11Pointer.h"
#include "platform/x11/X11Screens.h"

using namespace kestrovia::platform;
using x11::X11Screens;

namespace {

// SetUp paints the whole root background with expected(), so that each grab can be checked pixel
// by pixel against the formula.
class X11ScreensTest : public ::testing::Test {
protected:
    std::shared_ptr<x11::X11Connection> connection = std::make_shared<x11::X11Connection>();

    // A root background in which every pixel differs from its neighbours.
    static std::uint32_t expected(int x, int y) {
        // For example, (3, 2) gives 0x030209, since x + 3y = 9.
        return static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 |
                                          ((x + 3 * y) & 0xFF));
    }

    void SetUp() override {
        xcb_connection_t* c = connection->get();
        const xcb_screen_t* s = connection->screen();
        const int w = s->width_in_pixels, h = s->height_in_pixels;
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        // The pixmap takes the root's own depth, and each row is written as 32-bit words, w*4
        // bytes.
        xcb_create_pixmap(c, s->root_depth, pixmap, s->root, static_cast<uint16_t>(w),
                          static_cast<uint16_t>(h));
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, pixmap, 0, nullptr);
        std::vector<std::uint32_t> row(static_cast<std::size_t>(w));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) row[static_cast<std::size_t>(x)] = expected(x, y);
            // One row per request keeps each PutImage small even for the full screen width.
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<uint16_t>(w), 1, 0,
                          static_cast<int16_t>(y), 0, s->root_depth, static_cast<uint32_t>(w * 4),
                          reinterpret_cast<const uint8_t*>(row.data()));
        }
        xcb_change_window_attributes(c, s->root, XCB_CW_BACK_PIXMAP, &pixmap);
        // Width and height 0 clear the whole root window, so the new background shows at once.
        xcb_clear_area(c, 0, s->root, 0, 0, 0, 0);
        xcb_free_pixmap(c, pixmap);
        xcb_free_gc(c, gc);
        // This round trip makes sure the server has painted everything before a test grabs.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    // Inside the screen each pixel must follow expected(), and outside it must be 0, black; an
    // ASSERT failure here returns only from this helper, at the first mismatch.
    void expectPixels(const ScreenFrame& f, const Rect& area) {
        ASSERT_EQ(f.width, area.width());
        ASSERT_EQ(f.height, area.height());
        const Rect root = Rect::fromSize(0, 0, connection->screen()->width_in_pixels,
                                         connection->screen()->height_in_pixels);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const Point p{area.left + x, area.top + y};
                ASSERT_EQ(f.rgb(x, y), root.contains(p) ? expected(p.x, p.y) : 0u)
                    << "at screen " << p.x << "," << p.y;
            }
    }
};

// The server runs with two monitors: the primary one is 1920x1080 at (1280, 0), and the union of
// both is 3200x1280.
TEST_F(X11ScreensTest, MonitorsComeFromRandrWithThePrimaryFlagged) {
    X11Screens screens(connection);
    const auto monitors = screens.monitors();
    ASSERT_EQ(monitors.size(), 2u);
    EXPECT_EQ(primaryMonitor(monitors), Rect::fromSize(1280, 0, 1920, 1080));
    EXPECT_EQ(virtualDesktop(monitors), Rect::fromSize(0, 0, 3200, 1280));
}

TEST_F(X11ScreensTest, SharedMemoryAndPlainGrabsGiveTheSamePixels) {
    X11Screens shm(connection);
    // The default transport is expected to use shared memory, and Plain forces the ordinary
    // request path.
    X11Screens plain(connection, X11Screens::Transport::Plain);
    EXPECT_TRUE(shm.usesShm());
    EXPECT_FALSE(plain.usesShm());
    // The whole primary monitor, and a small odd-sized area that starts on the other monitor.
    for (const Rect& area : {Rect::fromSize(1280, 0, 1920, 1080), Rect::fromSize(7, 300, 31, 17)}) {
        expectPixels(shm.grab(area), area);
        expectPixels(plain.grab(area), area);
    }
}

TEST_F(X11ScreensTest, RepeatedGrabsReuseTheirMemory) {
    X11Screens screens(connection);
    const Rect area = Rect::fromSize(0, 0, 800, 600);
    // The same pixel pointer on the next grabs shows that the buffer is reused rather than
    // allocated again.
    const auto* first = screens.grab(area).pixels;
    EXPECT_EQ(screens.grab(area).pixels, first);
    EXPECT_EQ(screens.grab(Rect::fromSize(10, 10, 400, 300)).pixels, first);  // smaller fits too
}

TEST_F(X11ScreensTest, AreasReachingOutsideTheScreenAreBlackThere) {
    X11Screens screens(connection);
    // Rect takes left, top, right, bottom: the first area reaches over the top-left corner, the
    // second past the bottom-right of 3200x1280, and the united one lies wholly above and left of
    // the origin, so all of it must be black.
    for (const Rect& area : {Rect{-20, -10, 40, 30}, Rect{3180, 1270, 3230, 1300},
                             Rect{-5, -5, 0, 0}.united(Rect{-8, -8, -1, -1})}) {
        expectPixels(screens.grab(area), area);
    }
}

TEST_F(X11ScreensTest, ImpossibleAreasRaiseGrabError) {
    X11Screens screens(connection);
    // An empty rectangle, and one 40000 pixels wide, must throw GrabError.
    EXPECT_THROW(screens.grab(Rect{}), GrabError);
    EXPECT_THROW(screens.grab(Rect{0, 0, 40000, 10}), GrabError);
}

TEST_F(X11ScreensTest, PointerPositionIsInScreenCoordinates) {
    xcb_connection_t* c = connection->get();
    // Warps to absolute root coordinates (2000, 700) on the right monitor, and the round trip lets
    // the warp take effect before the position is read.
    xcb_warp_pointer(c, XCB_NONE, connection->root(), 0, 0, 0, 0, 2000, 700);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    EXPECT_EQ(x11::X11Pointer(connection).position(), (Point{2000, 700}));
}

}  // namespace
