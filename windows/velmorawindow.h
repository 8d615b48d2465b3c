// The main window: two title images over a skinned panel that holds the
// camera popup, the search field and the profile list. Every menu command
// and every action on the list is one of its operations. The operations are
// defined in files named after this one, one file for each concern.
#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/dng.h"
#include "framework/menubar.h"
#include "framework/window.h"
#include "windows/profileorder.h"

class Canvas;
class DragItem;
class FileFailures;
class Graphics;
class Listbox;
class PreferenceFile;
class QAction;
class QLabel;
class QLineEdit;
class TopControlGroup;
class cvPopupMenu;
class roundedField;

class VelmoraWindow : public Window
{
    Q_OBJECT

public:
    // Builds the window and its controls; the window frees itself once closed.
    VelmoraWindow();
    ~VelmoraWindow() override;

    // ---- Construction

    void Layout();
    void CreateControls();
    void CreateControls0();

    // ---- Control events

    void titleBar_Open();
    void titleText_Open();
    bool RightCap_isLeft();
    void Filter_TextChange();
    bool LeftCap_isLeft();
    void CameraFilter_Change();
    void CameraFilter_Open();
    void ProfileList_CellAction(int row, int column);
    std::optional<qint64> ProfileList_CellSortKey(int row, int column);
    bool ProfileList_CompareRows(int row1, int row2, int column, int &result);
    bool ProfileList_CellTextPaint(::Graphics &g, int row, int column, int x, int y);
    bool ProfileList_KeyDown(const QString &key);
    void ProfileList_DoubleClick();
    void ProfileList_CellLostFocus(int row, int column);
    bool ProfileList_CellBackgroundPaint(::Graphics &g, int row, int column);
    void ProfileList_Open();
    void ProfileList_DropObject(DragItem &obj, int action);
    void ProfileList_Change();
    bool ProfileList_CellKeyDown(int row, int column, const QString &key);

    // ---- The entries of the window's menu bar, by name

    QAction *HelpMenu() const;
    QAction *HelpWebsite() const;
    QAction *UntitledSeparator3() const;
    QAction *HelpUserManual() const;
    QAction *EditMenu() const;
    QAction *EditDisableSelection() const;
    QAction *EditEnableSelection() const;
    QAction *UntitledSeparator0() const;
    QAction *EditSelectAll() const;
    QAction *UntitledMenu0() const;
    QAction *EditPaste() const;
    QAction *EditCopy() const;
    QAction *EditCut() const;
    QAction *UntitledMenu1() const;
    QAction *EditUndo() const;
    QAction *FileMenu() const;
    QAction *FileQuit() const;
    QAction *UntitledSeparator() const;
    QAction *FileExport() const;
    QAction *FileOpenDNGFolder() const;
    QAction *UntitledSeparator1() const;
    QAction *FileReload() const;
    QAction *FileDeleteProfile() const;
    QAction *UntitledSeparator2() const;
    QAction *FileRenameProfile() const;
    QAction *AppleAbout() const;

    // Registers the ten menu commands of `window`, a VelmoraWindow.
    static void AddMenuHandlers(Window *window);

    // ---- Window events

    void Event_Open() override;
    void Event_Close() override;
    bool Event_KeyDown(const QString &key) override;
    void Event_EnableMenuItems() override;
    bool Event_CancelClose(bool appQuitting) override;

    // ---- Menu commands; each answers whether it handled the command

    bool FileOpenDNGFolder_Action();
    bool FileExport_Action();
    bool FileReload_Action();
    bool AppleAbout_Action();
    bool EditEnableSelection_Action();
    bool EditDisableSelection_Action();
    bool FileRenameProfile_Action();
    bool HelpWebsite_Action();
    bool HelpUserManual_Action();
    bool FileDeleteProfile_Action();

    // What the title of a build of that release stage and version carries
    // after the program's name: empty for a finished release.
    static QString releaseSuffix(int stageCode, int major, int minor, int bug, int nonRelease);

    // ---- Controls, in creation order

    Canvas *titleBar = nullptr;
    Canvas *titleText = nullptr;
    TopControlGroup *TopGraphic = nullptr;
    roundedField *RightCap = nullptr;
    QLineEdit *Filter = nullptr;
    roundedField *LeftCap = nullptr;
    QLabel *StaticText2 = nullptr;
    cvPopupMenu *CameraFilter = nullptr;
    QLabel *StaticText1 = nullptr;
    Listbox *ProfileList = nullptr;

    // The characters a profile name may not hold; set when the list opens.
    QStringList reservedCharacters;

private:
    // Finds the active folder, then prepares the disabled folder and moves
    // the older disabled profiles into it; false when the opening must stop.
    bool findProfileFolders();
    void refreshDNGList();
    void displayProfileInList(const DNGPtr &profile);
    // Selects the first camera popup row whose text equals `camera`, letter
    // case ignored; the rows hold trimmed texts. Nothing for the empty
    // camera or one no row holds.
    void selectCamera(const QString &camera);
    // Marks the name cell of the row bold and italic when the name differs
    // from its file's (nameDiffersFromFile), plain otherwise.
    void markName(int row, const QString &name, const FolderItem &file);
    void displayProfiles();
    void doMoveToTrash();
    void showImportStatus(const QStringList &names);
    void CheckChanged(int row, int column);
    // Moves the row's file into the folder its box asks for, or puts the
    // box back; a file another program replaced or changed goes to `failures`.
    void moveRowToCheckedFolder(int row, FileFailures &failures);
    // Sets the box of every selected row that says otherwise, top to bottom,
    // each row acting at once; then tells what could not be done.
    bool setSelectedChecks(bool checked);

    // The record a row carries in the tag of column 0; nullptr for none.
    DNGPtr rowRecord(int row) const;
    // The records of the selected rows, top to bottom.
    std::vector<DNGPtr> selectedProfiles() const;
    // Whether the row is one of the profile list's rows.
    bool isListRow(int row) const;
    // Whether a profile name differs, letter case ignored, from the name of
    // its file less the suffix; false when there is no file.
    static bool nameDiffersFromFile(const QString &name, const FolderItem &file);
    static PreferenceFile &preferences();
    QAction *entry(const char *name) const;

    ProfileOrder profileOrder;
};
