#pragma once

#include <cstdio>
#include <string>

#include "ImageWriters.h"

namespace kestrovia::imaging::detail {

// Where a writer puts its bytes. A regular file is written beside its target
// and renamed over it only when complete, so a failed write never destroys an
// existing picture and leaves nothing half-written. Anything else (a device)
// is written directly.
class FileSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink();
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    std::FILE* get() const { return file_; }
    void write(const void* data, std::size_t bytes);
    // Flushes, closes and puts the file in place; throws when that fails.
    void finish();
    [[noreturn]] void fail(const std::string& why) const;

private:
    std::string path_;
    std::string temporary_;  // empty when writing directly
    std::FILE* file_ = nullptr;
    bool finished_ = false;
};

}  // namespace kestrovia::imaging::detail
