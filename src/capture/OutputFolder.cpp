/*
 * Writes captures into the configured output folder as the first free Capture_<n> file in the
 * format picked by index. The folder is created when missing, and a warning is shown when the
 * folder text is empty or the folder still cannot be made. FolderSink reads its options afresh on
 * each delivery and records the written path in lastFile_.
 */
#include "OutputFolder.h"

#include <QDir>
#include <QFileInfo>

#include "imaging/codecs/ImageWriters.h"

namespace kestrovia::capture {

namespace {
const QString kPathNotFound = QStringLiteral("folder not found!");  // msgPathNotFound
}

QString extensionForImageType(int index) {
    switch (index) {
        case 0:
            return QStringLiteral("bmp");
        case 1:
            return QStringLiteral("gif");
        case 2:
            return QStringLiteral("jpg");
        case 3:
            return QStringLiteral("png");
        default:
            return {};
    }
}

QString NextCaptureFileName(const QString& folder, const QString& extension) {
    // Scans from 1 upward on every call, so a deleted Capture_2 is reused before Capture_5 is
    // made; the loop ends only when a free name is found.
    for (int n = 1;; ++n) {
        const QString name =
            folder + QDir::separator() + QStringLiteral("Capture_%1.%2").arg(n).arg(extension);
        if (!QFileInfo::exists(name)) return name;
    }
}

void FolderSink::deliver(const imaging::ImageView& bitmap) {
    // Cleared first so every early return leaves lastFile() empty.
    lastFile_.clear();
    const FolderOptions o = options_();
    const QString warning = QLatin1Char('\'') + o.folder + QStringLiteral("' ") + kPathNotFound;
    if (o.folder.isEmpty()) {
        warn_(warning);
        return;
    }
    // mkpath also creates missing parent folders; the isDir check below decides success rather
    // than mkpath's return value.
    if (!QFileInfo(o.folder).isDir()) QDir().mkpath(o.folder);
    if (!QFileInfo(o.folder).isDir()) {
        warn_(warning);
        return;
    }
    const QString extension = extensionForImageType(o.imageType);
    if (extension.isEmpty()) return;  // an unknown format writes nothing
    const QString file = NextCaptureFileName(o.folder, extension);
    // encodeName gives the local 8-bit file name, which the writers take as a std::string.
    const std::string path = QFile::encodeName(file).toStdString();
    switch (o.imageType) {
        case 0:
            imaging::writeBmp(bitmap, path, bmpBits_);
            break;
        case 1:
            imaging::writeGif(bitmap, path);
            break;
        case 2:
            imaging::writeJpeg(bitmap, path, imaging::jpegQualityForIndex(o.jpegQuality));
            break;
        case 3:
            imaging::writePng(bitmap, path);
            break;
    }
    lastFile_ = file;
}

}  // namespace kestrovia::capture
