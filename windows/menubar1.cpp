/*
 * Builds the shared menu bar from tables of Entry: buildMenu adds a menu and gives each of its
 * actions, separators included, the entry's name, which is how other code finds them through
 * Lookup. The constructor builds File, Edit and Help in that order, and that order is the order on
 * the bar. Within this file only the Edit commands and Quit are connected: the Edit commands act
 * on whatever widget has the focus, and Quit quits the application. The single bar lives in the
 * file-static pointer shared, which instance() creates on demand and release() deletes.
 */
#include "windows/menubar1.h"

#include <initializer_list>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include "core/localization.h"

namespace {

// Owned here: release() deletes it, and a later instance() builds a new bar.
MenuBar1 *shared = nullptr;

// Decides whether an entry is a separator or an action, and which menu role the action gets.
enum class Kind { Item, Separator, About, Quit };

struct Entry
{
    const char *name;
    Kind kind;
    QString caption;
    // As the menus write it, "Cmd+R"; empty for none.
    const char *shortcut;
};

// "Cmd" is the platform's command modifier, which Qt writes "Ctrl" and shows
// as the Command key on macOS.
QKeySequence shortcutOf(const char *text)
{
    // Example: "Cmd+R" becomes "Ctrl+R", and "Cmd+?" becomes "Ctrl+?"; an empty text gives an
    // empty sequence, which means no shortcut.
    return QKeySequence(QString::fromLatin1(text).replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+")));
}

// The standard editing commands act on the focused text field: the search
// field or the list's open name editor; Select All on the list as well.
template<typename Command>
void onFocusedField(Command command)
{
    // qobject_cast yields null when nothing has the focus or the focus is not a QLineEdit, and
    // then the command does nothing.
    if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
        command(*field);
}

void selectAllInFocus()
{
    QWidget *focus = QApplication::focusWidget();
    // A line edit is tried first, then an item view; the command does nothing for any other
    // widget.
    if (auto *field = qobject_cast<QLineEdit *>(focus))
        field->selectAll();
    else if (auto *view = qobject_cast<QAbstractItemView *>(focus))
        view->selectAll();
}

void buildMenu(MenuBar &bar, const char *name, const QString &caption, std::initializer_list<Entry> entries)
{
    QMenu *menu = bar.addMenu(caption);
    // The menu's own action is named as well, so the menu itself can be found by name.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    for (const Entry &entry : entries) {
        // Separators are actions too, so they also get their names and an empty shortcut.
        QAction *action = entry.kind == Kind::Separator ? menu->addSeparator() : menu->addAction(entry.caption);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(shortcutOf(entry.shortcut));
        switch (entry.kind) {
        case Kind::About:
            // On macOS, Qt moves actions with the About and Quit roles into the application menu;
            // NoRole keeps every other action in its own menu instead of letting Qt guess a role
            // from its text.
            action->setMenuRole(QAction::AboutRole);
            break;
        case Kind::Quit:
            action->setMenuRole(QAction::QuitRole);
            // Quitting closes the windows first, so each can save its state.
            QObject::connect(action, &QAction::triggered, qApp, &QCoreApplication::quit);
            break;
        default:
            action->setMenuRole(QAction::NoRole);
        }
    }
}

void connectEditing(const MenuBar &bar)
{
    const auto on = [&bar](const char *name, auto command) {
        // Lookup finds the actions by the names buildMenu gave them, so this must run after the
        // Edit menu has been built.
        QObject::connect(bar.Lookup(QString::fromLatin1(name)), &QAction::triggered, command);
    };
    on("EditUndo", [] { onFocusedField([](QLineEdit &field) { field.undo(); }); });
    on("EditCut", [] { onFocusedField([](QLineEdit &field) { field.cut(); }); });
    on("EditCopy", [] { onFocusedField([](QLineEdit &field) { field.copy(); }); });
    on("EditPaste", [] { onFocusedField([](QLineEdit &field) { field.paste(); }); });
    // Select All also works on a focused list, whereas the other commands act only on text fields.
    on("EditSelectAll", selectAllInFocus);
}

} // namespace

MenuBar1::MenuBar1()
{
    // The call order sets the menus' order on the bar: File, Edit, Help.
    Untitled0();
    Untitled1();
    Untitled2();
}

MenuBar1 *MenuBar1::instance()
{
    // Made lazily, so the first caller creates the bar.
    if (!shared)
        shared = new MenuBar1;
    return shared;
}

void MenuBar1::release()
{
    // Deleting null is harmless, so release() may be called even if instance() never was.
    delete shared;
    shared = nullptr;
}

void MenuBar1::Untitled0()
{
    // Entries with an empty shortcut get none; About and Quit get menu roles, and only Quit has a
    // handler here.
    buildMenu(*this, "FileMenu", Localization::klFile(), {
        { "AppleAbout", Kind::About, DefaultLocalization::klAbout(), "" },
        { "FileRenameProfile", Kind::Item, Localization::klRenameProfile(), "Cmd+R" },
        { "UntitledSeparator2", Kind::Separator, {}, "" },
        { "FileDeleteProfile", Kind::Item, Localization::klDeleteString(), "Cmd+D" },
        { "FileReload", Kind::Item, Localization::kLReloadProfiles(), "Cmd+L" },
        { "UntitledSeparator1", Kind::Separator, {}, "" },
        { "FileOpenDNGFolder", Kind::Item, Localization::kLOpenDNGProfileFolder(), "Cmd+F" },
        { "FileExport", Kind::Item, Localization::KlExportDNGProfiles(), "Cmd+E" },
        { "UntitledSeparator", Kind::Separator, {}, "" },
        { "FileQuit", Kind::Quit, Localization::klQuit(), "Cmd+Q" },
    });
}

void MenuBar1::Untitled1()
{
    buildMenu(*this, "EditMenu", Localization::klEdit(), {
        { "EditUndo", Kind::Item, Localization::klUndo(), "Cmd+Z" },
        { "UntitledMenu1", Kind::Separator, {}, "" },
        { "EditCut", Kind::Item, Localization::klCut(), "Cmd+X" },
        { "EditCopy", Kind::Item, Localization::klCopy(), "Cmd+C" },
        { "EditPaste", Kind::Item, Localization::klPaste(), "Cmd+V" },
        { "UntitledMenu0", Kind::Separator, {}, "" },
        { "EditSelectAll", Kind::Item, DefaultLocalization::kLSelectAll(), "Cmd+A" },
        { "UntitledSeparator0", Kind::Separator, {}, "" },
        { "EditEnableSelection", Kind::Item, Localization::klEnableSelection(), "Cmd+1" },
        { "EditDisableSelection", Kind::Item, Localization::KLDisableSelection(), "Cmd+0" },
    });
    // Runs after buildMenu so that the actions it looks up by name already exist.
    connectEditing(*this);
}

void MenuBar1::Untitled2()
{
    buildMenu(*this, "HelpMenu", Localization::klHelp(), {
        { "HelpUserManual", Kind::Item, Localization::klUserManual(), "Cmd+?" },
        { "UntitledSeparator3", Kind::Separator, {}, "" },
        // The maker's name, the same in every language.
        { "HelpWebsite", Kind::Item, QStringLiteral("Corvane Photo"), "" },
    });
}
