#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "imaging/Raster.h"

namespace kestrovia::editor {

// The per-user folder of undo snapshots: "~Snap" in a temporary folder that
// only this user can write to. Created when missing.
QString snapshotFolder();

// The snapshot name for a local time: "~" + days since 30 December 1899 in the
// shortest general form (at most 15 significant digits) + ".bmp".
QString snapshotFileName(double daysSince1899, QChar decimalPoint);

// Deletes every plain file in the snapshot folder (at exit).
void clearSnapshotFolder();

// A document's linear history of whole-image snapshots, oldest first.
class THistory {
public:
    // `folder` empty: the per-user snapshot folder.
    explicit THistory(QString folder = {});
    ~THistory();
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    bool CanUndo() const { return position_ > 0; }
    bool CanRedo() const { return position_ < Count() - 1; }
    int Count() const { return static_cast<int>(files_.size()); }
    int Position() const { return position_; }
    const QStringList& Files() const { return files_; }

    void SetPosition(int i);
    // Loads the snapshot at Position into the raster; a failure leaves it as it was.
    void RestoreCurrent(imaging::Raster& raster) const;
    // Drops the redo side, writes a new snapshot and appends it. Throws
    // imaging::ImageWriteError when it cannot be written; the list is then unchanged.
    void Add(const imaging::Raster& raster);
    void Delete(int i);
    void Clear();

    // Tests replace the clock (days since 30 December 1899, local time).
    std::function<double()> clock;

private:
    QString NewSnapshotFileName();

    QString folder_;
    QStringList files_;
    int position_ = -1;
};

}  // namespace kestrovia::editor
