#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "app/ErrorReport.h"
#include "app/frmMain.h"
#include "platform/fake/FakeDesktop.h"

using namespace kestrovia;
using platform::fake::FakeDesktop;

namespace {

class MainForm : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<FakeDesktop> desktop = std::make_shared<FakeDesktop>();
    std::unique_ptr<platform::Platform> fake = platform::fake::makeFakePlatform(desktop);
    QStringList errors;

    void SetUp() override {
        app::setErrorReporter([this](const QString& e) { errors << e; });
        desktop->monitors = {{"L", platform::Rect::fromSize(0, 100, 300, 200), false},
                             {"P", platform::Rect::fromSize(300, 0, 400, 300), true}};
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { app::setErrorReporter(nullptr); }

    QString ini() const { return dir.filePath("Kestrovia.ini"); }

    std::unique_ptr<app::TMainForm> makeForm(const QString& settings) {
        QFile f(ini());
        f.open(QIODevice::WriteOnly);
        f.write(("[Kestrovia]\nCaptureDelay=0\n" + settings).toUtf8());
        f.close();
        auto form = std::make_unique<app::TMainForm>(*fake, app::makeIniBackend(ini()));
        form->show();  // restores the settings
        QApplication::processEvents();
        return form;
    }

    void expectClipboardIsScreen(const platform::Rect& screenRect) {
        const QImage image = QGuiApplication::clipboard()->image();
        ASSERT_EQ(image.size(), QSize(screenRect.width(), screenRect.height()));
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                ASSERT_EQ(image.pixel(x, y) & 0xFFFFFFu,
                          desktop->screenPixel(screenRect.left + x, screenRect.top + y))
                    << x << "," << y;
    }
};

TEST_F(MainForm, FullScreenPutsThePrimaryMonitorOnTheClipboardWithTheShutter) {
    auto form = makeForm("OutputType=1\n");
    EXPECT_FALSE(form->action("acCaptureRecapture")->isEnabled());
    form->action("acCaptureScreen")->trigger();
    expectClipboardIsScreen(platform::Rect::fromSize(300, 0, 400, 300));
    EXPECT_EQ(desktop->soundsPlayed.size(), 1u);
    EXPECT_TRUE(form->isVisible());  // isAfterVisible brought it back
    EXPECT_TRUE(form->action("acCaptureRecapture")->isEnabled());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(MainForm, DualScreenAndRepeat) {
    auto form = makeForm("OutputType=1\nisSound=N\nisAfterVisible=FALSE\n");
    form->action("acCaptureDualScreen")->trigger();
    expectClipboardIsScreen(platform::Rect{0, 0, 700, 300});
    EXPECT_TRUE(desktop->soundsPlayed.empty());
    EXPECT_FALSE(form->isVisible());  // hidden for the capture and left hidden
    QGuiApplication::clipboard()->clear();
    form->action("acCaptureRecapture")->trigger();
    expectClipboardIsScreen(platform::Rect{0, 0, 700, 300});
}

TEST_F(MainForm, DeliveryThatIsNotBuiltYetFallsBackToTheClipboard) {
    for (const char* type : {"0", "2", "5"}) {
        auto form = makeForm(QString("OutputType=%1\n").arg(type));
        QGuiApplication::clipboard()->clear();
        form->action("acCaptureScreen")->trigger();
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull()) << type;
    }
}

TEST_F(MainForm, StoredShortcutsApplyAndTheOthersKeepTheirDefaults) {
    auto form = makeForm(QString("acCaptureScreen_ShortCut=%1\nacCaptureDualScreen_ShortCut=%2\n")
                             .arg(0x4000 | 0x8000 | 'S')
                             .arg(0x4000 | 'D'));
    EXPECT_EQ(form->action("acCaptureScreen")->shortcut(), QKeySequence("Ctrl+Alt+S"));
    EXPECT_EQ(form->action("acCaptureDualScreen")->shortcut(), QKeySequence("Ctrl+Shift+F6"));
    EXPECT_EQ(form->action("acCaptureRecapture")->shortcut(), QKeySequence("Ctrl+Shift+F9"));
}

TEST_F(MainForm, CloseHidesAndSavesExitCloses) {
    auto form = makeForm("OutputType=1\n");
    form->settings().write("CaptureDelay", 123);
    EXPECT_FALSE(form->close());
    EXPECT_FALSE(form->isVisible());
    {
        app::SettingsStore saved(app::makeIniBackend(ini()));
        saved.restoreAll();
        EXPECT_EQ(saved.intValue("CaptureDelay"), 123);  // the hide step writes the settings
        EXPECT_EQ(saved.intValue("acCaptureScreen_ShortCut"), 0x6000 | 0x74);
    }
    form->show();
    form->acFileExitExecute();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->isExiting());  // reset by the close query
}

TEST_F(MainForm, HandoffShowsOnlyWhileShowAfterCaptureIsOn) {
    auto form = makeForm("isAfterVisible=FALSE\n");
    form->acHideExecute();
    form->runHandoff("");
    EXPECT_FALSE(form->isVisible());
    form->settings().write("isAfterVisible", true);
    form->runHandoff("something else");
    EXPECT_FALSE(form->isVisible());
    form->runHandoff("");
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
