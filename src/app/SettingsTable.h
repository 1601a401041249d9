#pragma once

#include <QString>
#include <QVariant>
#include <span>

namespace kestrovia::app {

enum class SettingType { Boolean, Integer, Text };

struct SettingDef {
    const char* key;
    SettingType type;
    QVariant defaultValue;
};

// The program's own settings with their defaults.
std::span<const SettingDef> storedValues();

// Properties of commands kept with the settings, named "<command>_<property>".
std::span<const SettingDef> storedProperties();

// Shortcut codes: virtual-key code in the low byte plus these modifier bits.
namespace shortcut {
constexpr int Shift = 0x2000;
constexpr int Ctrl = 0x4000;
constexpr int Alt = 0x8000;
constexpr int VkF1 = 0x70;
constexpr int ctrlShiftF(int n) {
    return Ctrl | Shift | (VkF1 + n - 1);
}
}  // namespace shortcut

// Names of the stored values, so that a typo is a compile error.
namespace key {
inline const QString isBeforeHide = QStringLiteral("isBeforeHide");
inline const QString isAfterVisible = QStringLiteral("isAfterVisible");
inline const QString ScrollDelay = QStringLiteral("ScrollDelay");
inline const QString CaptureDelay = QStringLiteral("CaptureDelay");
inline const QString SaveImageType = QStringLiteral("SaveImageType");
inline const QString JPEGQulity = QStringLiteral("JPEGQulity");
inline const QString isIEButton = QStringLiteral("isIEButton");
inline const QString isSound = QStringLiteral("isSound");
inline const QString Language = QStringLiteral("Language");
inline const QString OutputType = QStringLiteral("OutputType");
inline const QString OutputFolder = QStringLiteral("OutputFolder");
}  // namespace key

}  // namespace kestrovia::app
