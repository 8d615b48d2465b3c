/*
 * Implements a skinned popup control whose skin images, colours and font are static members shared
 * by every instance. The first control loads them through Setup, and release gives them up. Rows
 * are shared records of text and tag, and a row whose text is "-" is a separator. The selection
 * lives in selIndex, which inserts and removals shift to follow its row, and changes redraw
 * through doDraw, which composes into the cached picture p before copying it out. A press marks
 * the control open, redraws it and fires the timer. pop runs a native menu and maps the chosen
 * action back to its row by identity.
 */
#include "controls/cvpopupmenu.h"

#include <algorithm>
#include <cstdint>

#include <QMenu>
#include <QPointer>

#include "core/controlposition.h"
#include "core/graphicslibrary.h"

PicturePtr cvPopupMenu::PopupLeftSel;
PicturePtr cvPopupMenu::PopupLeft;
PicturePtr cvPopupMenu::PopupFillSel;
PicturePtr cvPopupMenu::PopupHandle;
PicturePtr cvPopupMenu::PopupHandleSel;
QColor cvPopupMenu::TextColor;
QColor cvPopupMenu::TextColorDisabled;
bool cvPopupMenu::HasSetup = false;
QString cvPopupMenu::Font;
PicturePtr cvPopupMenu::PopupFill;
int cvPopupMenu::FontSize = 0;

namespace {

const QString Separator = QStringLiteral("-");

} // namespace

cvPopupMenu::cvPopupMenu(QWidget *parent)
    : Canvas(parent)
{
    // Runs for the first control made after start-up or after release.
    if (!HasSetup)
        Setup();
    myTimer = new PopupTimer(this);
}

void cvPopupMenu::Setup()
{
    // doDraw draws the skin only when the images it needs are non-null.
    const auto image = GraphicsLibrary::NamedImagesIn(QStringLiteral("popup"));
    PopupFill = image("PopupFill");
    PopupFillSel = image("PopupFillSel");
    PopupLeft = image("PopupLeft");
    PopupLeftSel = image("PopupLeftSel");
    PopupHandle = image("PopupHandle");
    PopupHandleSel = image("PopupHandleSel");
    Font = QStringLiteral("System");
    FontSize = 0;
    TextColor = QColor(195, 196, 195);
    TextColorDisabled = QColor(127, 127, 127);
    HasSetup = true;
}

void cvPopupMenu::release()
{
    // The colours and font size are left as they are and are assigned again by the next Setup.
    PopupLeftSel.reset();
    PopupLeft.reset();
    PopupFillSel.reset();
    PopupHandle.reset();
    PopupHandleSel.reset();
    PopupFill.reset();
    Font.clear();
    HasSetup = false;
}

void cvPopupMenu::Event_Paint(::Graphics *g)
{
    doDraw(g);
}

bool cvPopupMenu::Event_MouseDown(int x, int y)
{
    // A press exactly on the right or bottom edge still counts. A press outside the control, or on
    // a disabled control, returns false without opening it.
    if (x < 0 || x > width() || y < 0 || y > height() || !isEnabled())
        return false;
    isOpen = true;
    doDraw(Graphics());
    myTimer->fire();
    return true;
}

void cvPopupMenu::ListIndex(int index)
{
    // With 3 rows, 7 becomes 2 and -5 becomes -1; with no rows, every index becomes -1.
    selIndex = std::clamp(index, -1, ListCount() - 1);
    doDraw(Graphics());
    if (Change)
        Change();
}

void cvPopupMenu::addRow(const QString &text)
{
    // A new row's tag is an empty string, while a separator's tag is a null QVariant.
    rows.push_back(std::make_shared<cvPopupRow>(cvPopupRow { text, QString() }));
}

void cvPopupMenu::addSeparator()
{
    rows.push_back(std::make_shared<cvPopupRow>(cvPopupRow { Separator, QVariant() }));
}

void cvPopupMenu::InsertRow(int index, const QString &text)
{
    // An index past the end appends without redrawing; the selection lies before the new row, so
    // it stays valid.
    if (index < 0)
        return;
    auto row = std::make_shared<cvPopupRow>(cvPopupRow { text, QString() });
    if (index >= ListCount()) {
        rows.push_back(std::move(row));
        return;
    }
    rows.insert(rows.begin() + index, std::move(row));
    // Keeps the same row selected: inserting at 1 while row 2 is selected moves the selection to
    // 3.
    if (index < selIndex)
        ++selIndex;
    doDraw(Graphics());
}

void cvPopupMenu::removeRow(int index)
{
    if (!validIndex(index))
        return;
    rows.erase(rows.begin() + index);
    // The selection shifts back when an earlier row goes. For example, with 3 rows and the last
    // one selected, removing it selects row 1; removing the only row gives -1. Change is not
    // raised here.
    if (index < selIndex)
        --selIndex;
    selIndex = std::min(selIndex, ListCount() - 1);
    doDraw(Graphics());
}

void cvPopupMenu::DeleteAllRows()
{
    rows.clear();
    // Redraws and raises Change.
    ListIndex(-1);
}

QString cvPopupMenu::List(int index) const
{
    return validIndex(index) ? rows[index]->text : QString();
}

QString cvPopupMenu::Text() const
{
    return List(selIndex);
}

QVariant cvPopupMenu::RowTag(int index) const
{
    return validIndex(index) ? rows[index]->tag : QVariant();
}

void cvPopupMenu::RowTag(int index, const QVariant &value)
{
    if (validIndex(index))
        rows[index]->tag = value;
}

