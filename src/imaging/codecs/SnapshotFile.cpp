/*
 * Saves and restores undo snapshots as 32-bit top-down BMP files using raw descriptors and
 * vectored I/O. Writing sends the header and the raster's contiguous pixel block in one writev
 * loop; any failure deletes the file and throws. Reading checks that the header and the exact file
 * length match a 54-byte, 32-bit, uncompressed layout, then reads into the raster. It returns
 * false instead of throwing. Bottom-up files are also accepted, read in batches of row vectors
 * from the last row upward.
 */
#include "SnapshotFile.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "ImageWriters.h"

namespace kestrovia::imaging {

namespace {

constexpr int kHeaderBytes = 54;
// readv takes at most IOV_MAX vectors per call, so bottom-up reads are split into batches.
constexpr int kBatch = 512;  // rows per vectored call, below IOV_MAX

void put16(std::uint8_t*& p, std::uint16_t v) {
    *p++ = static_cast<std::uint8_t>(v);
    *p++ = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t*& p, std::uint32_t v) {
    put16(p, static_cast<std::uint16_t>(v));
    put16(p, static_cast<std::uint16_t>(v >> 16));
}
// p[3] is cast so shifting it by 24 cannot overflow a signed int.
std::uint32_t get32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Writes or reads every byte of the vectors, continuing after short transfers.
template <typename Call>
bool transferAll(int fd, std::vector<iovec>& vectors, Call call) {
    std::size_t first = 0;
    while (first < vectors.size()) {
        // The count passed covers only the vectors not yet fully transferred.
        const ssize_t n =
            call(fd, vectors.data() + first, static_cast<int>(vectors.size() - first));
        // A signal interruption is retried; 0 bytes or any other error ends with false.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        std::size_t left = static_cast<std::size_t>(n);
        // Skips the vectors that were fully consumed. E.g. vectors of 54 and 4000 bytes with n =
        // 100: the first is done, and the second moves on by 46 and keeps 3954 bytes.
        while (first < vectors.size() && left >= vectors[first].iov_len)
            left -= vectors[first++].iov_len;
        if (left) {
            vectors[first].iov_base = static_cast<char*>(vectors[first].iov_base) + left;
            vectors[first].iov_len -= left;
        }
    }
    return true;
}

// Closes on every early return or throw unless fd was set to -1.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) close(fd);
    }
};

}  // namespace

void writeSnapshot(const Raster& raster, const std::string& path) {
    const auto width = static_cast<std::uint32_t>(raster.width());
    const auto height = static_cast<std::uint32_t>(raster.height());
    // Raster rows are packed at the width, so the whole picture is one block of width × height × 4
    // bytes.
    const std::uint32_t imageBytes = width * height * 4;
    std::uint8_t header[kHeaderBytes];
    std::uint8_t* p = header;
    *p++ = 'B';
    *p++ = 'M';
    put32(p, kHeaderBytes + imageBytes);
    put32(p, 0);
    put32(p, kHeaderBytes);
    put32(p, 40);
    put32(p, width);
    // A negative height marks rows stored top-down, matching the raster's memory order.
    put32(p, static_cast<std::uint32_t>(-static_cast<std::int32_t>(height)));  // top-down
    put16(p, 1);
    put16(p, 32);
    put32(p, 0);
    put32(p, imageBytes);
    put32(p, 3780);
    put32(p, 3780);
    put32(p, 0);
    put32(p, 0);

    // Removes the snapshot itself, because it is written directly rather than through a temporary.
    auto fail = [&](int error) {
        unlink(path.c_str());
        throw ImageWriteError("Cannot write the undo snapshot \"" + path +
                              "\": " + std::strerror(error));
    };
    // 0600: snapshots are readable only by their owner, and O_TRUNC discards an older snapshot at
    // the same path.
    FileDescriptor file{open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    if (file.fd < 0)
        throw ImageWriteError("Cannot write the undo snapshot \"" + path +
                              "\": " + std::strerror(errno));
    std::vector<iovec> vectors{{header, sizeof header}};
    // A 0-sized raster writes only the header.
    if (imageBytes) vectors.push_back({const_cast<std::uint32_t*>(raster.row(0)), imageBytes});
    // Cleared so that a zero-byte write, which sets no errno, is reported as ENOSPC.
    errno = 0;
    if (!transferAll(file.fd, vectors, ::writev)) fail(errno ? errno : ENOSPC);
    if (close(file.fd) != 0) {
        // The descriptor is gone even when close fails, so it is cleared before fail to keep the
        // destructor from closing it again.
        file.fd = -1;
        fail(errno);
    }
    file.fd = -1;
}

bool readSnapshot(const std::string& path, Raster& raster) {
    FileDescriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return false;
    std::uint8_t header[kHeaderBytes];
    if (read(file.fd, header, sizeof header) != kHeaderBytes || header[0] != 'B' ||
        header[1] != 'M')
        return false;
    // Standard BMP offsets: 10 is the data offset, 18 the width, 22 the height, 28 the bit count
    // and 30 the compression.
    const std::uint32_t offset = get32(header + 10);
    const auto width = static_cast<std::int32_t>(get32(header + 18));
    const auto storedHeight = static_cast<std::int32_t>(get32(header + 22));
    const bool topDown = storedHeight < 0;
    const std::int32_t height = topDown ? -storedHeight : storedHeight;
    const std::uint16_t bits = static_cast<std::uint16_t>(header[28] | header[29] << 8);
    // Only the layout writeSnapshot produces is accepted: pixels right after a 54-byte header, 32
    // bits, no compression. The 65535 limit keeps the size arithmetic small.
    if (offset != kHeaderBytes || bits != 32 || get32(header + 30) != 0 || width <= 0 ||
        height <= 0 || width > 65535 || height > 65535)
        return false;
    // The file must be exactly this long, so truncated or padded files are rejected before any
    // pixel is read.
    const off_t expected = kHeaderBytes + static_cast<off_t>(width) * height * 4;
    if (lseek(file.fd, 0, SEEK_END) != expected ||
        lseek(file.fd, kHeaderBytes, SEEK_SET) != kHeaderBytes)
        return false;

    // In place when the size is unchanged (no fresh memory per undo). The length
    // was checked above, so only an I/O error could stop the read half-way.
    Raster resized;
    // On a size change the pixels go into a fresh raster, which is moved into raster only after a
    // full read, so raster is unchanged when that read fails.
    Raster& target = (raster.width() == width && raster.height() == height)
                         ? raster
                         : (resized = Raster(width, height));
    std::vector<iovec> vectors;
    if (topDown) {
        // Top-down rows match memory order, so a single vector covers the whole block.
        vectors.push_back({target.row(0), static_cast<std::size_t>(width) * height * 4});
        if (!transferAll(file.fd, vectors, ::readv)) return false;
        if (&target == &resized) raster = std::move(resized);
        return true;
    }
    vectors.reserve(kBatch);
    // The file's first row goes into the bottom raster row. E.g. height 1000 reads rows 999..488
    // in the first batch and 487..0 in the second.
    for (int y = height - 1; y >= 0;) {
        while (y >= 0 && vectors.size() < kBatch) {
            vectors.push_back({target.row(y), static_cast<std::size_t>(width) * 4});
            --y;
        }
        if (!transferAll(file.fd, vectors, ::readv)) return false;
        vectors.clear();
    }
    if (&target == &resized) raster = std::move(resized);
    return true;
}

}  // namespace kestrovia::imaging
