#pragma once

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "SettingsBackend.h"
#include "SettingsTable.h"

namespace kestrovia::app {

// The main window's normal rectangle; invalid until one was stored or set.
struct WindowPlacement {
    QRect normal;
    bool isStored() const { return normal.isValid(); }
};

// All persistent settings, held in memory and written back to the backend at
// a few fixed moments. Unknown keys are kept and written with the others.
class SettingsStore {
public:
    // Starts with the defaults and the per-user native store as backend.
    SettingsStore();
    explicit SettingsStore(std::unique_ptr<SettingsBackend> backend);

    // Switches to the INI file; meant for before the first restore.
    void useIniFile(const QString& path);
    QString location() const { return backend_->location(); }

    QVariant read(const QString& key) const;  // null for a key never seen
    void write(const QString& key, const QVariant& value);

    bool boolValue(const QString& key) const { return read(key).toBool(); }
    int intValue(const QString& key) const { return read(key).toInt(); }
    QString textValue(const QString& key) const { return read(key).toString(); }

    const WindowPlacement& placement() const { return placement_; }
    void setPlacement(const QRect& normal) { placement_.normal = normal; }

    // Called at the start of every save, so that owners of stored properties
    // and of the placement can hand in their current state.
    void setBeforeSave(std::function<void()> hook) { beforeSave_ = std::move(hook); }

    // Reads everything. A missing entry keeps its current value; an entry that
    // cannot be read as its type keeps it too and is named in warnings().
    // Throws SettingsError when the backend cannot be read at all.
    void restoreAll();
    // Writes everything. Throws SettingsError when the backend refuses.
    void saveAll();

    bool hasSavedSinceRestore() const { return savedSinceRestore_; }
    const QStringList& warnings() const { return warnings_; }

    // Text forms of stored values; exposed for tests of foreign files.
    static std::optional<bool> parseBoolean(const QString& text);

private:
    void restoreEntry(const QString& key, SettingType type);

    std::unique_ptr<SettingsBackend> backend_;
    QHash<QString, QVariant> values_;
    WindowPlacement placement_;
    std::function<void()> beforeSave_;
    bool savedSinceRestore_ = false;
    QStringList warnings_;
};

}  // namespace kestrovia::app
