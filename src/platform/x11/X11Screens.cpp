/*
 * Lists monitors and grabs rectangles of the X root window as 32-bit pixels. The constructor
 * rejects screens whose pixel format it cannot copy directly, checks for RandR 1.5 monitors and,
 * for Transport::Auto, tries a small MIT-SHM segment; if that fails the object stays on plain
 * GetImage. grab() writes into the shared segment when one exists. Without a segment, or when the
 * server answers BadMatch, it falls back to a private buffer clipped to the root. The returned
 * frame points into memory this object owns, so it is only valid until the next grab.
 */
#include "X11Screens.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/randr.h>
#include <xcb/shm.h>

#include <cstring>
#include <string>

namespace kestrovia::platform::x11 {

// One System V shared-memory segment attached to both us and the X server.
class ShmBuffer {
public:
    // Creates a segment readable and writable only by this user, maps it here and asks the server
    // to attach it under a fresh XID; each failure throws GrabError after undoing what was already
    // set up.
    ShmBuffer(xcb_connection_t* c, std::size_t bytes) : connection_(c), capacity_(bytes) {
        id_ = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
        if (id_ < 0) throw GrabError("shared memory for the screen grab is not available");
        void* address = shmat(id_, nullptr, 0);
        // shmat signals failure with (void*)-1, not null.
        if (address == reinterpret_cast<void*>(-1)) {
            shmctl(id_, IPC_RMID, nullptr);
            throw GrabError("shared memory for the screen grab cannot be attached");
        }
        memory_ = static_cast<std::uint32_t*>(address);
        segment_ = xcb_generate_id(c);
        // The read-only flag 0 lets the server write pixels into the segment; request_check waits
        // for the answer, so a refusal is seen here, not at the first grab.
        XcbReply<xcb_generic_error_t> error(
            xcb_request_check(c, xcb_shm_attach_checked(c, segment_, id_, 0)));
        // Marked for removal at once: the kernel frees it when both sides detach,
        // even if we crash.
        shmctl(id_, IPC_RMID, nullptr);
        if (error) {
            shmdt(memory_);
            throw GrabError("the X server cannot attach shared memory");
        }
    }
    // Detaches on the server and flushes so the request is sent, then unmaps locally; the kernel
    // then frees the segment, which is already marked for removal.
    ~ShmBuffer() {
        xcb_shm_detach(connection_, segment_);
        xcb_flush(connection_);
        shmdt(memory_);
    }
    // A copy would detach the same segment twice.
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    std::size_t capacity() const { return capacity_; }
    std::uint32_t* memory() const { return memory_; }
    xcb_shm_seg_t segment() const { return segment_; }

private:
    xcb_connection_t* connection_;
    // In bytes, not pixels.
    std::size_t capacity_;
    int id_ = -1;
    std::uint32_t* memory_ = nullptr;
    xcb_shm_seg_t segment_ = 0;
};

namespace {

// A null reply means the extension is absent or the query failed; either way grabs use plain
// GetImage.
bool serverHasShm(xcb_connection_t* c) {
    XcbReply<xcb_shm_query_version_reply_t> reply(
        xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
    return reply != nullptr;
}

// An empty name when the server does not answer; the reply's bytes are not NUL-terminated, hence
// the explicit length.
std::string atomName(xcb_connection_t* c, xcb_atom_t atom) {
    XcbReply<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
    if (!reply) return {};
    return std::string(xcb_get_atom_name_name(reply.get()),
                       static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
}

}  // namespace

X11Screens::X11Screens(std::shared_ptr<X11Connection> connection, Transport transport)
    : connection_(std::move(connection)) {
    // Runs first, so an unsupported screen fails construction before any extension is queried.
    checkPixelFormat();
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_randr_query_version_reply_t> version(
        xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
    // RandR monitors need 1.5: 1.4 fails the test, 1.5 and 2.0 pass.
    hasRandrMonitors_ = version && (version->major_version > 1 || version->minor_version >= 5);
    // Transport::Plain skips shared memory entirely.
    if (transport == Transport::Auto && serverHasShm(c)) {
        try {
            // A small first segment proves that attaching works (it fails for a
            // server on another host); it grows on the first real grab.
            shm_ = std::make_unique<ShmBuffer>(c, 4096);
        } catch (const GrabError&) {
            // Leaves shm_ null, so usesShm() reports false and grab() takes the plain path.
            shm_.reset();
        }
    }
}

X11Screens::~X11Screens() = default;

// Finds the pixmap format for the root depth (the last match wins) and requires 32 bits per pixel,
// depth 24 or 32 and least-significant byte first; the row copies in grabPlain and the
// shared-memory frame rely on exactly that layout.
void X11Screens::checkPixelFormat() {
    const xcb_setup_t* setup = xcb_get_setup(connection_->get());
    const std::uint8_t depth = connection_->screen()->root_depth;
    bool supported = false;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth) supported = it.data->bits_per_pixel == 32;
    if (!supported || (depth != 24 && depth != 32) ||
        setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        throw GrabError("the X screen's pixel format (depth " + std::to_string(depth) +
                        ") is not supported; a 24-bit true-colour screen is needed");
}

Rect X11Screens::rootRect() {
    xcb_connection_t* c = connection_->get();
    XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, connection_->root()), nullptr));
    if (!geometry) throw GrabError("the X server does not answer");
    return Rect::fromSize(0, 0, geometry->width, geometry->height);
}

// Asks RandR for active monitors (the last argument 1) and names each through the atom cache. If
// RandR is missing, gives no reply or lists none, the whole root becomes one primary monitor named
// "screen".
std::vector<Monitor> X11Screens::monitors() {
    xcb_connection_t* c = connection_->get();
    std::vector<Monitor> result;
    if (hasRandrMonitors_) {
        XcbReply<xcb_randr_get_monitors_reply_t> reply(xcb_randr_get_monitors_reply(
            c, xcb_randr_get_monitors(c, connection_->root(), 1), nullptr));
        if (reply) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
                 xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t* m = it.data;
                // Each atom's name is fetched from the server once, then served from the map.
                auto name = monitorNames_.find(m->name);
                if (name == monitorNames_.end())
                    name = monitorNames_.emplace(m->name, atomName(c, m->name)).first;
                result.push_back(Monitor{name->second,
                                         Rect::fromSize(m->x, m->y, m->width, m->height),
                                         m->primary != 0});
            }
        }
    }
    if (result.empty()) result.push_back(Monitor{"screen", rootRect(), true});
    return result;
}

