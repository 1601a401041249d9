#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

namespace kestrovia::app {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the settings live: the per-user native store, or an INI file. Values
// travel as text; the store knows their types.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual QString location() const = 0;
    // Throws SettingsError when the store cannot be read at all.
    virtual void load() = 0;
    virtual QStringList keys() const = 0;
    virtual std::optional<QString> read(const QString& key) const = 0;
    virtual void write(const QString& key, const QString& value) = 0;
    // Throws SettingsError when the store cannot be written.
    virtual void flush() = 0;
};

// The per-user native store (~/.config/Kestrovia/Kestrovia.conf on Linux).
std::unique_ptr<SettingsBackend> makeNativeBackend();

// An INI file; the entries live in the section "Kestrovia".
std::unique_ptr<SettingsBackend> makeIniBackend(const QString& path);

}  // namespace kestrovia::app
