/*
 * Declares the two fixed tables of settings and hands them out as spans; each entry holds a key,
 * its type and its default. SettingsStore seeds its values from both lists and restores by their
 * declared types. The property keys follow the command_property naming.
 */
#include "SettingsTable.h"

#include <array>

namespace kestrovia::app {

namespace {

using T = SettingType;
// Shared defaults for the colour entries, which are stored as integers like the other colour keys.
const QVariant white(16777215);
const QVariant black(0);

// The declared size has to equal the number of entries listed.
const std::array<SettingDef, 25> kValues{{
    {"isBeforeHide", T::Boolean, true},     {"isAfterVisible", T::Boolean, true},
    {"ScrollDelay", T::Integer, 100},       {"CaptureDelay", T::Integer, 500},
    {"SaveImageType", T::Integer, 2},       {"JPEGQulity", T::Integer, 1},
    {"isIEButton", T::Boolean, true},       {"isSound", T::Boolean, true},
    {"NewCaptureWidth", T::Integer, 320},   {"NewCaptureHeight", T::Integer, 200},
    {"NewCaptureColor", T::Integer, white}, {"ForgColor", T::Integer, black},
    {"BackColor", T::Integer, white},       {"DefForgColor", T::Integer, black},
    {"DefBackColor", T::Integer, white},    {"HistoryColor1", T::Integer, black},
    {"HistoryColor2", T::Integer, black},   {"HistoryColor3", T::Integer, black},
    {"HistoryColor4", T::Integer, black},   {"HistoryColor5", T::Integer, black},
    {"CaptureRectWidth", T::Integer, 320},  {"CaptureRectHeight", T::Integer, 240},
    {"Language", T::Text, QString()},       {"OutputType", T::Integer, 0},
    {"OutputFolder", T::Text, QString()},
}};

// Shortcut defaults come from ctrlShiftF: F1 gives 0x4000 | 0x2000 | 0x70 = 0x6070, and F9 gives
// 0x6078; F6 is not used in this table.
const std::array<SettingDef, 9> kProperties{{
    {"acCaptureControl_ShortCut", T::Integer, shortcut::ctrlShiftF(1)},
    {"acCaptureWindow_ShortCut", T::Integer, shortcut::ctrlShiftF(2)},
    {"acCaptureRegion_ShortCut", T::Integer, shortcut::ctrlShiftF(3)},
    {"acCaptureRect_ShortCut", T::Integer, shortcut::ctrlShiftF(4)},
    {"acCaptureScreen_ShortCut", T::Integer, shortcut::ctrlShiftF(5)},
    {"acCaptureContinuity_ShortCut", T::Integer, shortcut::ctrlShiftF(7)},
    {"acCaptureIcon_ShortCut", T::Integer, shortcut::ctrlShiftF(8)},
    {"acCaptureRecapture_ShortCut", T::Integer, shortcut::ctrlShiftF(9)},
    {"acCaptureAutoScroll_Checked", T::Boolean, true},
}};

}  // namespace

std::span<const SettingDef> storedValues() {
    return kValues;
}
std::span<const SettingDef> storedProperties() {
    return kProperties;
}

}  // namespace kestrovia::app