// Reallocates and zeroes only when the size changes; at the same size the old pixels remain, and
// grab either overwrites all of them or zero-fills first.
std::uint32_t* X11Screens::destination(std::size_t pixels) {
    if (plainBuffer_.size() != pixels) plainBuffer_.assign(pixels, 0);
    return plainBuffer_.data();
}

// Fetches source in Z-pixmap format with all planes and copies it row by row into target, whose
// rows are targetStride pixels apart. At 32 bits per pixel the server's rows come packed,
// source.width() pixels each.
void X11Screens::grabPlain(const Rect& source, std::uint32_t* target, int targetStride) {
    xcb_connection_t* c = connection_->get();
    xcb_generic_error_t* rawError = nullptr;
    XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, connection_->root(),
                      static_cast<std::int16_t>(source.left), static_cast<std::int16_t>(source.top),
                      static_cast<std::uint16_t>(source.width()),
                      static_cast<std::uint16_t>(source.height()), ~0u),
        &rawError));
    XcbReply<xcb_generic_error_t> error(rawError);
    // Either a missing reply or an error is a failure; the error object is freed by its XcbReply.
    if (!reply || error) throw GrabError("the X server refused the screen grab");
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply.get()));
    const std::size_t rowBytes = static_cast<std::size_t>(source.width()) * 4;
    for (int y = 0; y < source.height(); ++y)
        std::memcpy(target + static_cast<std::ptrdiff_t>(y) * targetStride,
                    pixels + static_cast<std::ptrdiff_t>(y) * source.width(), rowBytes);
}

ScreenFrame X11Screens::grab(const Rect& area) {
    if (area.isEmpty()) throw GrabError("nothing to grab: the area is empty");
    // Sizes above 32767 are refused before the 16-bit casts below.
    if (area.width() > 32767 || area.height() > 32767)
        throw GrabError("the area to grab is too large");
    // For example 1920 x 1080 is 2,073,600 pixels, which needs an 8,294,400-byte segment.
    const std::size_t pixels = static_cast<std::size_t>(area.width()) * area.height();

    if (shm_) {
        // Straight into shared memory. The server answers BadMatch when the area
        // reaches outside the screen; only then is the screen's size asked for.
        xcb_connection_t* c = connection_->get();
        // The segment only grows, and a later smaller grab reuses it. The old one is released
        // first; if the new one cannot be made, shm_ stays null, this grab throws and later grabs
        // go plain.
        if (shm_->capacity() < pixels * 4) {
            shm_.reset();
            shm_ = std::make_unique<ShmBuffer>(c, pixels * 4);
        }
        xcb_generic_error_t* rawError = nullptr;
        XcbReply<xcb_shm_get_image_reply_t> reply(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, connection_->root(), static_cast<std::int16_t>(area.left),
                              static_cast<std::int16_t>(area.top),
                              static_cast<std::uint16_t>(area.width()),
                              static_cast<std::uint16_t>(area.height()), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, shm_->segment(), 0),
            &rawError));
        XcbReply<xcb_generic_error_t> error(rawError);
        // Stride equals width because the server packs the rows.
        if (reply && !error) return {shm_->memory(), area.width(), area.height(), area.width()};
        // Any error other than BadMatch, or no reply without an error, is fatal; BadMatch falls
        // through to the clipped plain path.
        if (!error || error->error_code != XCB_MATCH)
            throw GrabError("the X server refused the screen grab");
    }

    // Example: area (-10,-10) 100x100 on a 1280x900 root gives inside (0,0) 90x90. The offset is
    // 10*100+10 = 1010, so the pixels land 10 rows and 10 columns in and the border stays black.
    const Rect inside = area.intersected(rootRect());
    std::uint32_t* target = destination(pixels);
    if (inside != area) std::fill(target, target + pixels, 0u);  // outside the screen: black
    // An area wholly off screen yields an all-black frame without asking the server for pixels.
    if (!inside.isEmpty()) {
        const int offset = (inside.top - area.top) * area.width() + (inside.left - area.left);
        grabPlain(inside, target + offset, area.width());
    }
    return {target, area.width(), area.height(), area.width()};
}

}  // namespace kestrovia::platform::x11
