/*
 * Finds a menu bar entry by name, walking the bar's actions and, depth first, each submenu's
 * actions, and returns the first match.
 */
#include "framework/menubar.h"

#include <QAction>
#include <QMenu>

namespace {

QAction *findEntry(const QList<QAction *> &actions, const QString &name)
{
    for (QAction *action : actions) {
        QMenu *menu = action->menu();
        // A menu matches by its own name or its action's, and the action is returned either way.
        if (action->objectName() == name || (menu && menu->objectName() == name))
            return action;
        if (menu) {
            if (QAction *found = findEntry(menu->actions(), name))
                return found;
        }
    }
    return nullptr;
}

} // namespace

MenuBar::MenuBar(QWidget *parent)
    : QMenuBar(parent)
{
}

QAction *MenuBar::Lookup(const QString &name) const
{
    return findEntry(actions(), name);
}
