#pragma once

#include <QString>
#include <functional>

namespace kestrovia::app {

// The application's general error report: a message box with the error's own
// text; the program goes on. Tests replace the box with a recorder.
void reportError(const QString& text);
void setErrorReporter(std::function<void(const QString&)> reporter);

// A warning box with an OK button (the message texts of the program); tests
// replace it with a recorder too.
void reportWarning(const QString& text);
void setWarningReporter(std::function<void(const QString&)> reporter);

// Runs `body`; an exception that leaves it goes to the error report.
void runReported(const std::function<void()>& body);

}  // namespace kestrovia::app
