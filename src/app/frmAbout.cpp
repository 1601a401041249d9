/*
 * Builds the About dialog in code as a grid. It holds the program icon, name and version, a
 * read-only box with the English or Korean paragraph, a donation button that opens the given
 * address, and an OK button. The layout fixes the dialog's size, and the dialog is centred on the
 * primary screen when it is built.
 */
#include "frmAbout.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "CommandIcons.h"

namespace kestrovia::app {

namespace {

const char* const kEnglish =
    "Kestrovia captures what is on your screen - a control, a window, a region, a fixed "
    "rectangle, one or all monitors, a timed series, a window's icons or a whole web page - and "
    "hands it to its own editor, the clipboard or a folder. The editor adds arrows, shapes, "
    "text, highlights and stamps, and keeps fifteen steps of undo.";
const char* const kKorean =
    "Kestrovia는 화면의 컨트롤, 창, 영역, 고정 크기 사각형, 모니터 전체, 연속 캡처, 창의 아이콘, "
    "웹 페이지 전체를 캡처하여 편집기, 클립보드 또는 폴더로 보냅니다. 편집기에서는 화살표, 도형, "
    "글자, 형광펜, 스탬프를 더하고 열다섯 단계까지 되돌릴 수 있습니다.";

}  // namespace

TAboutForm::TAboutForm(bool korean, const QUrl& donationAddress, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
    // Fixed size, kept above other windows, with only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(programIcon().pixmap(64, 64));
    // The icon spans rows 0 and 1, beside the name and the version.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    auto* name = new QLabel(QStringLiteral("<b style='font-size:16pt'>Kestrovia</b>"), this);
    layout->addWidget(name, 0, 1);
    layout->addWidget(
        new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(KESTROVIA_VERSION)), this), 1,
        1);
    // The char texts are decoded as UTF-8, which the Korean paragraph needs.
    auto* text = new QPlainTextEdit(QString::fromUtf8(korean ? kKorean : kEnglish), this);
    text->setObjectName(QStringLiteral("memAbout"));
    text->setReadOnly(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFixedSize(360, 110);
    layout->addWidget(text, 2, 0, 1, 2);
    auto* donate = new QPushButton(QStringLiteral("♥ Donate"), this);
    donate->setObjectName(QStringLiteral("imgDonate"));
    donate->setFlat(true);
    connect(donate, &QPushButton::clicked, this,
            [donationAddress] { QDesktopServices::openUrl(donationAddress); });
    layout->addWidget(donate, 3, 0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 3, 1);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {  // centred on the screen
        // adjustSize runs first so that rect() has the final size; otherwise the centring would
        // use the default size.
        adjustSize();
        move(screen->geometry().center() - rect().center());
    }
}

}  // namespace kestrovia::app
