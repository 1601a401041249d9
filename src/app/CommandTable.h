#pragma once

#include <span>

namespace kestrovia::app {

// When a command may be invoked.
enum class EnableRule {
    Always,
    DocumentActive,
    DocumentModified,
    CanUndo,
    CanRedo,
    HasSelection,
    CanPaste,
    CanRecapture,
    PageLeft,
    PageRight,
};

// What the enabling rules look at, gathered once per idle pass.
struct CommandState {
    bool hasDocument = false;
    bool documentModified = false;
    bool canUndo = false;
    bool canRedo = false;
    bool hasSelection = false;
    bool clipboardHasImage = false;
    bool canRecapture = false;
    int activeTab = -1;  // -1: none
    int tabCount = 0;
};

bool isEnabled(EnableRule rule, const CommandState& state);

constexpr int kNoImage = -1;
constexpr const char* kNoHint = "";

// One row of the command table. A null hint means "the caption".
struct CommandDef {
    const char* name;
    const char* category;  // null: none
    const char* caption;
    const char* hint;
    int shortcut;  // stored shortcut code, 0 for none
    int image;     // index into the command pictures, kNoImage for none
    EnableRule rule;
    bool checkable = false;
    bool checked = false;
};

std::span<const CommandDef> commandTable();
const CommandDef* findCommand(const char* name);

// Menus and toolbars as lists of command names; null is a separator.
struct MenuDef {
    const char* title;
    std::span<const char* const> items;
};
std::span<const MenuDef> mainMenu();
std::span<const char* const> mainToolbar();
std::span<const char* const> captureToolbar();
std::span<const char* const> tabContextMenu();
std::span<const char* const> languageSubmenu();

// Items of the main menu's "Tools" and the tray menu stand for the language
// submenu with this marker.
constexpr const char* kLanguageSubmenu = "@Language";

std::span<const char* const> trayMenu();

}  // namespace kestrovia::app
