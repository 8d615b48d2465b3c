// A top-level window: an optional menu bar on top and, below it, the content
// area that holds the controls. All sizes and positions of the window are
// those of its content area, so controls are placed in window coordinates
// whether or not the platform shows the menu bar inside the window.
// A window class overrides the Event_ operations it handles; the others do
// nothing (a Boolean event answers false).
#pragma once

#include <functional>
#include <map>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/menubar.h"

class QEventLoop;
class QVBoxLayout;

class Window : public QWidget
{
    Q_OBJECT

public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The parent of the window's controls; its origin is the window's 0, 0.
    QWidget *Content() const { return m_content; }

    QString Title() const;
    void Title(const QString &title);

    // The content area's size and its limits.
    int Width() const;
    int Height() const;
    void Width(int width);
    void Height(int height);
    int MinWidth() const;
    int MinHeight() const;
    int MaxWidth() const;
    int MaxHeight() const;
    void MinWidth(int width);
    void MinHeight(int height);
    void MaxWidth(int width);
    void MaxHeight(int height);

    // The content area's background; without HasBackColor the style's.
    QColor BackColor() const { return m_backColor; }
    void BackColor(const QColor &colour);
    bool HasBackColor() const { return m_hasBackColor; }
    void HasBackColor(bool on);

    // The frame's buttons and whether the user may resize the window; a
    // window that cannot be resized keeps the size it has when shown.
    bool CloseButton() const;
    void CloseButton(bool on);
    bool MinimizeButton() const;
    void MinimizeButton(bool on);
    bool MaximizeButton() const;
    void MaximizeButton(bool on);
    bool Resizeable() const { return m_resizeable; }
    void Resizeable(bool on);

    // Where the window opens when it is first shown: where the window system
    // puts it, or centred over the window in front (over the screen when none
    // is), kept within the usable area of that screen.
    enum Placements { PlacementDefault = 0, PlacementParent = 1 };
    Placements Placement() const { return m_placement; }
    void Placement(Placements placement) { m_placement = placement; }

    // The bar shown above the content. The window does not own it: a bar may
    // outlive the window and be shared (it is given back, without a parent,
    // when the window goes).
    ::MenuBar *MenuBar() const { return m_menuBar; }
    void MenuBar(::MenuBar *bar);

    // Runs `handler` when the entry of that name in the window's menu bar is
    // chosen or its shortcut pressed. The bar must be set; an unknown name
    // registers nothing.
    void AddMenuHandler(const QString &name, std::function<bool()> handler);

    // Raises EnableMenuItems in every window at once. The framework also
    // raises it when a window is shown or activated, when one of its menus
    // is about to open and before a key press is matched against shortcuts.
    static void EnableMenuItems();

    void Show();
    // Shows the window modal to the whole application and returns once it
    // has closed.
    void ShowModal();
    // Closes the window as its close box does: CancelClose may keep it open.
    void Close();

    // Raised once, when the window is first shown.
    virtual void Event_Open();
    // Answers true to keep the window open. `appQuitting` is true when the
    // close comes from the application quitting.
    virtual bool Event_CancelClose(bool appQuitting);
    // Raised when the window has closed.
    virtual void Event_Close();
    // A key that no control took; answers true when handled.
    virtual bool Event_KeyDown(const QString &key);
    // Sets the enabled state of the menu entries.
    virtual void Event_EnableMenuItems();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void detachMenuBar();
    int menuBarHeight(int width) const;
    void setContentSize(QSize size);
    void applySizeLimits();
    void placeOverFrontWindow();

    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
    QPointer<::MenuBar> m_menuBar;
    std::map<QString, std::function<bool()>> m_menuHandlers;
    QEventLoop *m_modalLoop = nullptr;
    QSize m_minSize { 0, 0 };
    QSize m_maxSize { QWIDGETSIZE_MAX, QWIDGETSIZE_MAX };
    QColor m_backColor;
    bool m_hasBackColor = false;
    bool m_resizeable = true;
    Placements m_placement = PlacementDefault;
    bool m_opened = false;
};
