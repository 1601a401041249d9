/*
 * Implements the settings backend on top of QSettings, using either the per-user native store with
 * its keys at the top level or an INI file whose keys sit under the group "Kestrovia". Both
 * factory functions build the same class and differ only in the QSettings they hand it and in the
 * group. load() checks readability and format before any value is read. read() and write() prefix
 * each key with the group, and flush() syncs and turns any status other than NoError into a
 * SettingsError.
 */
#include "SettingsBackend.h"

#include <QFileInfo>

namespace kestrovia::app {

namespace {

class QSettingsBackend final : public SettingsBackend {
public:
    QSettingsBackend(std::unique_ptr<QSettings> settings, QString group)
        : settings_(std::move(settings)), group_(std::move(group)) {}

    QString location() const override { return settings_->fileName(); }

    void load() override {
        // A missing file is no error here; only a file that exists and cannot be read throws.
        const QFileInfo file(settings_->fileName());
        if (file.exists() && !file.isReadable())
            throw SettingsError("The settings file \"" + location().toStdString() +
                                "\" cannot be read (no permission).");
        settings_->sync();
        // Only FormatError throws here; any other status lets load() return normally.
        if (settings_->status() == QSettings::FormatError)
            throw SettingsError("The settings file \"" + location().toStdString() +
                                "\" is damaged; the defaults are used instead.");
    }

    QStringList keys() const override {
        // With no group, as in the native store, the top-level keys are the entries; otherwise the
        // group is entered and left around the listing, so the QSettings group stack is unchanged
        // afterwards.
        if (group_.isEmpty()) return settings_->childKeys();
        settings_->beginGroup(group_);
        QStringList result = settings_->childKeys();
        settings_->endGroup();
        return result;
    }

    std::optional<QString> read(const QString& key) const override {
        const QVariant v = settings_->value(scoped(key));
        // An invalid QVariant means the key is absent, and SettingsStore then keeps the value it
        // already has.
        if (!v.isValid()) return std::nullopt;
        // An unquoted comma in a hand-written file makes a list; it was meant as text.
        if (v.userType() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
        return v.toString();
    }

    void write(const QString& key, const QString& value) override {
        settings_->setValue(scoped(key), value);
    }

    void flush() override {
        settings_->sync();
        // Unlike load(), any status other than NoError fails the save.
        if (settings_->status() != QSettings::NoError)
            throw SettingsError("The settings cannot be saved to \"" + location().toStdString() +
                                "\".");
    }

private:
    QString scoped(const QString& key) const {
        // Example: with the group "Kestrovia", the key "ScrollDelay" becomes
        // "Kestrovia/ScrollDelay", which an INI file holds as ScrollDelay in the section
        // [Kestrovia].
        return group_.isEmpty() ? key : group_ + QLatin1Char('/') + key;
    }

    std::unique_ptr<QSettings> settings_;
    QString group_;
};

}  // namespace

std::unique_ptr<SettingsBackend> makeNativeBackend() {
    // An empty group puts the keys at the top level of the per-user store, which is named by
    // organisation and application.
    return std::make_unique<QSettingsBackend>(
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("Kestrovia"), QStringLiteral("Kestrovia")),
        QString());
}

std::unique_ptr<SettingsBackend> makeIniBackend(const QString& path) {
    return std::make_unique<QSettingsBackend>(
        std::make_unique<QSettings>(path, QSettings::IniFormat), QStringLiteral("Kestrovia"));
}

}  // namespace kestrovia::app
