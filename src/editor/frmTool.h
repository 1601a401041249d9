#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "ToolSettings.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSlider;
class QSpinBox;
class QToolButton;

namespace kestrovia::editor {

class TChildForm;

// Colours as the settings store keeps them (0x00BBGGRR).
struct PaletteColours {
    int pen = 0, fill = 0xFFFFFF, defaultPen = 0, defaultFill = 0xFFFFFF;
    std::array<int, 5> history{};
};

// The tool palette ("Tool Window"): the current tool and every drawing setting.
class TToolForm final : public QWidget, public ToolPalette {
    Q_OBJECT
public:
    explicit TToolForm(QWidget* parent = nullptr);

    // The document the palette acts on, and what it tells the main window.
    std::function<TChildForm*()> activeDocument;
    std::function<void(const QString&)> onZoomText;  // status panel 1
    std::function<void()> onToolCursorChanged;       // UpdateToolCursors
    std::function<void(const QString&)> onError;     // the general error report

    const ToolSettings& settings() const override { return settings_; }
    void SetPenColor(std::uint32_t argb) override;
    void SetFillColor(std::uint32_t argb) override;
    void AddHistoryColor(std::uint32_t argb) override;
    void RestorePreviousTool() override;
    void setTransparency(int value) override;
    void zoomBy(int step) override;

    void SelectTool(int toolType);
    void SetPenWidth(int width);
    void SetFillStyle(int style);
    void setZoom(int percent);  // the zoom slider
    int zoom() const;

    void loadColours(const PaletteColours& colours);
    PaletteColours colours() const;
    std::uint32_t historyColour(int slot) const {
        return history_[static_cast<std::size_t>(slot - 1)];
    }

    // The cursor id of a tool type, or 0 for the standard cross.
    static int cursorIdFor(int toolType);
    // Which option panels a tool shows.
    static bool showsPanel(const char* panel, int toolType);

    QWidget* panel(const char* name) const;
    QToolButton* toolButton(int tag) const;
    void LoadStampGroups(const QString& folder);

private:
    QWidget* addPanel(const char* name, const QString& title);
    void buildToolPanel();
    void buildOptionPanels();
    void showPanelsFor(int toolType);
    void paintSwatches();

    ToolSettings settings_;
    std::array<std::uint32_t, 5> history_{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u,
                                          0xFF000000u};
    std::uint32_t defaultPen_ = 0xFF000000u, defaultFill_ = 0xFFFFFFFFu;
    int arrowTag_ = 31;
    QButtonGroup* tools_ = nullptr;
    QToolButton *shPen_ = nullptr, *shFill_ = nullptr, *shDefaultPen_ = nullptr,
                *shDefaultFill_ = nullptr;
    QWidget* historyStrip_ = nullptr;
    QSpinBox* penWidth_ = nullptr;
    QCheckBox* usesFrame_ = nullptr;
    QSlider *shadowSlider_ = nullptr, *transparencySlider_ = nullptr, *zoomSlider_ = nullptr;
    QLabel *shadowLabel_ = nullptr, *transparencyLabel_ = nullptr, *zoomLabel_ = nullptr;
    QComboBox* stampGroups_ = nullptr;
    QListWidget* stamps_ = nullptr;
    QString stampFolder_;
};

}  // namespace kestrovia::editor
