#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <span>

#include "CommandTable.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace kestrovia::app {

// The main window's commands as actions built from the command table, and the
// menus and toolbars built from their lists.
class CommandSet : public QObject {
    Q_OBJECT
public:
    // Actions are children of `owner`, whose shortcuts act while it has the focus.
    explicit CommandSet(QWidget* owner);

    QAction* action(const QString& name) const { return actions_.value(name); }
    const QHash<QString, QAction*>& actions() const { return actions_; }

    // What a command does; a command without a handler does nothing yet.
    void setHandler(const char* name, std::function<void()> handler);

    void fillMenuBar(QMenuBar* bar);
    void fillToolbar(QToolBar* bar, std::span<const char* const> items);
    // Fills `menu` from a list; the language marker becomes the "Language" submenu.
    void fillMenu(QMenu* menu, std::span<const char* const> items);

    // Applies the enabling rules.
    void update(const CommandState& state);

private:
    QHash<QString, QAction*> actions_;
    QHash<QString, std::function<void()>> handlers_;
};

}  // namespace kestrovia::app
