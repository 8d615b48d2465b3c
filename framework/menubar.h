// A menu bar whose entries (menus, items and separators, each a QAction
// named by its objectName) are found by name at any depth.
#pragma once

#include <QMenuBar>
#include <QString>

class QAction;

class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    explicit MenuBar(QWidget *parent = nullptr);

    // The first entry of that name, depth first in menu order; a menu is
    // found, by its own name or its action's, as its menuAction(). nullptr
    // when there is none.
    QAction *Lookup(const QString &name) const;
};
