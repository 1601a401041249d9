/*
 * Builds the dialog that asks for the fixed capture rectangle's size. It has two spin boxes
 * bounded 1 to 5120 and a preset list whose choice fills both boxes, with OK and Cancel closing
 * the dialog. chosenSize reads the boxes as they stand when it is called.
 */
#include "dlgCaptureRect.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace kestrovia::capture {

namespace {
// Index 0 is a placeholder with no size; every later entry gives a width and a height.
struct Preset {
    const char* text;
    int width, height;
};
constexpr Preset kPresets[] = {{"User Select", 0, 0},       {"320 x 200", 320, 200},
                               {"640 x 480", 640, 480},     {"800 x 600", 800, 600},
                               {"1024 x 768", 1024, 768},   {"1152 x 864", 1152, 864},
                               {"1280 x 768", 1280, 768},   {"1280 x 960", 1280, 960},
                               {"1280 x 1024", 1280, 1024}, {"1600 x 1200", 1600, 1200}};
}  // namespace

TCaptureRecDialog::TCaptureRecDialog(QSize initial, QWidget* parent)
    : QDialog(parent),
      width_(new QSpinBox(this)),
      height_(new QSpinBox(this)),
      presets_(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("Capture Rectangle"));
    // An initial size outside 1..5120 is clamped by the spin boxes; for example, 0 becomes 1.
    for (QSpinBox* spin : {width_, height_}) spin->setRange(1, 5120);
    width_->setObjectName(QStringLiteral("SpinEdit1"));
    height_->setObjectName(QStringLiteral("SpinEdit2"));
    presets_->setObjectName(QStringLiteral("ComboBox1"));
    width_->setValue(initial.width());
    height_->setValue(initial.height());
    for (const Preset& p : kPresets) presets_->addItem(QString::fromLatin1(p.text));
    // activated fires on every user choice, even when the same item is picked again, so a preset
    // can be reapplied after manual edits.
    connect(presets_, &QComboBox::activated, this, [this](int index) {
        if (index <= 0 || index >= static_cast<int>(std::size(kPresets))) return;  // "User Select"
        width_->setValue(kPresets[index].width);
        height_->setValue(kPresets[index].height);
    });
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Width"), width_);
    form->addRow(QStringLiteral("Height"), height_);
    form->addRow(QStringLiteral("Select"), presets_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Fixed size: the dialog cannot be resized and always fits its rows.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QSize TCaptureRecDialog::chosenSize() const {
    return {width_->value(), height_->value()};
}

}  // namespace kestrovia::capture
