// The main window's menu entries, the registration of its menu commands and
// the rules that enable the commands.
#include "windows/velmorawindow.h"

#include <QAction>

#include "core/dngmanager.h"
#include "core/errors.h"
#include "framework/listbox.h"
#include "framework/menubar.h"

// Each accessor looks up the menu entry spelled exactly like its own name, so renaming an accessor
// also changes which entry it finds.
#define VELMORA_MENU_ENTRY(name) \
    QAction *VelmoraWindow::name() const { return entry(#name); }

VELMORA_MENU_ENTRY(HelpMenu)
VELMORA_MENU_ENTRY(HelpWebsite)
VELMORA_MENU_ENTRY(UntitledSeparator3)
VELMORA_MENU_ENTRY(HelpUserManual)
VELMORA_MENU_ENTRY(EditMenu)
VELMORA_MENU_ENTRY(EditDisableSelection)
VELMORA_MENU_ENTRY(EditEnableSelection)
VELMORA_MENU_ENTRY(UntitledSeparator0)
VELMORA_MENU_ENTRY(EditSelectAll)
VELMORA_MENU_ENTRY(UntitledMenu0)
VELMORA_MENU_ENTRY(EditPaste)
VELMORA_MENU_ENTRY(EditCopy)
VELMORA_MENU_ENTRY(EditCut)
VELMORA_MENU_ENTRY(UntitledMenu1)
VELMORA_MENU_ENTRY(EditUndo)
VELMORA_MENU_ENTRY(FileMenu)
VELMORA_MENU_ENTRY(FileQuit)
VELMORA_MENU_ENTRY(UntitledSeparator)
VELMORA_MENU_ENTRY(FileExport)
VELMORA_MENU_ENTRY(FileOpenDNGFolder)
VELMORA_MENU_ENTRY(UntitledSeparator1)
VELMORA_MENU_ENTRY(FileReload)
VELMORA_MENU_ENTRY(FileDeleteProfile)
VELMORA_MENU_ENTRY(UntitledSeparator2)
VELMORA_MENU_ENTRY(FileRenameProfile)
VELMORA_MENU_ENTRY(AppleAbout)

QAction *VelmoraWindow::entry(const char *name) const
{
    // A missing menu bar and an unknown name are treated alike: both throw rather than return
    // null, so callers never get a null action.
    QAction *found = MenuBar() ? MenuBar()->Lookup(QString::fromLatin1(name)) : nullptr;
    if (!found)
        throw NilObjectException(std::string("menu entry ") + name);
    return found;
}

void VelmoraWindow::AddMenuHandlers(Window *window)
{
    // The handlers call members of the main window, so any other window is refused with an
    // exception instead of being registered.
    auto *self = qobject_cast<VelmoraWindow *>(window);
    if (!self)
        throw NilObjectException("menu handlers: not a main window");
    // Pairs each menu entry name with the member that handles it; an entry left out of this table
    // gets no handler.
    static const struct
    {
        const char *item;
        bool (VelmoraWindow::*handler)();
    } commands[] = {
        { "FileOpenDNGFolder", &VelmoraWindow::FileOpenDNGFolder_Action },
        { "FileExport", &VelmoraWindow::FileExport_Action },
        { "FileReload", &VelmoraWindow::FileReload_Action },
        { "AppleAbout", &VelmoraWindow::AppleAbout_Action },
        { "EditEnableSelection", &VelmoraWindow::EditEnableSelection_Action },
        { "EditDisableSelection", &VelmoraWindow::EditDisableSelection_Action },
        { "FileRenameProfile", &VelmoraWindow::FileRenameProfile_Action },
        { "HelpWebsite", &VelmoraWindow::HelpWebsite_Action },
        { "HelpUserManual", &VelmoraWindow::HelpUserManual_Action },
        { "FileDeleteProfile", &VelmoraWindow::FileDeleteProfile_Action },
    };
    for (const auto &command : commands) {
        self->AddMenuHandler(QString::fromLatin1(command.item),
                             [self, handler = command.handler] { return (self->*handler)(); });
    }
}

void VelmoraWindow::Event_EnableMenuItems()
{
    // Example: with five rows and two selected, Export, Enable, Disable and Delete are enabled,
    // while Rename is off because it needs exactly one selected row.
    const int rows = ProfileList->ListCount();
    const int selected = ProfileList->SelCount();
    // Opening the folder is only offered once the active profile folder has been found.
    FileOpenDNGFolder()->setEnabled(!DNGManager::DNGFolder.isNull());
    FileExport()->setEnabled(selected >= 1);
    FileReload()->setEnabled(true);
    AppleAbout()->setEnabled(true);
    EditEnableSelection()->setEnabled(rows >= 1);
    EditDisableSelection()->setEnabled(rows >= 1);
    FileDeleteProfile()->setEnabled(rows >= 1);
    FileRenameProfile()->setEnabled(selected == 1);
    HelpUserManual()->setEnabled(true);
    HelpWebsite()->setEnabled(true);
}

void VelmoraWindow::ProfileList_Change()
{
    // Changing the selection changes the counts that Export and Rename depend on, so enablement is
    // requested again.
    EnableMenuItems();
}
