/*
 * Builds and runs the tool palette: a grid of tool buttons with colour swatches, a colour chart
 * and a colour history strip, followed by option panels for pen, fill, arrow, shadow, stamp,
 * transparency and zoom. Buttons, sliders and lists write into settings_, and the option panels
 * shown change with the selected tool. SelectTool is the main path for changing tools, and it
 * commits the active document's floating selection. Colours are kept as opaque 0xFFRRGGBB values
 * and converted to and from 0x00BBGGRR only in loadColours and colours. Transparency, zoom and pen
 * width are set through their widgets, so the widget's change handler always applies the value.
 */
#include "frmTool.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "StatusTexts.h"
#include "frmChild.h"
#include "imaging/CursorTable.h"

namespace kestrovia::editor {

namespace {

struct ToolButtonDef {
    const char* name;
    int tag;
    const char* hint;
    int type;
    const char* glyph;
};
// Tag is the button-group id and type the tool selected. The 15 entries fill a five-column grid,
// rows 0 to 2.
constexpr ToolButtonDef kToolButtons[] = {
    {"btnHand", 1, "Move", ttHand, "✥"},
    {"btnDropper", 10, "Dropper", ttDropper, "⚲"},
    {"btnZoom", 2, "Zoom", ttZoom, "⊕"},
    {"btnSelect", 3, "Select", ttSelect, "⬚"},
    {"btnHighlight", 11, "Highlight", ttHighlight, "▮"},
    {"btnText", 6, "Text", ttText, "T"},
    {"btnStemp", 41, "Stemp", ttStemp, "★"},
    {"btnPen", 4, "Pen", ttPen, "✎"},
    {"btnErase", 5, "Erase", ttErase, "⌫"},
    {"btnRect", 7, "Rectangle", ttRect, "▭"},
    {"btnRound", 8, "Round Rectangle", ttRound, "▢"},
    {"btnCircle", 9, "Circle", ttCircle, "◯"},
    {"btnLine", 21, "Line", ttLine, "╱"},
    {"btnArrow", 31, "Arrow", ttSingleArrow, "➘"},
    {"btnFill", 12, "Fill", ttFill, "◧"},
};
// These style buttons are not in the button group. Tags 31 to 36 all map to the one Arrow button
// there, which is tag 31.
constexpr ToolButtonDef kArrowButtons[] = {
    {"btnArrow1", 31, "Single Arrow", ttSingleArrow, "→"},
    {"btnArrow2", 32, "Double Arrow", ttDoubleArrow, "↔"},
    {"btnArrow3", 33, "Single Circle", ttSingleCircle, "–●"},
    {"btnArrow4", 34, "Double Circle", ttDoubleCircle, "●–●"},
    {"btnArrow5", 35, "Single Rectangle", ttSingleRect, "–■"},
    {"btnArrow6", 36, "Double Rectangle", ttDoubleRect, "■–■"},
};

// Forces full alpha, whatever the top byte of argb holds.
QColor qcolor(std::uint32_t argb) {
    return QColor::fromRgb(argb | 0xFF000000u);
}
// Drops the QColor's alpha and sets it opaque, so values from a colour dialog compare equal to
// stored colours.
std::uint32_t argbOf(const QColor& c) {
    return 0xFF000000u | (c.rgb() & 0x00FFFFFFu);
}
// Swaps red and blue from 0x00BBGGRR and adds full alpha. For example 0x0000FF gives 0xFFFF0000.
std::uint32_t fromTColor(int c) {
    const auto v = static_cast<std::uint32_t>(c);
    return 0xFF000000u | (v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF);
}
// The reverse of fromTColor: the alpha is dropped and red and blue are swapped back, so 0xFFFF0000
// gives 0x0000FF.
int toTColor(std::uint32_t argb) {
    return static_cast<int>((argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF));
}

void paintSwatch(QToolButton* b, std::uint32_t argb) {
    QPixmap p(b->iconSize());
    p.fill(qcolor(argb));
    b->setIcon(QIcon(p));
}

// The 50 x 50 colour chart: hues across, from light to dark downwards, a grey column last.
QImage colourChart() {
    QImage chart(50, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            // Lightness runs from 245 at y = 0 down to 15 at y = 49. Hue runs from 0 at x = 0 to
            // 351 at x = 44, and columns 45 to 49 are grey.
            const int lightness = 245 - y * 230 / 49;
            chart.setPixelColor(x, y,
                                x >= 45 ? QColor(lightness, lightness, lightness)
                                        : QColor::fromHsl(x * 359 / 45, 230, lightness));
        }
    return chart;
}

// A widget that reports presses, moves and releases with a position.
class PickArea final : public QWidget {
public:
    PickArea(QSize size, std::function<void(QPainter&)> paint, QWidget* parent)
        : QWidget(parent), paint_(std::move(paint)) {
        setFixedSize(size);
    }
    // A callback left empty ignores its event. Without mouse tracking, onMove only fires while a
    // button is held.
    std::function<void(QMouseEvent*)> onPress, onMove, onRelease;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        paint_(p);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (onPress) onPress(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (onMove) onMove(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (onRelease) onRelease(e);
    }

private:
    std::function<void(QPainter&)> paint_;
};

}  // namespace

TToolForm::TToolForm(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("Tool Window"));
    setObjectName(QStringLiteral("ToolForm"));
    // The palette is 182 px wide, inside the 190 px dock place.
    setFixedWidth(182);  // the dock place is 190 pixels wide
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // Order matters: showPanelsFor needs the panels and usesFrame_, and paintSwatches needs the
    // four swatch buttons that buildToolPanel creates.
    buildToolPanel();
    buildOptionPanels();
    layout->addStretch(1);
    showPanelsFor(settings_.toolType);
    paintSwatches();
}

// Adds to the constructor's QVBoxLayout. The object name is how panel() finds the box again later.
QWidget* TToolForm::addPanel(const char* name, const QString& title) {
    auto* box = new QGroupBox(title, this);
    box->setObjectName(QString::fromLatin1(name));
    layout()->addWidget(box);
    return box;
}

// Searches child widgets recursively by object name and returns null when none matches.
// showPanelsFor relies on every name it passes existing.
QWidget* TToolForm::panel(const char* name) const {
    return findChild<QWidget*>(QString::fromLatin1(name));
}

QToolButton* TToolForm::toolButton(int tag) const {
    // Tags 31 to 36 all resolve to the single Arrow button.
    return tag == 31 || (tag >= 32 && tag <= 36) ? qobject_cast<QToolButton*>(tools_->button(31))
                                                 : qobject_cast<QToolButton*>(tools_->button(tag));
}

void TToolForm::buildToolPanel() {
    QWidget* box = addPanel("pnlTool", QStringLiteral("Tool"));
    auto* grid = new QGridLayout(box);
    grid->setSpacing(2);
    tools_ = new QButtonGroup(this);
    int i = 0;
    for (const ToolButtonDef& d : kToolButtons) {
        auto* b = new QToolButton(box);
        b->setObjectName(QString::fromLatin1(d.name));
        b->setText(QString::fromUtf8(d.glyph));
        b->setToolTip(QString::fromLatin1(d.hint));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFixedSize(26, 24);
        tools_->addButton(b, d.tag);
        grid->addWidget(b, i / 5, i % 5);
        ++i;
    }
    // Tag 1 is the hand (Move) button, checked at start.
    tools_->button(1)->setChecked(true);
    connect(tools_, &QButtonGroup::idClicked, this, [this](int tag) {
        // The Arrow button reuses the arrow style chosen last. For example, arrowTag_ 33 gives
        // ttSingleArrow + 2. This matches kArrowButtons only while the arrow types are consecutive
        // in that order.
        if (tag == 31) {
            SelectTool(ttSingleArrow + arrowTag_ - 31);
            return;
        }
        for (const ToolButtonDef& d : kToolButtons)
            if (d.tag == tag) SelectTool(d.type);
        // Stamp groups load only the first time the stamp tool is chosen while the group list is
        // still empty.
        if (tag == 41 && stampGroups_->count() == 0) LoadStampGroups(stampFolder_);
    });

    // Captures box by reference; this is safe because the lambda is only called within this
    // function.
    auto swatch = [&](const char* name, const char* hint, int size) {
        auto* b = new QToolButton(box);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(hint));
        b->setIconSize(QSize(size, size));
        b->setAutoRaise(true);
        return b;
    };
    shPen_ = swatch("shPen", "Pen Color", 22);
    shFill_ = swatch("shFill", "Fill Color", 22);
    shDefaultPen_ = swatch("shDefaultPen", "Default Pen Color (Right click change)", 10);
    shDefaultFill_ = swatch("shDefaultFill", "Default Fill Color (Right click change)", 10);
    auto* invert = swatch("btnInvert", "Invert", 10);
    invert->setText(QStringLiteral("⇄"));
    invert->setToolButtonStyle(Qt::ToolButtonTextOnly);
    grid->addWidget(shPen_, 3, 0);
    grid->addWidget(shFill_, 3, 1);
    grid->addWidget(shDefaultPen_, 4, 0);
    grid->addWidget(shDefaultFill_, 4, 1);
    grid->addWidget(invert, 3, 2);
    connect(shPen_, &QToolButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(qcolor(settings_.penColor), this);
        if (c.isValid()) SetPenColor(argbOf(c));
    });
    connect(shFill_, &QToolButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(qcolor(settings_.fillColor), this);
        if (c.isValid()) SetFillColor(argbOf(c));
    });
    // A left click on either default swatch applies both defaults at once, while a right click
    // edits only that one default.
    auto defaults = [this] {
        SetPenColor(defaultPen_);
        SetFillColor(defaultFill_);
    };
    connect(shDefaultPen_, &QToolButton::clicked, this, defaults);
    connect(shDefaultFill_, &QToolButton::clicked, this, defaults);
    for (QToolButton* b : {shDefaultPen_, shDefaultFill_}) {
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(b, &QWidget::customContextMenuRequested, this, [this, b] {
            std::uint32_t& target = b == shDefaultPen_ ? defaultPen_ : defaultFill_;
            const QColor c = QColorDialog::getColor(qcolor(target), this);
            if (c.isValid()) target = argbOf(c);
            paintSwatches();
        });
    }
    connect(invert, &QToolButton::clicked, this, [this] {
        // Both colours are copied first, because SetPenColor changes settings_.penColor before
        // SetFillColor reads it.
        const std::uint32_t pen = settings_.penColor, fill = settings_.fillColor;
        SetPenColor(fill);
        SetFillColor(pen);
    });

    // Built once and shared by every palette; the paint callback and colourAt both read it.
    static const QImage chart = colourChart();
    auto* picture = new PickArea(
        {50, 50}, [](QPainter& p) { p.drawImage(0, 0, chart); }, box);
    picture->setObjectName(QStringLiteral("Image1"));
    // Dragging beyond the chart takes the colour at its nearest edge.
    auto colourAt = [](QPoint p) {
        return argbOf(chart.pixelColor(std::clamp(p.x(), 0, 49), std::clamp(p.y(), 0, 49)));
    };
    // The drag state is shared by the three handlers. target is 0 for no drag, 1 for the left
    // button (pen) and 2 for the right button (fill). pending holds the colours that the release
    // will apply.
    auto target = std::make_shared<int>(0);
    auto pending = std::make_shared<std::pair<std::uint32_t, std::uint32_t>>();
    picture->onPress = [this, target, pending, colourAt](QMouseEvent* e) {
        *target = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 0;
        *pending = {settings_.penColor, settings_.fillColor};
        if (*target == 1) pending->first = colourAt(e->position().toPoint());
        if (*target == 2) pending->second = colourAt(e->position().toPoint());
        // While dragging, only the swatch is repainted to preview the colour. settings_ changes on
        // release.
        paintSwatch(*target == 1 ? shPen_ : shFill_,
                    *target == 1 ? pending->first : pending->second);
    };
    picture->onMove = [this, target, pending, colourAt](QMouseEvent* e) {
        if (*target == 1) paintSwatch(shPen_, pending->first = colourAt(e->position().toPoint()));
        if (*target == 2) paintSwatch(shFill_, pending->second = colourAt(e->position().toPoint()));
    };
    picture->onRelease = [this, target, pending](QMouseEvent*) {
        if (*target == 0) return;
        // Both setters return early when a colour is unchanged, so the colour that was not dragged
        // causes no repaint.
        SetPenColor(pending->first);
        SetFillColor(pending->second);
        *target = 0;
    };
    grid->addWidget(picture, 3, 3, 2, 2);

    auto* strip = new PickArea(
        {50, 10},
        [this](QPainter& p) {
            // Five 10 px cells, one per history slot, with slot 1 at the left.
            for (int k = 0; k < 5; ++k)
                p.fillRect(k * 10, 0, 10, 10, qcolor(history_[static_cast<std::size_t>(k)]));
        },
        box);
    strip->setObjectName(QStringLiteral("imgColHis"));
    strip->onPress = [this](QMouseEvent* e) {
        // Turns x into slot 1 to 5. For example, x = 23 gives 23 / 10 + 1 = 3.
        const int k = static_cast<int>(e->position().x()) / 10 + 1;
        if (k < 1 || k > 5) return;
        if (e->button() == Qt::LeftButton) SetPenColor(historyColour(k));
        if (e->button() == Qt::RightButton) SetFillColor(historyColour(k));
    };
    historyStrip_ = strip;
    grid->addWidget(strip, 5, 0, 1, 5);
}

