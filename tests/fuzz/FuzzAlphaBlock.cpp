// libFuzzer target: the clipboard's alpha block applied to a small raster.
#include <QByteArray>
#include <cstdint>

#include "editor/unitClipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestrovia::imaging::Raster raster(4, 3, 0xFF000000u);
    try {
        kestrovia::editor::applyAlphaBlock(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), raster);
    } catch (const kestrovia::editor::ClipboardError&) {
    }
    return 0;
}
