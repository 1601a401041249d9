#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

#include "editor/DocumentHost.h"

class QMdiArea;
class QMdiSubWindow;
class QTabBar;

namespace kestrovia::editor {
class TChildForm;
}

namespace kestrovia::app {

// The documents of the main window: their child windows in the multiple-document
// area and their tabs, kept in step both ways.
class DocumentArea final : public QObject, public editor::DocumentHost {
    Q_OBJECT
public:
    DocumentArea(QMdiArea* area, QTabBar* tabs, QObject* parent = nullptr);

    std::function<void(int, const QString&)> onStatusText;
    std::function<int(editor::TChildForm*)> onConfirmClose;  // answers 6, 7 or 2
    std::function<QString()> newImageText;
    std::function<std::uint32_t()> onFillColor;
    std::function<editor::ToolPalette*()> onPalette;
    std::function<void(editor::TChildForm*)> onActivated;  // the palette follows the document
    std::function<void(int)> onTransparencySlider;

    // CreateDocument: a tab (made active) and a document window with that title.
    editor::TChildForm* CreateDocument(const QString& title);

    editor::TChildForm* activeDocument() const;
    QList<editor::TChildForm*> documents() const;  // in the area's creation order
    QStringList titles() const;

    int activeTabIndex() const;
    int tabCount() const;
    editor::TChildForm* documentOfTab(int index) const;
    void moveActiveTab(int delta);

    // Closes the active document; false when its close was refused.
    bool closeActive();
    // Closes all, last created first; stops at a refused close and returns false.
    bool closeAll();
    int closeAnswer() const { return closeAnswer_; }

    // editor::DocumentHost
    void setStatusText(int panel, const QString& text) override;
    void setTabText(editor::TChildForm* document, const QString& text) override;
    void documentActivated(editor::TChildForm* document) override;
    int confirmClose(editor::TChildForm* document) override;
    void documentClosed(editor::TChildForm* document) override;
    std::uint32_t fillColor() override { return onFillColor ? onFillColor() : 0xFFFFFFFFu; }
    editor::ToolPalette* palette() override { return onPalette ? onPalette() : nullptr; }
    void warn(const QString& text) override;
    void reportError(const QString& text) override;
    void setTransparencySlider(int value) override {
        if (onTransparencySlider) onTransparencySlider(value);
    }

signals:
    // The active document or its caption changed.
    void activeCaptionChanged();

private:
    int tabOf(const editor::TChildForm* document) const;
    QMdiSubWindow* subWindowOf(const editor::TChildForm* document) const;
    void onTabSelected(int index);
    void onSubWindowActivated(QMdiSubWindow* window);
    bool closeDocument(editor::TChildForm* document);

    QMdiArea* area_;
    QTabBar* tabs_;
    bool syncing_ = false;
    int closeAnswer_ = 0;
};

}  // namespace kestrovia::app