void TToolForm::buildOptionPanels() {
    auto buttonRow = [this](QWidget* box, auto&& buttons) {
        auto* row = new QHBoxLayout(box);
        row->setSpacing(2);
        for (QToolButton* b : buttons) row->addWidget(b);
        return row;
    };
    auto textButton = [](QWidget* parent, const QString& text, const QString& hint) {
        auto* b = new QToolButton(parent);
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFixedSize(26, 22);
        return b;
    };

    QWidget* pen = addPanel("pnlPen", QStringLiteral("Pen"));
    std::vector<QToolButton*> widths;
    // Each preset width calls SetPenWidth, which updates the spin box. The spin box's valueChanged
    // then calls SetPenWidth again, which returns at once because settings_.penWidth already
    // equals the value.
    for (int w : {1, 3, 5, 7, 9}) {
        QToolButton* b = textButton(pen, QString::number(w), QStringLiteral("x %1").arg(w));
        connect(b, &QToolButton::clicked, this, [this, w] { SetPenWidth(w); });
        widths.push_back(b);
    }
    QHBoxLayout* penRow = buttonRow(pen, widths);
    penWidth_ = new QSpinBox(pen);
    penWidth_->setRange(1, 50);
    penWidth_->setFixedWidth(44);
    // Set before the connect below, so this first value triggers no SetPenWidth.
    penWidth_->setValue(1);
    connect(penWidth_, &QSpinBox::valueChanged, this, [this](int v) { SetPenWidth(v); });
    penRow->addWidget(penWidth_);

    QWidget* fill = addPanel("pnlFill", QStringLiteral("Fill"));
    std::vector<QToolButton*> styles;
    const char* const styleHints[] = {"Just Line", "Line + Fill", "Just Fill"};
    const char* const styleGlyphs[] = {"□", "▣", "■"};
    // Style index s follows the hint order: 0 is line only, 1 is line plus fill and 2 is fill
    // only. SetFillStyle clamps it to this range.
    for (int s = 0; s < 3; ++s) {
        QToolButton* b =
            textButton(fill, QString::fromUtf8(styleGlyphs[s]), QString::fromLatin1(styleHints[s]));
        connect(b, &QToolButton::clicked, this, [this, s] { SetFillStyle(s); });
        styles.push_back(b);
    }
    QHBoxLayout* fillRow = buttonRow(fill, styles);
    usesFrame_ = new QCheckBox(QStringLiteral("Uses Frame"), fill);
    usesFrame_->setChecked(true);
    fillRow->addWidget(usesFrame_);

    QWidget* arrow = addPanel("pnlArrow", QStringLiteral("Arrow"));
    std::vector<QToolButton*> arrows;
    for (const ToolButtonDef& d : kArrowButtons) {
        QToolButton* b = textButton(arrow, QString::fromUtf8(d.glyph), QString::fromLatin1(d.hint));
        b->setObjectName(QString::fromLatin1(d.name));
        const int tag = d.tag, type = d.type;
        // Sets the type directly, not through SelectTool, so previousToolType, the shown panels
        // and the cursor stay as they are.
        connect(b, &QToolButton::clicked, this, [this, tag, type] {
            arrowTag_ = tag;  // the Arrow button keeps the style chosen last
            settings_.toolType = type;
        });
        arrows.push_back(b);
    }
    buttonRow(arrow, arrows);

    // Returns a layout with no parent, which the caller adds with addLayout. The arrow keys and
    // page keys both move the slider by step.
    auto sliderRow = [](QWidget* box, int min, int max, int step, int value, QSlider*& slider,
                        QLabel*& label) {
        auto* row = new QHBoxLayout;
        slider = new QSlider(Qt::Horizontal, box);
        slider->setRange(min, max);
        slider->setSingleStep(step);
        slider->setPageStep(step);
        slider->setValue(value);
        label = new QLabel(QString::number(value), box);
        label->setMinimumWidth(36);
        row->addWidget(slider);
        row->addWidget(label);
        return row;
    };
    QWidget* shadow = addPanel("pnlShadow", QStringLiteral("Shadow"));
    auto* shadowLayout = new QVBoxLayout(shadow);
    auto* usesShadow = new QCheckBox(QStringLiteral("Uses Shadow"), shadow);
    usesShadow->setChecked(true);
    connect(usesShadow, &QCheckBox::toggled, this, [this](bool on) { settings_.useShadow = on; });
    shadowLayout->addWidget(usesShadow);
    shadowLayout->addLayout(sliderRow(shadow, 0, 255, 1, 30, shadowSlider_, shadowLabel_));
    connect(shadowSlider_, &QSlider::valueChanged, this, [this](int v) {
        settings_.shadowAlpha = v;
        shadowLabel_->setText(QString::number(v));
    });

    QWidget* stamp = addPanel("pnlStemp", QStringLiteral("Stemp"));
    auto* stampLayout = new QVBoxLayout(stamp);
    stampGroups_ = new QComboBox(stamp);
    stampGroups_->setObjectName(QStringLiteral("cbStemp"));
    stamps_ = new QListWidget(stamp);
    stamps_->setObjectName(QStringLiteral("StempList"));
    stamps_->setViewMode(QListView::IconMode);
    stamps_->setIconSize(QSize(80, 80));
    stamps_->setSpacing(4);
    stamps_->setFlow(QListView::LeftToRight);
    stamps_->setWrapping(false);
    stamps_->setFixedHeight(100);
    stampLayout->addWidget(new QLabel(QStringLiteral("Group"), stamp));
    stampLayout->addWidget(stampGroups_);
    stampLayout->addWidget(stamps_);
    // Lists image files in stampFolder_/group sorted by name. Each icon-only item keeps its
    // absolute path in Qt::UserRole.
    connect(stampGroups_, &QComboBox::currentTextChanged, this, [this](const QString& group) {
        stamps_->clear();
        QDir dir(stampFolder_ + QLatin1Char('/') + group);
        for (const QFileInfo& file : dir.entryInfoList(
                 {"*.png", "*.gif", "*.jpg", "*.jpeg", "*.bmp"}, QDir::Files, QDir::Name)) {
            auto* item = new QListWidgetItem(QIcon(file.absoluteFilePath()), QString(), stamps_);
            item->setData(Qt::UserRole, file.absoluteFilePath());
            item->setToolTip(file.fileName());
        }
    });
    connect(stamps_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // clear() and an empty list pass a null item, which leaves stampFile empty.
        settings_.stampFile =
            item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
    });

    QWidget* transparency = addPanel("pnlTransparency", QStringLiteral("Transparency"));
    auto* tLayout = new QVBoxLayout(transparency);
    tLayout->addLayout(
        sliderRow(transparency, 0, 255, 1, 255, transparencySlider_, transparencyLabel_));
    connect(transparencySlider_, &QSlider::valueChanged, this, [this](int v) {
        TChildForm* doc = activeDocument ? activeDocument() : nullptr;
        if (!doc) return;  // without a document nothing changes, not even the label
        settings_.transparency = v;
        transparencyLabel_->setText(QString::number(v));
        // A floating selection takes the new opacity at once and is repainted.
        if (FloatingLayer* layer = doc->floatingLayer()) {
            layer->opacity = v;
            doc->imageChanged();
        }
    });

    QWidget* zoomPanel = addPanel("pnlZoom", QStringLiteral("Zoom"));
    auto* zLayout = new QVBoxLayout(zoomPanel);
    // Range 25 to 1000 percent in steps of 25, starting at 100.
    zLayout->addLayout(sliderRow(zoomPanel, 25, 1000, 25, 100, zoomSlider_, zoomLabel_));
    zoomLabel_->setText(QStringLiteral("100%"));
    connect(zoomSlider_, &QSlider::valueChanged, this, [this](int v) {
        if (TChildForm* doc = activeDocument ? activeDocument() : nullptr) {
            // The scale is set only when it differs after rounding. For example, a scale of 1.5
            // rounds to 150, so v = 150 leaves the view alone. The status text and label update
            // even when there is no document.
            if (static_cast<int>(std::nearbyint(doc->ImgView32()->scale() * 100)) != v)
                doc->ImgView32()->setScale(v / 100.0);
        }
        if (onZoomText) onZoomText(zoomText(v));
        zoomLabel_->setText(QStringLiteral("%1%").arg(v));
    });
}

