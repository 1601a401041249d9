/*
 * Turns each command table row into a QAction owned by the given widget and keyed by its name,
 * then fills menus and toolbars by looking those names up. Triggering an action runs the handler
 * registered under its name through runReported. The handler is looked up at trigger time, so
 * handlers can be set after construction. update() sets each action's enabled state from its row's
 * rule.
 */
#include "CommandSet.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include "CommandIcons.h"
#include "ErrorReport.h"
#include "ShortcutCodes.h"

namespace kestrovia::app {

CommandSet::CommandSet(QWidget* owner) : QObject(owner) {
    for (const CommandDef& def : commandTable()) {
        // Menus show an ampersand as such and get no accelerator letters.
        QString caption = QString::fromUtf8(def.caption);
        // Doubling each ampersand turns "Q&A Board" into "Q&&A Board" for the action text;
        // tooltips and status tips use the caption as written.
        auto* a =
            new QAction(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")), owner);
        const QString name = QString::fromLatin1(def.name);
        a->setObjectName(name);
        if (def.category) a->setProperty("category", QString::fromLatin1(def.category));
        a->setToolTip(def.hint ? QString::fromUtf8(def.hint) : caption);
        a->setStatusTip(def.hint ? QString::fromUtf8(def.hint) : caption);
        a->setShortcut(shortcutToKeySequence(def.shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setIcon(commandIcon(def.image));
        a->setIconVisibleInMenu(true);
        a->setCheckable(def.checkable);
        a->setChecked(def.checked);
        owner->addAction(a);  // shortcuts work without the menus too
        // The lambda captures the name, not a handler, so a later setHandler for that name takes
        // effect; a command with no handler does nothing when triggered.
        connect(a, &QAction::triggered, this, [this, name] {
            auto it = handlers_.find(name);
            if (it != handlers_.end()) runReported(*it);
        });
        actions_.insert(name, a);
    }
}

void CommandSet::setHandler(const char* name, std::function<void()> handler) {
    // QHash::insert replaces any earlier handler for the same name.
    handlers_.insert(QString::fromLatin1(name), std::move(handler));
}

void CommandSet::fillMenu(QMenu* menu, std::span<const char* const> items) {
    for (const char* item : items) {
        // A null item is a separator; the language marker recurses once, with the language list.
        if (!item) {
            menu->addSeparator();
        } else if (QString::fromLatin1(item) == QLatin1String(kLanguageSubmenu)) {
            QMenu* language = menu->addMenu(commandIcon(50), QStringLiteral("Language"));
            language->setObjectName(QStringLiteral("mnuLanguage"));
            fillMenu(language, languageSubmenu());
        } else {
            menu->addAction(action(QString::fromLatin1(item)));
        }
    }
}

void CommandSet::fillMenuBar(QMenuBar* bar) {
    for (const MenuDef& def : mainMenu()) {
        QMenu* menu = bar->addMenu(QString::fromLatin1(def.title));
        menu->setObjectName(QStringLiteral("mnu") + QString::fromLatin1(def.title));
        fillMenu(menu, def.items);
    }
}

void CommandSet::fillToolbar(QToolBar* bar, std::span<const char* const> items) {
    for (const char* item : items) {
        if (!item)
            bar->addSeparator();
        else
            bar->addAction(action(QString::fromLatin1(item)));
    }
}

void CommandSet::update(const CommandState& state) {
    for (const CommandDef& def : commandTable()) {
        // Every row got an action in the constructor, so the lookup finds one.
        QAction* a = actions_.value(QString::fromLatin1(def.name));
        const bool enabled = isEnabled(def.rule, state);
        if (a->isEnabled() != enabled) a->setEnabled(enabled);
    }
}

}  // namespace kestrovia::app
