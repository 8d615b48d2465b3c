/*
 * Builds the import report: on black, a grey panel with a white border holds a wrapped message, a
 * one-column list of names and an OK button, all placed by AnchorLayout from a 403 by 500 design.
 * The constructor sets the window's properties, builds the controls and only then fills the list,
 * because the rows need notInstalled to exist. The list's paint callbacks give every cell a dark
 * grey ground and white text. Both the OK button and Event_KeyDown end in okButton_Action, which
 * closes the window.
 */
#include "windows/installationstatus.h"

#include <QLabel>

#include "controls/cvpushbutton.h"
#include "core/localization.h"
#include "framework/anchorlayout.h"
#include "framework/graphics.h"
#include "framework/listbox.h"
#include "framework/rectangle.h"

namespace {

// The panel leaves 20 pixels on each side: 20 + 363 = 383, which is 20 short of 403, and 14 + 466
// = 480, which is 20 short of 500.
const QSize DesignSize(403, 500);
const QRect PanelRect(20, 14, 363, 466);
const QColor PanelColour(0x8E, 0x8E, 0x8E);
const QColor White(255, 255, 255);

// The keys' texts in KeyDown events.
constexpr char16_t Enter = 3;
constexpr char16_t Return = 13;
constexpr char16_t Escape = 27;

} // namespace

InstallationStatus::InstallationStatus(const QStringList &names, QWidget *parent)
    : Window(parent)
{
    // Rows can only be added once CreateControls has made the list.
    Layout();
    CreateControls();
    // Each name gets its own row, duplicates included; an empty list of names leaves the list
    // empty.
    for (const QString &name : names)
        notInstalled->AddRow(name);
}

void InstallationStatus::Layout()
{
    Title(Localization::klDNGProfileImportTitle());
    setWindowFlag(Qt::Dialog);
    Width(DesignSize.width());
    Height(DesignSize.height());
    MinWidth(64);
    MinHeight(64);
    MaxWidth(32000);
    MaxHeight(32000);
    HasBackColor(true);
    BackColor(Qt::black);
    // There is no close button in the title bar, so OK and the keys accepted by Event_KeyDown are
    // the ways shown to close the report.
    CloseButton(false);
    Resizeable(false);
    MaximizeButton(false);
    MinimizeButton(false);
}

void InstallationStatus::CreateControls()
{
    CreateControls0();
}

void InstallationStatus::CreateControls0()
{
    const AnchorLayout::Anchors lockedTopLeft = AnchorLayout::Left | AnchorLayout::Top;
    // The window is not resizable, so the anchors only keep each control at its designed place.
    auto *window = new AnchorLayout(Content(), DesignSize);
    // The panel's controls are placed in window coordinates.
    auto *panel = new AnchorLayout(Rectangle1 = new Rectangle(Content()), PanelRect.size(), PanelRect.topLeft());

    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->FillColor(PanelColour);
    Rectangle1->BorderWidth(1);
    Rectangle1->TopLeftColor(White);
    Rectangle1->BottomRightColor(White);
    // Child rectangles are given in window coordinates, so the OK button at 286 + 80 = 366 ends 17
    // pixels before the panel's right edge at 20 + 363 = 383.
    window->add(Rectangle1, PanelRect, lockedTopLeft);

    StaticText1 = new QLabel(Rectangle1);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    // The message separates its two lines by a carriage return.
    StaticText1->setText(Localization::klDNGProfileImortMessage().replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // A QLabel breaks plain text at '\n', and word wrap also breaks longer lines within its
    // 329-pixel width.
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette text = StaticText1->palette();
    text.setColor(QPalette::WindowText, White);
    StaticText1->setPalette(text);
    panel->add(StaticText1, QRect(37, 28, 329, 95), lockedTopLeft);

    notInstalled = new Listbox(Rectangle1);
    notInstalled->setObjectName(QStringLiteral("notInstalled"));
    notInstalled->ColumnCount(1);
    notInstalled->HasHeading(false);
    notInstalled->ScrollBarVertical(true);
    notInstalled->ScrollBarHorizontal(false);
    notInstalled->AutoHideScrollbars(true);
    // Single selection, and no drag; the list only shows the names.
    notInstalled->SelectionType(Listbox::SelectionSingle);
    notInstalled->setShowGrid(false);
    notInstalled->DefaultRowHeight(-1);
    notInstalled->EnableDrag(false);
    notInstalled->ColumnsResizable(false);
    notInstalled->CellBackgroundPaint = [this](::Graphics &g, int row, int column) {
        return notInstalled_CellBackgroundPaint(g, row, column);
    };
    notInstalled->CellTextPaint = [this](::Graphics &g, int row, int column, int x, int y) {
        return notInstalled_CellTextPaint(g, row, column, x, y);
    };
    // The list starts just below the message, 28 + 95 = 123, and ends at 125 + 307 = 432, above
    // the button at 444.
    panel->add(notInstalled, QRect(37, 125, 329, 307), lockedTopLeft);

    okButton = new cvPushButton(Rectangle1);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->Initialization = [this] { okButton_Initialization(); };
    okButton->Action = [this] { okButton_Action(); };
    panel->add(okButton, QRect(286, 444, 80, 22), lockedTopLeft);
}

bool InstallationStatus::notInstalled_CellBackgroundPaint(::Graphics &g, int, int)
{
    // Every cell is filled with this grey, whatever its row and column; it is darker than the
    // panel's 0x8E (142).
    g.ForeColor(QColor(117, 117, 117));
    g.FillRect(0, 0, g.Width(), g.Height());
    return false;
}

bool InstallationStatus::notInstalled_CellTextPaint(::Graphics &g, int, int, int, int)
{
    // Only sets the text colour to white, for every cell; the position arguments are ignored.
    g.ForeColor(White);
    return false;
}

void InstallationStatus::okButton_Initialization()
{
    // The caption is a fixed "OK" and is not localized; the background matches the panel.
    okButton->Caption(QStringLiteral("OK"));
    okButton->setBackgroundColor(PanelColour);
    okButton->TextColor(White);
}

void InstallationStatus::okButton_Action()
{
    Close();
}

bool InstallationStatus::Event_KeyDown(const QString &key)
{
    // The key must be exactly one of the three characters; any other text, including one of
    // several characters, returns false and is not handled here.
    if (key != QChar(Return) && key != QChar(Enter) && key != QChar(Escape))
        return false;
    // Behaves like a click on OK.
    okButton_Action();
    return true;
}
