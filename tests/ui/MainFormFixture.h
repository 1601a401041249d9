/*
 * Provides a gtest fixture that builds the real main window on a fake platform and records what
 * the window reports. Tests script a shared fake desktop and read it back for hotkeys, sounds and
 * screen pixels. makeForm writes a fresh ini file, constructs and shows the form, and hooks its
 * close question to recorded answers. trigger and tabTexts are the helpers tests use to run
 * commands and read the tab bar.
 */
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTemporaryDir>

#include "app/DocumentArea.h"
#include "app/ErrorReport.h"
#include "app/frmMain.h"
#include "editor/frmChild.h"
#include "platform/fake/FakeDesktop.h"

// The real main window on the offscreen platform with a scripted desktop:
// monitor L (300 x 200 at 0,100) and the primary P (400 x 300 at 300,0).
class MainFormFixture : public ::testing::Test {
protected:
    // A temporary folder for the ini file and any files a test writes; it is removed with the
    // fixture.
    QTemporaryDir dir;
    // Shared with the fake platform so tests can script monitors and hotkeys and inspect what the
    // form did. It is declared before the platform, which is built from it.
    std::shared_ptr<kestrovia::platform::fake::FakeDesktop> desktop =
        std::make_shared<kestrovia::platform::fake::FakeDesktop>();
    std::unique_ptr<kestrovia::platform::Platform> fake =
        kestrovia::platform::fake::makeFakePlatform(desktop);
    // Messages passed to the error reporter during the test.
    QStringList errors;
    // Captions of the documents the form asked about closing, in the order asked.
    QStringList closeQuestions;
    // Returned for every close question. The tests show that 7 lets the document close and 2 keeps
    // it open.
    int closeAnswer = 7;  // what the close question answers

    void SetUp() override {
        // The reporter lambda captures this, so TearDown clears it before the fixture is gone.
        kestrovia::app::setErrorReporter([this](const QString& e) { errors << e; });
        desktop->monitors = {{"L", kestrovia::platform::Rect::fromSize(0, 100, 300, 200), false},
                             {"P", kestrovia::platform::Rect::fromSize(300, 0, 400, 300), true}};
        // Cleared so that tests expecting no clipboard image start from an empty clipboard.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { kestrovia::app::setErrorReporter(nullptr); }

    QString ini() const { return dir.filePath("Kestrovia.ini"); }

    // Each call truncates and rewrites the ini with the section header and a zero capture delay,
    // then appends settings. Each appended entry must end with a newline.
    std::unique_ptr<kestrovia::app::TMainForm> makeForm(const QString& settings = {}) {
        QFile f(ini());
        f.open(QIODevice::WriteOnly);
        f.write(("[Kestrovia]\nCaptureDelay=0\n" + settings).toUtf8());
        f.close();
        auto form = std::make_unique<kestrovia::app::TMainForm>(
            *fake, kestrovia::app::makeIniBackend(ini()));
        // Replaces the interactive close question with a recorder. closeAnswer is read when the
        // question is asked, so tests can change it between closes.
        form->closeQuestion = [this](kestrovia::editor::TChildForm* d) {
            closeQuestions << d->caption();
            return closeAnswer;
        };
        form->show();  // restores the settings; the first activation follows
        QApplication::processEvents();
        // Called twice so that events posted while the first call runs, such as those of the
        // activation, are also handled before the form is returned.
        QApplication::processEvents();
        return form;
    }

    // Refreshes command states, runs the command and its queued events, then refreshes again so
    // that enabled-state checks reflect the result.
    static void trigger(kestrovia::app::TMainForm& form, const char* command) {
        form.updateCommands();
        form.action(command)->trigger();
        QApplication::processEvents();
        form.updateCommands();
    }

    static QStringList tabTexts(kestrovia::app::TMainForm& form) {
        QStringList texts;
        for (int i = 0; i < form.tabBar()->count(); ++i) texts << form.tabBar()->tabText(i);
        return texts;
    }
};
