#pragma once

#include <QDialog>

#include "CaptureUi.h"

class QSpinBox;

namespace kestrovia::capture {

// "Capture Continuity": the delay between shots and their number; every
// opening starts at 3 seconds and 5 shots.
class TCaptureRepeatDialog final : public QDialog {
    Q_OBJECT
public:
    explicit TCaptureRepeatDialog(QWidget* parent = nullptr);
    SeriesSettings settings() const;
    QSpinBox* delayField() const { return delay_; }
    QSpinBox* countField() const { return count_; }

private:
    QSpinBox* delay_;
    QSpinBox* count_;
};

}  // namespace kestrovia::capture