bool TToolForm::showsPanel(const char* panel, int t) {
    const QString p = QString::fromLatin1(panel);
    // The ranges depend on the numeric order of the tool types. For example, every type from ttPen
    // to ttDoubleRect shows the pen panel.
    if (p == "pnlPen") return t == ttText || (t >= ttPen && t <= ttDoubleRect);
    if (p == "pnlFill") return t == ttText || isBoxShape(t);
    if (p == "pnlArrow") return isArrow(t);
    if (p == "pnlShadow") return isShape(t);
    if (p == "pnlStemp") return t == ttStemp;
    if (p == "pnlTransparency") return t >= ttSelect && t <= ttStemp;
    // Any name not listed here, including unknown names, returns true.
    return true;  // the Tool and Zoom panels always show
}

void TToolForm::showPanelsFor(int t) {
    for (const char* name :
         {"pnlPen", "pnlFill", "pnlArrow", "pnlShadow", "pnlStemp", "pnlTransparency"})
        panel(name)->setVisible(showsPanel(name, t));
    // The Uses Frame box sits inside the fill panel but appears only for the text tool.
    usesFrame_->setVisible(t == ttText);
}

int TToolForm::cursorIdFor(int t) {
    // Indexed by tool type, so the entries must follow the types from 0 to ttErase in order. Types
    // after that, other than ttFill, get 0.
    static constexpr int ids[] = {imaging::crMove,   imaging::crSpuit,     imaging::crZoom,
                                  imaging::crSelect, imaging::crHighlight, imaging::crText,
                                  imaging::crStemp,  imaging::crWrite,     imaging::crErase};
    if (t >= 0 && t <= ttErase) return ids[t];
    return t == ttFill ? imaging::crFill : 0;
}

