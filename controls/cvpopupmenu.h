// A popup menu drawn from a three-piece skin with the selected row's text on
// it; a press pops a native menu of its rows, and choosing an item selects
// that row and raises Change. Every draw is composed off-screen and copied
// onto the control at once.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QColor>
#include <QString>
#include <QVariant>

#include "controls/cvpopuprow.h"
#include "controls/popuptimer.h"
#include "framework/canvas.h"
#include "framework/picture.h"

class cvPopupMenu : public Canvas
{
    Q_OBJECT

public:
    explicit cvPopupMenu(QWidget *parent = nullptr);

    // Raised on every ListIndex assignment and for every chosen menu item.
    std::function<void()> Change;

    void Event_Paint(::Graphics *g) override;
    bool Event_MouseDown(int x, int y) override;

    int ListIndex() const { return selIndex; }
    // Clamps to -1 ... the last index; raises Change even when nothing changes.
    void ListIndex(int index);
    int ListCount() const { return static_cast<int>(rows.size()); }
    void addRow(const QString &text);
    void addSeparator();
    void InsertRow(int index, const QString &text);
    void removeRow(int index);
    void DeleteAllRows();
    QString List(int index) const;
    QString Text() const;
    QVariant RowTag(int index) const;
    void RowTag(int index, const QVariant &value);
    // Font and size are shared by every popup.
    QString TextFont() const;
    void TextFont(const QString &name);
    int TextSize() const;
    void TextSize(int size);
    void setBackgroundColor(const QColor &colour);
    // Shows the menu and returns once it has closed.
    void pop();

    // Gives up the shared images and font at shut-down.
    static void release();

private:
    void doDraw(::Graphics *g);
    QString PadMenuText(QString s) const;
    bool validIndex(int index) const { return index >= 0 && index < ListCount(); }
    static void Setup();

    bool isOpen = false;
    std::vector<std::shared_ptr<cvPopupRow>> rows;
    int selIndex = -1;
    PicturePtr p;
    QColor backgroundColor { 0, 0, 0 };
    PopupTimer *myTimer;

    static PicturePtr PopupLeftSel;
    static PicturePtr PopupLeft;
    static PicturePtr PopupFillSel;
    static PicturePtr PopupHandle;
    static PicturePtr PopupHandleSel;
    static QColor TextColor;
    static QColor TextColorDisabled;
    static bool HasSetup;
    static QString Font;
    static PicturePtr PopupFill;
    static int FontSize;
};
