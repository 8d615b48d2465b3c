// The program's one menu bar, File, Edit and Help, shared by the application
// and the main window. Its entries are found by their names.
#pragma once

#include "framework/menubar.h"

class MenuBar1 : public MenuBar
{
    Q_OBJECT

public:
    // The shared bar, made at the first call.
    static MenuBar1 *instance();
    // Gives up the shared bar at shut-down.
    static void release();

    // Builds the File, the Edit and the Help menu.
    void Untitled0();
    void Untitled1();
    void Untitled2();

private:
    MenuBar1();
};