// The font and size are static, so setting them changes every popup.
QString cvPopupMenu::TextFont() const
{
    return Font;
}

void cvPopupMenu::TextFont(const QString &name)
{
    Font = name;
}

int cvPopupMenu::TextSize() const
{
    return FontSize;
}

void cvPopupMenu::TextSize(int size)
{
    FontSize = size;
}

void cvPopupMenu::setBackgroundColor(const QColor &colour)
{
    backgroundColor = colour;
}

void cvPopupMenu::pop()
{
    // Holds the display text as a copy, so padding the first item leaves its row's text untouched.
    struct Item
    {
        QString text;
        std::shared_ptr<cvPopupRow> row;
        bool checked;
    };
    std::vector<Item> items;
    for (int i = 0; i < ListCount(); ++i) {
        // Separators get no row pointer, so they cannot lead to a selection.
        if (rows[i]->text == Separator)
            items.push_back({ Separator, nullptr, false });
        else
            items.push_back({ rows[i]->text, rows[i], i == selIndex });
    }
    int32_t x = 0;
    int32_t y = 0;
    Extensions::ControlAbsolutePosition(this, x, y);
    // The first item is padded with blanks up to about the control's width less 22, which widens
    // the menu, since a menu is as wide as its widest item.
    if (!items.empty())
        items[0].text = PadMenuText(items[0].text);

    QMenu menu;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].text == Separator) {
            menu.addSeparator();
            continue;
        }
        // Doubling each & makes the menu show it as a character rather than as a shortcut marker.
        QAction *action = menu.addAction(QString(items[i].text).replace(QLatin1Char('&'), QLatin1String("&&")));
        action->setCheckable(items[i].checked);
        action->setChecked(items[i].checked);
        // The index points into items, which hold the rows as they were when the menu opened.
        action->setData(static_cast<qulonglong>(i));
    }
    // The owner may destroy the control while the menu is open or in Change.
    const QPointer<cvPopupMenu> self(this);
    const QAction *chosen = menu.exec(QPoint(x, y));
    if (!self)
        return;
    // Clearing the flag before the redraw makes the control show its closed skin again.
    isOpen = false;
    if (chosen) {
        const auto &row = items[chosen->data().toULongLong()].row;
        const auto found = std::find(rows.begin(), rows.end(), row);
        // Finds the chosen row again by pointer, because rows may change while the menu is open; a
        // row removed in the meantime selects nothing.
        if (row && found != rows.end())
            ListIndex(static_cast<int>(found - rows.begin()));
        // ListIndex raises Change, and the owner may destroy the control inside it.
        if (!self)
            return;
    }
    doDraw(Graphics());
}

void cvPopupMenu::doDraw(::Graphics *g)
{
    if (!g || g->Width() < 1 || g->Height() < 1)
        return;
    // The picture is created on the first draw, at that draw's size, and reused afterwards.
    if (!p)
        p = Picture::NewPicture(g->Width(), g->Height(), 32);
    ::Graphics *pg = p->Graphics();
    const int W = pg->Width();
    pg->ForeColor(backgroundColor);
    pg->FillRect(0, 0, g->Width(), g->Height());

    const PicturePtr &left = isOpen ? PopupLeftSel : PopupLeft;
    const PicturePtr &fill = isOpen ? PopupFillSel : PopupFill;
    const PicturePtr &handle = isOpen ? PopupHandleSel : PopupHandle;
    // PopupFill is checked even when the control is open, because the text position uses its
    // height.
    if (left && fill && handle && PopupFill) {
        pg->DrawPicture(left, 0, 0);
        // The fill is stretched over the space between the two ends: with W 200, a left piece 10
        // wide and a handle 20 wide, it spans 170.
        pg->DrawPicture(fill, left->Width(), 0, W - (left->Width() + handle->Width()), fill->Height(),
                        0, 0, fill->Width(), fill->Height());
        pg->DrawPicture(handle, W - handle->Width(), 0);
        // A row that is blank or holds only spaces draws no text.
        if (validIndex(selIndex) && !rows[selIndex]->text.trimmed().isEmpty()) {
            pg->ForeColor(isEnabled() ? TextColor : TextColorDisabled);
            pg->TextFont(Font);
            pg->TextSize(FontSize);
            // The text's baseline sits at half the fill's height plus 0.35 of the ascent: a fill
            // 20 high and an ascent of 12 give 10 + 4.2, which becomes 14.
            const int y = static_cast<int>(PopupFill->Height() / 2.0 + pg->TextAscent() * 0.35);
            // The text starts 10 pixels in and is held to the width left of the handle, less 14.
            pg->DrawString(rows[selIndex]->text, 10, y, W - handle->Width() - 14, true);
        }
    }
    g->DrawPicture(p, 0, 0);
}

QString cvPopupMenu::PadMenuText(QString s) const
{
    // A control 150 wide gives a limit of 128.
    const int limit = width() - 22;
    const PicturePtr scratch = Picture::NewPicture(1, 1, 32);
    ::Graphics *sg = scratch->Graphics();
    // Widths are measured in System at size 16, whatever the shared Font and FontSize are.
    sg->TextFont(QStringLiteral("System"));
    sg->TextSize(16);
    // Stops should a blank add no width, rather than loop for ever.
    for (double w = sg->StringWidth(s); w < limit;) {
        s += QLatin1Char(' ');
        const double wider = sg->StringWidth(s);
        if (wider <= w)
            break;
        w = wider;
    }
    return s;
}
