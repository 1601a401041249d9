/*
 * Builds the series dialog: two spin boxes in a form, a "sec" label after the delay, and OK/Cancel
 * buttons. settings() reads both values back as a SeriesSettings once the dialog has closed.
 */
#include "dlgCaptureRepeat.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace kestrovia::capture {

TCaptureRepeatDialog::TCaptureRepeatDialog(QWidget* parent)
    : QDialog(parent), delay_(new QSpinBox(this)), count_(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("Capture Continuity"));
    // The object names let the two fields and the OK button be looked up by name, for example with
    // findChild.
    delay_->setObjectName(QStringLiteral("SpinEdit1"));
    count_->setObjectName(QStringLiteral("SpinEdit2"));
    // These ranges bound every value settings() can return: delay 1 to 60 seconds, count 1 to 30
    // shots.
    delay_->setRange(1, 60);
    delay_->setValue(3);
    count_->setRange(1, 30);
    count_->setValue(5);
    auto* form = new QFormLayout(this);
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(delay_);
    delayRow->addWidget(new QLabel(QStringLiteral("sec"), this));
    form->addRow(QStringLiteral("Delay"), delayRow);
    form->addRow(QStringLiteral("Count"), count_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // The fixed-size constraint holds the dialog at its layout's size hint, so the user cannot
    // resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// The values follow the brace initialiser's order: delay first, then count.
SeriesSettings TCaptureRepeatDialog::settings() const {
    return {delay_->value(), count_->value()};
}

}  // namespace kestrovia::capture
