#pragma once

#include <QString>
#include <cstdint>

namespace kestrovia::editor {

class TChildForm;

// What a document needs of the main window.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    virtual void setStatusText(int panel, const QString& text) = 0;
    virtual void setTabText(TChildForm* document, const QString& text) = 0;
    virtual void documentActivated(TChildForm* document) = 0;
    // Asked before a modified document closes: 6 close, 7 close without saving,
    // 2 keep it open (the answers of a save prompt).
    virtual int confirmClose(TChildForm* document) = 0;
    virtual void documentClosed(TChildForm* document) = 0;
    // The palette's fill colour (0xAARRGGBB) and its transparency slider.
    virtual std::uint32_t fillColor() { return 0xFFFFFFFFu; }
    virtual void setTransparencySlider(int) {}
    // A warning box with one OK button.
    virtual void warn(const QString&) {}
    // The general error report (an error the gesture could not handle).
    virtual void reportError(const QString&) {}
    // The tool palette; null while there is none (the tools then do nothing).
    virtual class ToolPalette* palette() { return nullptr; }
};

}  // namespace kestrovia::editor
