// Undo snapshots of a 3840x2160 document beside the physical floor: writing or
// reading the same bytes with one plain write() or read() in the same folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <vector>

#include "editor/unitHistory.h"
#include "imaging/codecs/SnapshotFile.h"

namespace {

using namespace kestrovia;

constexpr int kWidth = 3840, kHeight = 2160;
// 3840 x 2160 x 4 = 33,177,600 bytes per snapshot.
constexpr std::size_t kBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

// One temporary folder for the whole process, shared by every benchmark in the file.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Built once on first use; benchmarks that need to change it work on a copy.
imaging::Raster& document() {
    static imaging::Raster r = [] {
        imaging::Raster image(kWidth, kHeight);
        // x*y is at most 3839 x 2159 = 8,288,401, below 2^24, so it never reaches the top byte
        // that the OR sets.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                image.setPixel(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * y));
        return image;
    }();
    return r;
}

void Snapshot(benchmark::State& state) {
    editor::THistory history(folder().filePath("~Snap"));
    for (auto _ : state) {
        // Only Add is timed; Clear runs with the clock paused, so each iteration adds to an empty
        // history.
        history.Add(document());
        state.PauseTiming();
        history.Clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

void RawWrite(benchmark::State& state) {
    const std::string path = folder().filePath("raw.bin").toStdString();
    const imaging::Raster& image = document();
    for (auto _ : state) {
        // Open, one write of the whole raster and close are timed; the unlink is not, just as
        // Snapshot pauses for Clear.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(write(fd, image.row(0), kBytes));
        close(fd);
        state.PauseTiming();
        unlink(path.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

void Undo(benchmark::State& state) {
    const std::string path = folder().filePath("undo.bmp").toStdString();
    // The snapshot is written once before the loop, so the loop times reading only.
    imaging::writeSnapshot(document(), path);
    imaging::Raster image(kWidth, kHeight);  // the document's own raster, same size
    for (auto _ : state) benchmark::DoNotOptimize(imaging::readSnapshot(path, image));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

void RawRead(benchmark::State& state) {
    const std::string path = folder().filePath("raw-read.bin").toStdString();
    {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(write(fd, document().row(0), kBytes));
        close(fd);
    }
    std::vector<std::uint32_t> buffer(kBytes / 4);
    for (auto _ : state) {
        const int fd = open(path.c_str(), O_RDONLY);
        benchmark::DoNotOptimize(read(fd, buffer.data(), kBytes));
        close(fd);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBytes));
}

}  // namespace

BENCHMARK(Snapshot)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Undo)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawRead)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- gesture preview and merge --------------------------------------------------

#include <cstring>

#include "editor/FloatingSelection.h"
#include "editor/Shapes.h"

namespace {

// One move of a rectangle drag on a 4K document: restore the previous preview's
// area from the backup, draw the rectangle (1000 x 800, pen 3) again.
void PreviewStep(benchmark::State& state) {
    // A private copy to draw on, while backup refers to the untouched shared document.
    imaging::Raster image = document();
    const imaging::Raster& backup = document();
    const editor::ShapeStyle style{editor::ttRect, 3, 0xFF000000u, 0xFFFFFFFFu, 0};
    editor::IntPoint start{1000, 600}, last{2000, 1400};
    int wiggle = 0;
    for (auto _ : state) {
        editor::restoreFromBackup(image, backup,
                                  editor::restoreRect(style.tool, start, last, style.penWidth,
                                                      backup.width(), backup.height()));
        // wiggle flips between 1 and 0, so the corner alternates between 2001 and 2000 and each
        // step draws a different rectangle.
        last = {2000 + (wiggle ^= 1), 1400};
        imaging::Canvas canvas(image);
        editor::drawShape(canvas, start, last, style);
    }
}

// The physical floor of one preview step: copying the same area's bytes.
void PreviewFloor(benchmark::State& state) {
    imaging::Raster image = document();
    const imaging::Raster& backup = document();
    // Rows 597 to 1403 and 1007 pixels from column 997: the rectangle from 1000,600 to 2000,1400
    // widened by the pen width 3 on each side.
    for (auto _ : state)
        for (int y = 597; y < 1404; ++y)
            std::memcpy(image.row(y) + 997, backup.row(y) + 997, 1007 * 4);
    // Keeps the copies from being optimised away.
    benchmark::DoNotOptimize(image.row(0));
}

void CommitSelection1000(benchmark::State& state) {
    imaging::Raster image = document();
    // A 1000x1000 block in one colour, placed at 500,400 in the document.
    editor::FloatingLayer layer{
        imaging::Raster(1000, 1000, 0xFF336699u), {500, 400, 1500, 1400}, 255};
    for (auto _ : state) editor::mergeLayer(image, layer);
    // 1000 x 1000 x 4 = 4,000,000 bytes counted per merge.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1000 * 1000 * 4);
}

void CommitFloor(benchmark::State& state) {
    imaging::Raster image = document();
    const imaging::Raster source(1000, 1000, 0xFF336699u);
    // Copies 4,000 bytes, or 1,000 pixels, into each of rows 400 to 1399 from column 500: the
    // merge's area as a plain copy.
    for (auto _ : state)
        for (int y = 0; y < 1000; ++y) std::memcpy(image.row(400 + y) + 500, source.row(y), 4000);
    benchmark::DoNotOptimize(image.row(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 1000 * 1000 * 4);
}

}  // namespace

BENCHMARK(PreviewStep)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(PreviewFloor)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(CommitSelection1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CommitFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
