/*
 * Holds the program's commands as one constant table, each row giving a name, category, caption,
 * hint, shortcut, picture index and enabling rule. It also holds the item lists of the menu bar,
 * both toolbars, the tab context menu, the language submenu and the tray menu, which name commands
 * by their row names. CommandSet builds one action per row and fills menus and toolbars from these
 * lists; a null item is a separator, and kLanguageSubmenu stands for the language submenu.
 * isEnabled turns a CommandState into a row's enabled state. Everything is constexpr data handed
 * out as spans.
 */
#include "CommandTable.h"

#include <cstring>

#include "SettingsTable.h"

namespace kestrovia::app {

namespace {

using R = EnableRule;
// Shortcuts are ints built by OR-ing modifier flags with a key character, as in Ctrl | 'N'.
constexpr int Ctrl = shortcut::Ctrl;
constexpr int Shift = shortcut::Shift;
constexpr int Del = 0x2E;
// Shortcuts for the capture rows and the show and hide rows: cs(1) to cs(9), cs(11) and cs(12).
constexpr int cs(int n) {
    return shortcut::ctrlShiftF(n);
}

// Category labels go into each action's "category" property, and the leading digit makes them sort
// in menu order as strings. Rows with a null category get no property.
constexpr const char* File = "1. File";
constexpr const char* Edit = "2. Edit";
constexpr const char* Capture = "3. Capture";
constexpr const char* Effect = "4. Effect";
constexpr const char* Tools = "5. Tools";
constexpr const char* Window = "6. Window";
constexpr const char* Help = "7. Help";

// Each row holds the name, category, caption, hint, shortcut, picture index for commandIcon and
// enabling rule, then two optional flags for checkable and checked. The three Hide rows are
// checkable, and the auto scroll row is also checked at start. A null hint makes CommandSet use
// the caption as tooltip and status tip. Names must be unique, since findCommand returns the first
// match and CommandSet's hash keeps one action per name. The last four rows have no category and
// appear only in the tray and tab context lists.
constexpr CommandDef kCommands[] = {
    {"acFileNew", File, "New", nullptr, Ctrl | 'N', 0, R::Always},
    {"acFileOpen", File, "Open...", nullptr, Ctrl | 'O', 1, R::Always},
    {"acFileAddImage", File, "Add Image...", nullptr, Ctrl | 'I', 20, R::DocumentActive},
    {"acFileSave", File, "Save...", nullptr, Ctrl | 'S', 2, R::DocumentModified},
    {"acFileSaveAs", File, "Save As...", nullptr, Ctrl | Shift | 'S', 3, R::DocumentActive},
    {"acFileClose", File, "Close", nullptr, 0, 4, R::DocumentActive},
    {"acFileCloseAll", File, "Close All", nullptr, 0, 5, R::DocumentActive},
    {"acFileExit", File, "Exit", nullptr, 0, 6, R::Always},
    {"acEditUndo", Edit, "Undo", nullptr, Ctrl | 'Z', 7, R::CanUndo},
    {"acEditRedo", Edit, "Redo", nullptr, Ctrl | 'Y', 8, R::CanRedo},
    {"acEditCut", Edit, "Cut", nullptr, Ctrl | 'X', 9, R::HasSelection},
    {"acEditCopy", Edit, "Copy", nullptr, Ctrl | 'C', 10, R::HasSelection},
    {"acEditPaste", Edit, "Paste", nullptr, Ctrl | 'V', 11, R::CanPaste},
    {"acEditDelete", Edit, "Delete", nullptr, Del, 12, R::HasSelection},
    {"acEditSelectAll", Edit, "Select All", nullptr, Ctrl | 'A', 13, R::DocumentActive},
    {"acCaptureControl", Capture, "Selected Control", nullptr, cs(1), 32, R::Always},
    {"acCaptureWindow", Capture, "Selected Window", nullptr, cs(2), 33, R::Always},
    {"acCaptureRegion", Capture, "Selected Region", nullptr, cs(3), 34, R::Always},
    {"acCaptureRect", Capture, "Selected Rectangle", nullptr, cs(4), 35, R::Always},
    {"acCaptureScreen", Capture, "Full Screen", nullptr, cs(5), 36, R::Always},
    {"acCaptureDualScreen", Capture, "Full Screen(Dual Monitor)", nullptr, cs(6), 41, R::Always},
    {"acCaptureContinuity", Capture, "Continuity", nullptr, cs(7), 37, R::Always},
    {"acCaptureIcon", Capture, "Window Icon", nullptr, cs(8), 40, R::Always},
    {"acCaptureRecapture", Capture, "Repeat Last Capture", nullptr, cs(9), 38, R::CanRecapture},
    {"acCaptureAutoScroll", Capture, "IE Auto Scroll", nullptr, 0, kNoImage, R::Always, true, true},
    {"acEffectAutoContrast", Effect, "Auto Contrast", nullptr, 0, 21, R::DocumentActive},
    {"acEffectBrightness", Effect, "Brightness", nullptr, 0, 22, R::DocumentActive},
    {"acEffectContrast", Effect, "Contrast", nullptr, 0, 23, R::DocumentActive},
    {"acEffectGamma", Effect, "Gamma", nullptr, 0, 24, R::DocumentActive},
    {"acEffectInvert", Effect, "Invert", nullptr, 0, 25, R::DocumentActive},
    {"acEffectGray", Effect, "Gray", nullptr, 0, 26, R::DocumentActive},
    {"acEffectMosic", Effect, "Mosic", nullptr, 0, 27, R::DocumentActive},
    {"acEffectNoise", Effect, "Noise", nullptr, 0, 28, R::DocumentActive},
    {"acEffectRotate", Effect, "Rotate", nullptr, 0, 29, R::DocumentActive},
    {"acEffectCrop", Effect, "Crop", nullptr, 0, 39, R::HasSelection},
    {"acEffectResize", Effect, "Resize", nullptr, 0, 30, R::DocumentActive},
    {"acEffectResizeCanvas", Effect, "Resize Canvas", nullptr, 0, 31, R::DocumentActive},
    {"acToolHideToolbar", Tools, "Hide Toolbar", nullptr, 0, kNoImage, R::Always, true},
    {"acToolHideToolbar2", Tools, "Hide Capture Toolbar", nullptr, 0, kNoImage, R::Always, true},
    {"acToolHideStatusbar", Tools, "Hide Statusbar", nullptr, 0, kNoImage, R::Always, true},
    {"acToolShowTool", Tools, "Show Tool Window", nullptr, 0, 19, R::Always},
    {"acToolKorea", Tools, "Korea", kNoHint, 0, 51, R::Always},
    {"acToolEnglish", Tools, "English", kNoHint, 0, 52, R::Always},
    {"acToolOption", Tools, "Options...", nullptr, 0, 14, R::Always},
    {"acWinCascade", Window, "Cascade", nullptr, 0, 15, R::Always},
    {"acWinTile", Window, "Tile", nullptr, 0, 16, R::Always},
    {"acWinMin", Window, "Minimazed All", nullptr, 0, kNoImage, R::Always},
    {"acWinMax", Window, "Maximazed All", nullptr, 0, kNoImage, R::Always},
    {"acHelp", Help, "Help", nullptr, 0, 17, R::Always},
    {"acQnA", Help, "Q&A Board", nullptr, 0, 48, R::Always},
    {"acDonate", Help, "Donate", nullptr, 0, 49, R::Always},
    {"acAbout", Help, "About", nullptr, 0, 18, R::Always},
    {"acShow", nullptr, "Open Kestrovia", kNoHint, cs(11), kNoImage, R::Always},
    {"acHide", nullptr, "Hide Kestrovia", kNoHint, cs(12), kNoImage, R::Always},
    {"acPageLeft", nullptr, "Move Left", nullptr, 0, 46, R::PageLeft},
    {"acPageRight", nullptr, "Move Right", nullptr, 0, 47, R::PageRight},
};

// Menu lists name commands by row name; a nullptr entry becomes a separator.
constexpr const char* kFileMenu[] = {
    "acFileNew", "acFileOpen",  "acFileAddImage", "acFileSave", "acFileSaveAs",
    nullptr,     "acFileClose", "acFileCloseAll", nullptr,      "acFileExit"};
constexpr const char* kEditMenu[] = {"acEditUndo",   "acEditRedo", nullptr,
                                     "acEditCut",    "acEditCopy", "acEditPaste",
                                     "acEditDelete", nullptr,      "acEditSelectAll"};
constexpr const char* kCaptureMenu[] = {"acCaptureControl",    "acCaptureWindow",
                                        "acCaptureRegion",     "acCaptureRect",
                                        "acCaptureScreen",     "acCaptureDualScreen",
                                        "acCaptureContinuity", "acCaptureIcon",
                                        "acCaptureRecapture",  nullptr,
                                        "acCaptureAutoScroll"};
constexpr const char* kEffectMenu[] = {"acEffectAutoContrast",
                                       nullptr,
                                       "acEffectBrightness",
                                       "acEffectContrast",
                                       "acEffectGamma",
                                       nullptr,
                                       "acEffectInvert",
                                       "acEffectGray",
                                       nullptr,
                                       "acEffectMosic",
                                       "acEffectNoise",
                                       nullptr,
                                       "acEffectRotate",
                                       nullptr,
                                       "acEffectCrop",
                                       "acEffectResize",
                                       "acEffectResizeCanvas"};
// kLanguageSubmenu is a marker that fillMenu replaces with the Language submenu built from
// kLanguageItems.
constexpr const char* kToolsMenu[] = {
    "acToolHideToolbar", "acToolHideToolbar2", "acToolHideStatusbar", "acToolShowTool", nullptr,
    kLanguageSubmenu,    "acToolOption"};
constexpr const char* kWindowMenu[] = {"acWinCascade", "acWinTile", nullptr, "acWinMin",
                                       "acWinMax"};
constexpr const char* kHelpMenu[] = {"acHelp", "acQnA", nullptr, "acDonate", "acAbout"};

// Menu bar order; each title also names its menu object as "mnu" + title, as in "mnuFile".
constexpr MenuDef kMainMenu[] = {{"File", kFileMenu},       {"Edit", kEditMenu},
                                 {"Capture", kCaptureMenu}, {"Effect", kEffectMenu},
                                 {"Tools", kToolsMenu},     {"Window", kWindowMenu},
                                 {"Help", kHelpMenu}};

// Main toolbar items. fillToolbar turns nullptr into a separator but has no case for the language
// marker, so toolbar lists must not contain it.
constexpr const char* kMainToolbar[] = {
    "acFileNew",   "acFileOpen",   "acFileAddImage", "acFileSave",   "acFileClose",
    nullptr,       "acEditUndo",   "acEditRedo",     "acEditCut",    "acEditCopy",
    "acEditPaste", "acEditDelete", nullptr,          "acToolOption", nullptr,
    "acHelp",      "acQnA",        "acDonate",       "acAbout"};
// Capture toolbar: the capture rows, then the effect rows, in groups split by separators.
constexpr const char* kCaptureToolbar[] = {"acCaptureControl",
                                           "acCaptureWindow",
                                           "acCaptureRegion",
                                           "acCaptureRect",
                                           "acCaptureScreen",
                                           "acCaptureDualScreen",
                                           "acCaptureContinuity",
                                           "acCaptureIcon",
                                           "acCaptureRecapture",
                                           nullptr,
                                           "acEffectAutoContrast",
                                           "acEffectBrightness",
                                           "acEffectContrast",
                                           "acEffectGamma",
                                           nullptr,
                                           "acEffectInvert",
                                           "acEffectGray",
                                           "acEffectMosic",
                                           "acEffectNoise",
                                           "acEffectRotate",
                                           nullptr,
                                           "acEffectCrop",
                                           "acEffectResize",
                                           "acEffectResizeCanvas"};
// Tab context menu: Close plus the two page moves, whose rules depend on the active tab.
constexpr const char* kTabContextMenu[] = {"acFileClose", nullptr, "acPageLeft", "acPageRight"};
constexpr const char* kLanguageItems[] = {"acToolKorea", "acToolEnglish"};
// Tray menu: the captures, show and hide, the language submenu, options, the help items and exit.
constexpr const char* kTrayMenu[] = {"acCaptureControl",
                                     "acCaptureWindow",
                                     "acCaptureRegion",
                                     "acCaptureRect",
                                     "acCaptureScreen",
                                     "acCaptureDualScreen",
                                     "acCaptureContinuity",
                                     "acCaptureIcon",
                                     "acCaptureRecapture",
                                     nullptr,
                                     "acShow",
                                     "acHide",
                                     nullptr,
                                     kLanguageSubmenu,
                                     "acToolOption",
                                     nullptr,
                                     "acHelp",
                                     "acQnA",
                                     "acDonate",
                                     "acAbout",
                                     nullptr,
                                     "acFileExit"};

}  // namespace

// Every rule except Always, CanRecapture and the two page rules also needs an open document. With
// no document, only those four can be on.
bool isEnabled(EnableRule rule, const CommandState& s) {
    switch (rule) {
        case R::Always:
            return true;
        case R::DocumentActive:
            return s.hasDocument;
        case R::DocumentModified:
            // Save, for example, needs a document that is both open and modified.
            return s.hasDocument && s.documentModified;
        case R::CanUndo:
            return s.hasDocument && s.canUndo;
        case R::CanRedo:
            return s.hasDocument && s.canRedo;
        case R::HasSelection:
            return s.hasDocument && s.hasSelection;
        case R::CanPaste:
            return s.hasDocument && s.clipboardHasImage;
        case R::CanRecapture:
            return s.canRecapture;
        // activeTab counts from 0, so a value of -1 or less disables both page moves.
        case R::PageLeft:
            return s.activeTab > 0;
        // Needs a tab after the active one: with 3 tabs, activeTab 1 enables it and activeTab 2
        // does not.
        case R::PageRight:
            return s.activeTab >= 0 && s.activeTab < s.tabCount - 1;
    }
    // Reached only by a value outside the listed rules, which is then treated as off.
    return false;
}

// All spans refer to the constexpr arrays above, which stay valid for the whole run.
std::span<const CommandDef> commandTable() {
    return kCommands;
}

// A linear search by exact name that returns the first match, or nullptr when no row has that
// name; name must not be null.
const CommandDef* findCommand(const char* name) {
    for (const CommandDef& c : kCommands)
        if (std::strcmp(c.name, name) == 0) return &c;
    return nullptr;
}

std::span<const MenuDef> mainMenu() {
    return kMainMenu;
}
std::span<const char* const> mainToolbar() {
    return kMainToolbar;
}
std::span<const char* const> captureToolbar() {
    return kCaptureToolbar;
}
std::span<const char* const> tabContextMenu() {
    return kTabContextMenu;
}
// Used by fillMenu when it meets the language marker.
std::span<const char* const> languageSubmenu() {
    return kLanguageItems;
}
// The list holds the language marker, so the tray menu gets the language submenu when it is filled
// through fillMenu.
std::span<const char* const> trayMenu() {
    return kTrayMenu;
}

}  // namespace kestrovia::app