void TToolForm::SelectTool(int t) {
    // Reselecting the current tool does nothing, so previousToolType never becomes equal to
    // toolType here.
    if (t == settings_.toolType) return;
    settings_.previousToolType = settings_.toolType;
    settings_.toolType = t;
    showPanelsFor(t);
    if (TChildForm* doc = activeDocument ? activeDocument() : nullptr) {
        try {
            // Changing tools drops any floating selection into the image. The snapshot this writes
            // can throw, and the error goes to onError so it does not escape into the toolkit's
            // signal handling.
            doc->CommitSelection();
        } catch (const std::exception& e) {
            if (onError) onError(QString::fromLocal8Bit(e.what()));
        }
    }
    // Called last, after toolType has changed, so the cursor update sees the new tool.
    if (onToolCursorChanged) onToolCursorChanged();
}

void TToolForm::RestorePreviousTool() {
    const int previous = settings_.previousToolType;
    // When returning to the dropper, the tool buttons keep their current check state.
    if (previous != ttDropper) {
        int tag = 0;
        for (const ToolButtonDef& d : kToolButtons)
            if (d.type == previous || (isArrow(previous) && d.tag == 31)) tag = d.tag;
        if (QAbstractButton* b = tools_->button(tag)) b->setChecked(true);
    }
    // setChecked does not emit idClicked, so the tool must still be selected here.
    SelectTool(previous);
}

