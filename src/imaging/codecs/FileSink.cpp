/*
 * Output target for the writers. An existing non-regular path is opened directly; anything else
 * goes to a uniquely named temporary beside it. The destructor removes that temporary unless
 * finish succeeded, and finish renames it over the target.
 */
#include "FileSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace kestrovia::imaging::detail {

namespace {

mode_t newFileMode() {
    // umask can only be read by setting it, so it is restored at once.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

FileSink::FileSink(const std::string& path) : path_(path) {
    struct stat info {};
    const bool exists = stat(path.c_str(), &info) == 0;
    // Devices and pipes cannot be renamed over, so they are written in place.
    if (exists && !S_ISREG(info.st_mode)) {
        file_ = std::fopen(path.c_str(), "wb");
        if (!file_) fail(std::strerror(errno));
        return;
    }
    std::vector<char> name(path.begin(), path.end());
    const char suffix[] = ".partial-XXXXXX";
    // mkstemp replaces the six Xs and needs a writable, NUL-terminated buffer.
    name.insert(name.end(), suffix, suffix + sizeof suffix);  // with the terminating zero
    const int fd = mkstemp(name.data());
    if (fd < 0) fail(std::strerror(errno));
    temporary_ = name.data();
    // An existing file keeps its permission bits; a new one gets what a plain create would give.
    fchmod(fd, exists ? (info.st_mode & 07777) : newFileMode());
    file_ = fdopen(fd, "wb");
    if (!file_) {
        // Saved because close and unlink may overwrite errno before the message is built.
        const int error = errno;
        close(fd);
        unlink(temporary_.c_str());
        fail(std::strerror(error));
    }
}

FileSink::~FileSink() {
    if (finished_) return;
    if (file_) std::fclose(file_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

void FileSink::write(const void* data, std::size_t bytes) {
    if (std::fwrite(data, 1, bytes, file_) != bytes) fail(std::strerror(errno));
}

void FileSink::finish() {
    errno = 0;
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    // ferror can report failure without setting errno, hence the EIO fallback.
    const int flushError = errno ? errno : EIO;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    // Cleared first, so a later throw cannot make the destructor close the stream twice.
    file_ = nullptr;
    if (!flushed) fail(std::strerror(flushError));
    if (!closed) fail(std::strerror(closeError));
    // Rename happens only after a successful flush and close; a failure here still leaves
    // finished_ false, so the destructor deletes the temporary.
    if (!temporary_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0)
        fail(std::strerror(errno));
    finished_ = true;
}

void FileSink::fail(const std::string& why) const {
    throw ImageWriteError("Cannot write \"" + path_ + "\": " + why);
}

}  // namespace kestrovia::imaging::detail
