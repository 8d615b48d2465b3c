// The About window: the product name, the maker's notice, the title artwork
// in a thin black frame and the maker's web address as a link, on black. At
// most one is open; it does not block the main window.
#pragma once

#include "framework/window.h"

class Canvas;
class Graphics;
class QLabel;

class AboutWindow : public Window
{
    Q_OBJECT

public:
    // The open About window, or a new one when none is open. A closed
    // window frees itself, so the next call builds a fresh one.
    static AboutWindow *instance();

    AboutWindow();

    void Layout();
    void CreateControls();
    void CreateControls0();

    bool StaticText3_MouseDown(int x, int y);
    void StaticText3_MouseUp(int x, int y);
    void splashimage_Open();
    void splashimage_Paint(::Graphics *g);

    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    Canvas *splashimage = nullptr;

protected:
    // A closed window is no longer the open one, even before it is freed.
    void closeEvent(QCloseEvent *event) override;
    // Raises StaticText3's mouse events: a press it takes keeps the click,
    // so the release is reported wherever it happens.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_linkPressTaken = false;
};