void TToolForm::SetPenColor(std::uint32_t argb) {
    // Colours are stored opaque so the equality test ignores incoming alpha.
    argb |= 0xFF000000u;
    if (argb == settings_.penColor) return;
    settings_.penColor = argb;
    paintSwatches();
    TChildForm* doc = activeDocument ? activeDocument() : nullptr;
    // With the highlight tool active, the current highlight is refilled in the new pen colour.
    if (doc && settings_.toolType == ttHighlight) doc->FillHighlight(settings_);
}

void TToolForm::SetFillColor(std::uint32_t argb) {
    argb |= 0xFF000000u;
    if (argb == settings_.fillColor) return;
    settings_.fillColor = argb;
    paintSwatches();
}

void TToolForm::AddHistoryColor(std::uint32_t argb) {
    argb |= 0xFF000000u;
    // A colour already in the history keeps its slot.
    if (std::find(history_.begin(), history_.end(), argb) != history_.end())
        return;  // no reordering
    // Shifts slots one place right, dropping the last. For example, [A,B,C,D,E] plus F gives
    // [F,A,B,C,D].
    std::copy_backward(history_.begin(), history_.end() - 1, history_.end());
    history_[0] = argb;
    historyStrip_->update();
}

void TToolForm::SetPenWidth(int w) {
    // Same range as the spin box, so the setValue below never clamps to a different value.
    w = std::clamp(w, 1, 50);
    if (w == settings_.penWidth) return;
    settings_.penWidth = w;
    penWidth_->setValue(w);
}

