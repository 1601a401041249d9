// A Full Screen capture written to PNG and JPEG in process: grab + encode +
// write, as the running program does it. Needs $DISPLAY (see run-capture-bench).
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "imaging/codecs/ImageWriters.h"
#include "imaging/codecs/PngOptions.h"
#include "platform/x11/X11Screens.h"

namespace {

using namespace kestrovia;

// Holds one X connection and the screens object built on it; grab() returns the primary monitor's
// frame as an ImageView over the frame's own pixels.
struct Screen {
    std::shared_ptr<platform::x11::X11Connection> connection =
        std::make_shared<platform::x11::X11Connection>();
    platform::x11::X11Screens screens{connection};
    imaging::ImageView grab() {
        const auto frame = screens.grab(platform::primaryMonitor(screens.monitors()));
        return {frame.pixels, frame.width, frame.height, frame.stride, true};
    }
};

// Made on first use and kept for the process, so every benchmark shares one connection.
Screen& screen() {
    static Screen s;
    return s;
}

std::string outPath(const char* name) {
    // Files go to $BENCH_OUT when it is set, else to /tmp.
    const char* dir = std::getenv("BENCH_OUT");
    return std::string(dir ? dir : "/tmp") + "/" + name;
}

double fileSize(const std::string& path) {
    struct stat info {};
    // A failed stat reports 0 bytes.
    return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) : 0;
}

// Records the size of the file left by the last iteration and labels the run with the grabbed
// size, such as "1920x1080"; it grabs once more only to read the dimensions.
void reportFile(benchmark::State& state, const std::string& path) {
    state.counters["bytes"] = fileSize(path);
    const auto image = screen().grab();
    state.SetLabel(std::to_string(image.width) + "x" + std::to_string(image.height));
}

void FullScreenToPng(benchmark::State& state) {
    const std::string path = outPath("bench-capture.png");
    // The grab sits inside the loop, so the time covers grab, encode and write.
    for (auto _ : state) imaging::writePng(screen().grab(), path);
    reportFile(state, path);
}

// Other PNG settings on the same screen, to show why the default is what it is.
void PngSettings(benchmark::State& state) {
    imaging::PngOptions options;
    options.level = static_cast<int>(state.range(0));
    options.filters = static_cast<int>(state.range(1));
    const std::string path = outPath("bench-settings.png");
    // Grabbed once outside the loop, so only encoding and writing are timed here.
    const auto image = screen().grab();
    for (auto _ : state) imaging::writePng(image, path, options);
    reportFile(state, path);
}

void FullScreenToJpeg(benchmark::State& state) {
    const std::string path = outPath("bench-capture.jpg");
    for (auto _ : state) imaging::writeJpeg(screen().grab(), path, imaging::jpegQualityForIndex(1));
    reportFile(state, path);
}

}  // namespace

BENCHMARK(FullScreenToPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FullScreenToJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
// Each Args pair becomes state.range(0), used as the compression level, and state.range(1), used
// as the filter mask.
BENCHMARK(PngSettings)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ArgNames({"level", "filters"})
    ->Args({6, PNG_ALL_FILTERS})
    ->Args({3, PNG_FILTER_UP})
    ->Args({2, PNG_FILTER_UP})
    ->Args({1, PNG_FILTER_UP})
    ->Args({3, PNG_FILTER_SUB})
    ->Args({3, PNG_FILTER_NONE})
    ->Args({2, PNG_FILTER_SUB | PNG_FILTER_UP})
    ->Args({3, PNG_FILTER_PAETH})
    ->Args({1, PNG_ALL_FILTERS});
BENCHMARK_MAIN();
