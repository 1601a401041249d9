/*
 * Keeps every setting in memory as a QVariant keyed by name, seeded with the table defaults, and
 * moves the values to and from a SettingsBackend as text. restoreAll() loads the backend, reads
 * the four window-placement numbers, converts each known entry to its declared type and copies
 * unknown keys as text. saveAll() runs the before-save hook, writes the placement and then every
 * value, and flushes last. Reads and writes between those moments touch only the in-memory map.
 */
#include "SettingsStore.h"

#include "SettingsTable.h"

namespace kestrovia::app {

namespace {

// The index order is shared by restoreAll and saveAll: 0 to 3 are left, top, width and height, as
// QRect takes them.
const char* const kPlacementKeys[] = {"Placement_Left", "Placement_Top", "Placement_Width",
                                      "Placement_Height"};

QString toText(const QVariant& value) {
    // Booleans are written as TRUE or FALSE, which parseBoolean reads back; everything else uses
    // QVariant's text form, so 500 becomes "500".
    if (value.userType() == QMetaType::Bool) return value.toBool() ? "TRUE" : "FALSE";
    return value.toString();
}

}  // namespace

SettingsStore::SettingsStore() : SettingsStore(makeNativeBackend()) {}

SettingsStore::SettingsStore(std::unique_ptr<SettingsBackend> backend)
    : backend_(std::move(backend)) {
    // Seeding every known key means read() returns the default before any restore, and
    // restoreEntry always finds an existing entry to keep.
    for (const SettingDef& d : storedValues()) values_.insert(d.key, d.defaultValue);
    for (const SettingDef& d : storedProperties()) values_.insert(d.key, d.defaultValue);
}

void SettingsStore::useIniFile(const QString& path) {
    backend_ = makeIniBackend(path);
}

QVariant SettingsStore::read(const QString& key) const {
    return values_.value(key);
}

void SettingsStore::write(const QString& key, const QVariant& value) {
    values_.insert(key, value);
}

std::optional<bool> SettingsStore::parseBoolean(const QString& text) {
    // Case and surrounding spaces are ignored: " yes " gives true, "0" gives false, and "maybe"
    // gives nullopt.
    const QString t = text.trimmed().toUpper();
    if (t == "TRUE" || t == "YES" || t == "Y" || t == "1") return true;
    if (t == "FALSE" || t == "NO" || t == "N" || t == "0") return false;
    return std::nullopt;
}

void SettingsStore::restoreEntry(const QString& key, SettingType type) {
    const std::optional<QString> text = backend_->read(key);
    if (!text) return;
    // For a known key, operator[] yields the seeded entry, so a failed conversion leaves it
    // untouched, and the warning can name it.
    QVariant& value = values_[key];
    switch (type) {
        case SettingType::Boolean:
            if (auto b = parseBoolean(*text)) {
                value = *b;
                return;
            }
            break;
        case SettingType::Integer: {
            bool ok = false;
            // The text is trimmed before the integer parse: " 320 " gives 320, while "32a" fails
            // and falls through to the warning.
            const int n = text->trimmed().toInt(&ok);
            if (ok) {
                value = n;
                return;
            }
            break;
        }
        case SettingType::Text:
            value = *text;
            return;
    }
    // Only a Boolean or Integer entry that failed to convert reaches this line; the message shows
    // the kept value in its stored text form.
    warnings_ << QStringLiteral("The setting %1 has the unreadable value \"%2\"; kept %3.")
                     .arg(key, *text, toText(value));
}

void SettingsStore::restoreAll() {
    warnings_.clear();
    backend_->load();

    // The rectangle is taken only when all four entries exist and parse and width and height are
    // positive; otherwise the previous placement stays. Example: 10, 20, 0, 300 is rejected
    // because of its zero width.
    int placement[4];
    bool placementOk = true;
    for (int i = 0; i < 4; ++i) {
        const auto text = backend_->read(kPlacementKeys[i]);
        bool ok = false;
        placement[i] = text ? text->toInt(&ok) : 0;
        placementOk = placementOk && ok;
    }
    if (placementOk && placement[2] > 0 && placement[3] > 0)
        placement_.normal = QRect(placement[0], placement[1], placement[2], placement[3]);

    for (const SettingDef& d : storedValues()) restoreEntry(d.key, d.type);
    for (const SettingDef& d : storedProperties()) restoreEntry(d.key, d.type);

    // Entries the program does not know are kept as text, so nothing is lost.
    for (const QString& k : backend_->keys()) {
        // Placement keys are skipped because they live in placement_, not in values_; known keys
        // were already converted above.
        if (values_.contains(k) || k.startsWith(QLatin1String("Placement_"))) continue;
        if (auto text = backend_->read(k)) values_.insert(k, *text);
    }
    savedSinceRestore_ = false;
}

void SettingsStore::saveAll() {
    if (beforeSave_) beforeSave_();
    // An unset placement writes nothing, so placement entries already in the backend are left as
    // they were.
    if (placement_.isStored()) {
        const QRect& r = placement_.normal;
        const int numbers[4] = {r.x(), r.y(), r.width(), r.height()};
        for (int i = 0; i < 4; ++i) backend_->write(kPlacementKeys[i], QString::number(numbers[i]));
    }
    for (auto it = values_.cbegin(); it != values_.cend(); ++it)
        backend_->write(it.key(), toText(it.value()));
    // The flag is set before the flush, so a flush that throws still counts as saved for
    // hasSavedSinceRestore().
    savedSinceRestore_ = true;
    backend_->flush();
}

}  // namespace kestrovia::app