void TToolForm::SetFillStyle(int s) {
    settings_.fillStyle = std::clamp(s, 0, 2);
}

void TToolForm::setTransparency(int value) {
    // Goes through the slider so its handler applies the value. setValue clamps to 0 to 255 and
    // emits only on a change.
    transparencySlider_->setValue(value);
}

void TToolForm::setZoom(int percent) {
    zoomSlider_->setValue(percent);
}
int TToolForm::zoom() const {
    return zoomSlider_->value();
}
void TToolForm::zoomBy(int step) {
    // For example, 975 plus 50 is clamped to 1000. The slider's handler then updates the view,
    // label and status text.
    zoomSlider_->setValue(std::clamp(zoomSlider_->value() + step, 25, 1000));
}

void TToolForm::paintSwatches() {
    paintSwatch(shPen_, settings_.penColor);
    paintSwatch(shFill_, settings_.fillColor);
    paintSwatch(shDefaultPen_, defaultPen_);
    paintSwatch(shDefaultFill_, defaultFill_);
}

void TToolForm::loadColours(const PaletteColours& c) {
    // The setters convert from 0x00BBGGRR and skip unchanged values. The defaults and history are
    // stored directly and repainted below.
    SetPenColor(fromTColor(c.pen));
    SetFillColor(fromTColor(c.fill));
    defaultPen_ = fromTColor(c.defaultPen);
    defaultFill_ = fromTColor(c.defaultFill);
    for (std::size_t i = 0; i < 5; ++i) history_[i] = fromTColor(c.history[i]);
    paintSwatches();
    historyStrip_->update();
}

PaletteColours TToolForm::colours() const {
    // The alpha byte is dropped on the way out.
    PaletteColours c{toTColor(settings_.penColor),
                     toTColor(settings_.fillColor),
                     toTColor(defaultPen_),
                     toTColor(defaultFill_),
                     {}};
    for (std::size_t i = 0; i < 5; ++i) c.history[i] = toTColor(history_[i]);
    return c;
}

void TToolForm::LoadStampGroups(const QString& folder) {
    stampFolder_ = folder;
    stampGroups_->clear();
    const QStringList groups =
        QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    stampGroups_->addItems(groups);
    // Selecting a group fills the stamp list through the currentTextChanged handler.
    if (!groups.isEmpty()) stampGroups_->setCurrentIndex(0);
}

}  // namespace kestrovia::editor
