/*
 * Keeps an undo history of whole images as snapshot files on disk, one file per step, named by the
 * local time. THistory lists the file paths oldest first, and position_ marks the current step.
 * Add first deletes every entry after the position, then writes and appends a new file.
 * RestoreCurrent reads the file at the position back into a raster, and Delete and Clear remove
 * files together with their entries. Files go to a per-user folder that snapshotFolder creates and
 * checks, unless the THistory was given its own folder; clearSnapshotFolder empties the per-user
 * folder.
 */
#include "unitHistory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QThread>
#include <cstdio>

#include "imaging/codecs/ImageWriters.h"
#include "imaging/codecs/SnapshotFile.h"

namespace kestrovia::editor {

namespace {

// A temporary folder of this user's own: the runtime folder when the session
// has one, else a private folder below the system's temporary folder.
QString userTemporaryFolder() {
    // The runtime folder is used only when the variable is set and names an existing directory.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime)).isDir())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/Kestrovia");
    // The fallback carries the user id, so users sharing the system temp folder get separate
    // folders.
    return QDir::tempPath() + QStringLiteral("/Kestrovia-%1").arg(getuid());
}

bool makePrivateFolder(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    // The mkdir result is ignored: an existing folder is acceptable, and the lstat check below
    // decides.
    mkdir(p.constData(), 0700);
    struct stat info {};
    // lstat does not follow a symlink, so a link is rejected. So is a folder owned by someone
    // else, or one writable by group or others.
    return lstat(p.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 0022) == 0;
}

double localDaysSince1899() {
    const QDateTime now = QDateTime::currentDateTime();
    // Day 0 is 30 December 1899, so noon on 31 December 1899 gives 1.5.
    const QDate epoch(1899, 12, 30);
    const double days = static_cast<double>(epoch.daysTo(now.date()));
    return days + static_cast<double>(now.time().msecsSinceStartOfDay()) / 86'400'000.0;
}

}  // namespace

QString snapshotFolder() {
    const QString base = userTemporaryFolder();
    if (!makePrivateFolder(base))
        throw imaging::ImageWriteError(
            "The temporary folder \"" + base.toStdString() +
            "\" is not private to this user; undo snapshots are not written there.");
    const QString folder = base + QStringLiteral("/~Snap");
    QDir().mkpath(folder);
    return folder;
}

QString snapshotFileName(double days, QChar decimalPoint) {
    char text[64];
    // %.15g writes, for example, 45000.5 as "45000.5". A comma decimal point then turns the name
    // into "~45000,5.bmp".
    std::snprintf(text, sizeof text, "%.15g", days);
    QString number = QString::fromLatin1(text);
    number.replace(QLatin1Char('.'), decimalPoint);
    return QLatin1Char('~') + number + QStringLiteral(".bmp");
}

void clearSnapshotFolder() {
    QDir folder(userTemporaryFolder() + QStringLiteral("/~Snap"));
    if (!folder.exists()) return;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        folder.remove(name);
}

// The clock defaults to the local time; tests may assign another function afterwards.
THistory::THistory(QString folder) : clock(&localDaysSince1899), folder_(std::move(folder)) {}

THistory::~THistory() {
    Clear();
}

void THistory::SetPosition(int i) {
    // Out-of-range positions are ignored, so the position always names an existing entry or stays
    // -1.
    if (i >= 0 && i < Count()) position_ = i;
}

void THistory::RestoreCurrent(imaging::Raster& raster) const {
    if (position_ < 0 || position_ >= Count()) return;
    imaging::readSnapshot(QFile::encodeName(files_[position_]).toStdString(), raster);
}

QString THistory::NewSnapshotFileName() {
    // The per-user folder is created and checked on every call; a given folder is only created
    // with mkpath.
    const QString folder = folder_.isEmpty() ? snapshotFolder() : folder_;
    if (!folder_.isEmpty()) QDir().mkpath(folder);
    const QChar point = QLocale().decimalPoint().at(0);
    for (;;) {
        const QString name = folder + QLatin1Char('/') + snapshotFileName(clock(), point);
        if (!QFileInfo::exists(name)) return name;
        // Names carry the time to about ten microseconds; a taken one means two
        // snapshots within that: wait, then the clock gives a new name.
        QThread::msleep(10);
    }
}

void THistory::Add(const imaging::Raster& raster) {
    // Deletes from the end down to position_ + 1; with 5 files at position 2, entries 4 and 3 go.
    // Position is left as it was.
    for (int i = Count() - 1; i > position_; --i) Delete(i);
    const QString name = NewSnapshotFileName();
    imaging::writeSnapshot(raster, QFile::encodeName(name).toStdString());
    files_ << name;
}

void THistory::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    QFile::remove(files_[i]);
    files_.removeAt(i);
    // Clamps the position after a removal: deleting the last of 3 files at position 2 moves it to
    // 1, and emptying the list gives -1.
    if (position_ >= Count()) position_ = Count() - 1;
}

void THistory::Clear() {
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
    // Reset even for an empty list, where no Delete ran to clamp it.
    position_ = -1;
}

}  // namespace kestrovia::editor
