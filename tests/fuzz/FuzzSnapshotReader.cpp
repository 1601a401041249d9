// libFuzzer target: the undo snapshot reader on arbitrary bytes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "imaging/codecs/SnapshotFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = memfd_create("snapshot", 0);
    if (fd < 0) return 0;
    if (write(fd, data, size) == static_cast<ssize_t>(size)) {
        kestrovia::imaging::Raster raster(3, 2, 0xFF112233u);
        const bool read = kestrovia::imaging::readSnapshot("/proc/self/fd/" + std::to_string(fd), raster);
        // A refused file leaves the raster as it was.
        if (!read && (raster.width() != 3 || raster.pixel(0, 0) != 0xFF112233u)) __builtin_trap();
    }
    close(fd);
    return 0;
}
