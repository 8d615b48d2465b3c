// The report of an import: the file names of the dropped profiles that were
// refused because their names were taken, under a short message, until the
// user presses OK (or a key that stands for it).
#pragma once

#include <QStringList>

#include "framework/window.h"

class Graphics;
class Listbox;
class QLabel;
class Rectangle;
class cvPushButton;

class InstallationStatus : public Window
{
    Q_OBJECT

public:
    // Builds the window with one row of the list for each name, in order.
    explicit InstallationStatus(const QStringList &names, QWidget *parent = nullptr);

    void Layout();
    void CreateControls();
    void CreateControls0();

    bool notInstalled_CellBackgroundPaint(::Graphics &g, int row, int column);
    bool notInstalled_CellTextPaint(::Graphics &g, int row, int column, int x, int y);
    void okButton_Initialization();
    void okButton_Action();

    // Return, Enter and Escape close the report as OK does.
    bool Event_KeyDown(const QString &key) override;

    // ---- Controls, in creation order

    Rectangle *Rectangle1 = nullptr;
    QLabel *StaticText1 = nullptr;
    Listbox *notInstalled = nullptr;
    cvPushButton *okButton = nullptr;
};
