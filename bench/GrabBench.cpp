// Grab of the whole virtual desktop through our platform layer, side by side
// with a bare MIT-SHM grab and a plain GetImage of the same area.
// Needs $DISPLAY; bench/run-grab-bench runs it on Xvfb at 1080p and 4K.
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/resource.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "platform/x11/X11Screens.h"

namespace {

// Counted by the replacement operator new at the end of the file.
std::atomic<long> g_allocations{0};

// Minor page faults of the whole process so far; fresh pages touched for the first time show up
// here.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Per-iteration counters of fresh memory: C++ allocations and first-touch page faults.
struct MemoryCounters {
    // Both start values are taken when the object is built, so report() gives the increase since
    // then divided by the iterations.
    long allocations = g_allocations.load();
    long faults = minorFaults();
    void report(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["new/iter"] = static_cast<double>(g_allocations.load() - allocations) / n;
        state.counters["pagefaults/iter"] = static_cast<double>(minorFaults() - faults) / n;
    }
};

// One connection to the default display for the whole process; its error state is not checked.
xcb_connection_t* bareConnection() {
    static xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    return c;
}

xcb_screen_t* bareScreen() {
    return xcb_setup_roots_iterator(xcb_get_setup(bareConnection())).data;
}

void setSize(benchmark::State& state) {
    state.SetLabel(std::to_string(bareScreen()->width_in_pixels) + "x" +
                   std::to_string(bareScreen()->height_in_pixels));
    // Throughput assumes 4 bytes a pixel: a 1920x1080 screen counts 8,294,400 bytes per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            bareScreen()->width_in_pixels * bareScreen()->height_in_pixels * 4);
}

void GrabThroughPlatformLayer(benchmark::State& state) {
    auto connection = std::make_shared<kestrovia::platform::x11::X11Connection>();
    kestrovia::platform::x11::X11Screens screens(connection);
    // After SkipWithError the benchmark loop runs no iterations.
    if (!screens.usesShm()) state.SkipWithError("the server offers no MIT-SHM");
    auto grabDesktop = [&] {
        const auto area = kestrovia::platform::virtualDesktop(screens.monitors());
        return screens.grab(area);
    };
    // The first grab happens before the counters start, so the segment's setup does not show as
    // per-iteration allocations or faults.
    benchmark::DoNotOptimize(grabDesktop());  // warm: the segment exists and is touched
    const MemoryCounters counters;
    // Reading one pixel keeps the grab from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(grabDesktop().pixels[0]);
    counters.report(state);
    setSize(state);
}

void BareShmGrab(benchmark::State& state) {
    xcb_connection_t* c = bareConnection();
    xcb_screen_t* s = bareScreen();
    const std::size_t bytes =
        static_cast<std::size_t>(s->width_in_pixels) * s->height_in_pixels * 4;
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    auto* memory = static_cast<std::uint32_t*>(shmat(id, nullptr, 0));
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    xcb_shm_attach(c, segment, static_cast<std::uint32_t>(id), 0);
    // Marked for removal right after attaching: the segment stays while it is attached and goes
    // away once both sides detach, even if the run ends early.
    shmctl(id, IPC_RMID, nullptr);
    auto grab = [&] {
        // The ~0u plane mask asks for all planes; the pixels land in the shared segment, and only
        // the small reply is freed.
        std::free(xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, s->root, 0, 0, s->width_in_pixels, s->height_in_pixels, ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, segment, 0),
            nullptr));
    };
    grab();
    const MemoryCounters counters;
    for (auto _ : state) {
        grab();
        benchmark::DoNotOptimize(memory[0]);
    }
    counters.report(state);
    setSize(state);
    xcb_shm_detach(c, segment);
    shmdt(memory);
}

void PlainGetImage(benchmark::State& state) {
    xcb_connection_t* c = bareConnection();
    xcb_screen_t* s = bareScreen();
    const MemoryCounters counters;
    for (auto _ : state) {
        // xcb allocates each reply with malloc, so these pixel copies show up in page faults but
        // not in new/iter.
        xcb_get_image_reply_t* reply =
            xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, 0,
                                              s->width_in_pixels, s->height_in_pixels, ~0u),
                                nullptr);
        benchmark::DoNotOptimize(xcb_get_image_data(reply)[0]);
        std::free(reply);
    }
    counters.report(state);
    setSize(state);
}

}  // namespace

// Replaces the global operator new to count every C++ allocation; a zero-size request still gets a
// distinct one-byte block.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both deletes hand memory back to free, matching the malloc above.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK(GrabThroughPlatformLayer)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareShmGrab)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PlainGetImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
