#pragma once

#include <QDialog>

namespace kestrovia::app {

// The About box: icon, product name, version, a paragraph, a donation picture, OK.
class TAboutForm final : public QDialog {
    Q_OBJECT
public:
    TAboutForm(bool korean, const QUrl& donationAddress, QWidget* parent = nullptr);
};

}  // namespace kestrovia::app
