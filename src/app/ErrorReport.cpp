/*
 * Sends warnings and errors either to a replaceable handler or to a message box over the active
 * window; runReported turns exceptions escaping a body into error reports.
 */
#include "ErrorReport.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <exception>

namespace kestrovia::app {

namespace {
std::function<void(const QString&)>& reporter() {
    // Function-local statics are built on first use, so a reporter can be set regardless of static
    // initialisation order.
    static std::function<void(const QString&)> r;
    return r;
}
std::function<void(const QString&)>& warningReporter() {
    static std::function<void(const QString&)> r;
    return r;
}
}  // namespace

void setWarningReporter(std::function<void(const QString&)> r) {
    warningReporter() = std::move(r);
}

void reportWarning(const QString& text) {
    if (warningReporter()) {
        warningReporter()(text);
        return;
    }
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Kestrovia"), text,
                         QMessageBox::Ok);
}

void setErrorReporter(std::function<void(const QString&)> r) {
    reporter() = std::move(r);
}

void reportError(const QString& text) {
    // Written to stderr before dispatch, so the text is kept even when a replacement reporter
    // swallows it.
    std::fprintf(stderr, "Kestrovia: %s\n", qPrintable(text));
    if (reporter()) {
        reporter()(text);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Kestrovia"), text);
}

void runReported(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        // Anything thrown that is not a std::exception gets this fixed text; no exception leaves
        // runReported.
        reportError(QStringLiteral("An unknown error occurred."));
    }
}

}  // namespace kestrovia::app
