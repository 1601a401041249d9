#pragma once

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace kestrovia::capture {

// "Capture Rectangle": the size of the fixed rectangle, with presets.
class TCaptureRecDialog final : public QDialog {
    Q_OBJECT
public:
    TCaptureRecDialog(QSize initial, QWidget* parent = nullptr);
    QSize chosenSize() const;
    QSpinBox* widthField() const { return width_; }
    QSpinBox* heightField() const { return height_; }
    QComboBox* presets() const { return presets_; }

private:
    QSpinBox* width_;
    QSpinBox* height_;
    QComboBox* presets_;
};

}  // namespace kestrovia::capture
