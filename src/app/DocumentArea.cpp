/*
 * Keeps the main window's document sub-windows and their tabs in step. Each tab's data points at
 * its document widget: selecting a tab activates that document's sub-window, and activating a
 * sub-window selects its tab. syncing_ is raised around every tab change this class makes itself,
 * so onTabSelected ignores those changes and the two directions do not feed each other. Document
 * events arrive through the DocumentHost overrides and go to the optional std::function callbacks,
 * with fixed defaults when a callback is unset. closeAnswer_ holds the latest confirmClose answer
 * so that closeAll can tell which refusals should stop it.
 */
#include "DocumentArea.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include "ErrorReport.h"
#include "editor/frmChild.h"

namespace kestrovia::app {

using editor::TChildForm;

namespace {
constexpr const char* kDocumentProperty = "kestroviaDocument";

// Null for a null window or one whose widget is not a TChildForm, so any other sub-windows are
// skipped by every lookup below.
TChildForm* documentOf(QMdiSubWindow* window) {
    return window ? qobject_cast<TChildForm*>(window->widget()) : nullptr;
}
}  // namespace

DocumentArea::DocumentArea(QMdiArea* area, QTabBar* tabs, QObject* parent)
    : QObject(parent), area_(area), tabs_(tabs) {
    connect(tabs_, &QTabBar::currentChanged, this, &DocumentArea::onTabSelected);
    connect(area_, &QMdiArea::subWindowActivated, this, &DocumentArea::onSubWindowActivated);
}

TChildForm* DocumentArea::CreateDocument(const QString& title) {
    // Raised while the tab is added and selected, because the tab has no document data yet and
    // onTabSelected must not try to activate a window for it.
    syncing_ = true;
    const int tab = tabs_->addTab(title);
    tabs_->setCurrentIndex(tab);
    syncing_ = false;

    auto* document = new TChildForm(*this, newImageText ? newImageText() : QStringLiteral("New"));
    QMdiSubWindow* window = area_->addSubWindow(document);
    window->setAttribute(Qt::WA_DeleteOnClose);
    document->setCaption(title);
    connect(document, &QWidget::windowTitleChanged, this, &DocumentArea::activeCaptionChanged);
    connect(window, &QMdiSubWindow::windowStateChanged, this, &DocumentArea::activeCaptionChanged);
    // The tab finds its document only through this data; tabOf and documentOfTab depend on it
    // being set.
    tabs_->setTabData(tab, QVariant::fromValue(static_cast<QObject*>(document)));
    window->setProperty(kDocumentProperty, true);
    if (area_->subWindowList().size() == 1)
        window->showMaximized();  // the first document opens maximised
    else
        window->show();
    area_->setActiveSubWindow(window);
    // Syncs the tab and the status text right away, without waiting for the area's activation
    // signal.
    documentActivated(document);
    return document;
}

TChildForm* DocumentArea::activeDocument() const {
    return documentOf(area_->activeSubWindow());
}

QList<TChildForm*> DocumentArea::documents() const {
    QList<TChildForm*> result;
    for (QMdiSubWindow* w : area_->subWindowList(QMdiArea::CreationOrder))
        if (TChildForm* d = documentOf(w)) result << d;
    return result;
}

QStringList DocumentArea::titles() const {
    QStringList result;
    for (TChildForm* d : documents()) result << d->caption();
    return result;
}

int DocumentArea::activeTabIndex() const {
    return tabs_->currentIndex();
}
int DocumentArea::tabCount() const {
    return tabs_->count();
}

TChildForm* DocumentArea::documentOfTab(int index) const {
    return qobject_cast<TChildForm*>(tabs_->tabData(index).value<QObject*>());
}

int DocumentArea::tabOf(const TChildForm* document) const {
    for (int i = 0; i < tabs_->count(); ++i)
        if (documentOfTab(i) == document) return i;
    return -1;
}

QMdiSubWindow* DocumentArea::subWindowOf(const TChildForm* document) const {
    for (QMdiSubWindow* w : area_->subWindowList())
        if (w->widget() == document) return w;
    return nullptr;
}

// Example: with three tabs and the second active (index 1), delta +1 moves it to index 2, while
// delta +2 gives 3, which is out of range, so nothing moves.
void DocumentArea::moveActiveTab(int delta) {
    const int from = tabs_->currentIndex();
    const int to = from + delta;
    if (from < 0 || to < 0 || to >= tabs_->count()) return;
    syncing_ = true;
    tabs_->moveTab(from, to);  // the tab stays active; the windows keep their order
    syncing_ = false;
}

void DocumentArea::onTabSelected(int index) {
    // Ignores changes made by this class and the -1 a tab bar reports when it has no current tab.
    if (syncing_ || index < 0) return;
    if (QMdiSubWindow* w = subWindowOf(documentOfTab(index))) area_->setActiveSubWindow(w);
}

void DocumentArea::onSubWindowActivated(QMdiSubWindow* window) {
    if (TChildForm* document = documentOf(window)) documentActivated(document);
    emit activeCaptionChanged();
}

void DocumentArea::documentActivated(TChildForm* document) {
    const int tab = tabOf(document);
    // The tab bar is touched only when the tab differs, and under syncing_, so selecting it does
    // not activate the window a second time.
    if (tab >= 0 && tab != tabs_->currentIndex()) {
        syncing_ = true;
        tabs_->setCurrentIndex(tab);
        syncing_ = false;
    }
    document->writeViewStatus();
    if (onActivated) onActivated(document);
}

void DocumentArea::warn(const QString& text) {
    reportWarning(text);
}
void DocumentArea::reportError(const QString& text) {
    app::reportError(text);
}

void DocumentArea::setStatusText(int panel, const QString& text) {
    if (onStatusText) onStatusText(panel, text);
}

void DocumentArea::setTabText(TChildForm* document, const QString& text) {
    const int tab = tabOf(document);
    if (tab >= 0) tabs_->setTabText(tab, text);
}

int DocumentArea::confirmClose(TChildForm* document) {
    // With no callback the answer is 2; the value is kept so that closeAll can read it after the
    // close.
    closeAnswer_ = onConfirmClose ? onConfirmClose(document) : 2;
    return closeAnswer_;
}

void DocumentArea::documentClosed(TChildForm* document) {
    const int tab = tabOf(document);
    if (tab >= 0) {
        syncing_ = true;
        tabs_->removeTab(tab);
        syncing_ = false;
    }
}

bool DocumentArea::closeDocument(TChildForm* document) {
    // False when the document has no sub-window or its close is refused.
    QMdiSubWindow* window = subWindowOf(document);
    return window && window->close();
}

bool DocumentArea::closeActive() {
    // Reset before closing so that an answer left from an earlier confirmation does not count.
    closeAnswer_ = 1;
    TChildForm* document = activeDocument();
    return !document || closeDocument(document);
}

bool DocumentArea::closeAll() {
    closeAnswer_ = 1;
    const QList<TChildForm*> all = documents();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        // A refused close stops the loop only when the stored answer is 2; after other refusals
        // the remaining documents are still tried.
        if (!closeDocument(*it) && closeAnswer_ == 2) return false;
    }
    return true;
}

}  // namespace kestrovia::app
