/*
 * Builds the main window: two title images along the top and, below them, a panel holding the
 * camera popup, the search field between two rounded end caps, and the six-column profile list,
 * all placed by AnchorLayout from an 800 by 428 design. Each control's events go through lambdas
 * to the window's matching handler methods. Each list row carries its profile record in the tag of
 * column 0; rowRecord reads it back, and both selectedProfiles and the files dragged out of the
 * list rely on it. The constructor sets the window's properties, builds the controls, then
 * attaches the menu handlers.
 */
#include "windows/velmorawindow.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "controls/cvpopupmenu.h"
#include "controls/roundedfield.h"
#include "controls/topcontrolgroup.h"
#include "core/appfiletypes.h"
#include "core/graphicslibrary.h"
#include "core/localization.h"
#include "framework/anchorlayout.h"
#include "framework/canvas.h"
#include "framework/listbox.h"
#include "windows/menubar1.h"

namespace {

constexpr QSize DesignSize(800, 428);
// LeftTop keeps a control in place, TopRight moves it with the right edge, LeftTopRight stretches
// it across the width, and AllSides stretches it both ways.
constexpr AnchorLayout::Anchors LeftTop = AnchorLayout::Left | AnchorLayout::Top;
constexpr AnchorLayout::Anchors TopRight = AnchorLayout::Top | AnchorLayout::Right;
constexpr AnchorLayout::Anchors LeftTopRight = LeftTop | AnchorLayout::Right;
constexpr AnchorLayout::Anchors AllSides = LeftTopRight | AnchorLayout::Bottom;

template<typename Control>
Control *made(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The grey bold captions above the popup and the search field.
QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *caption = made<QLabel>(parent, name);
    caption->setText(text);
    QFont font = caption->font();
    font.setBold(true);
    caption->setFont(font);
    QPalette palette = caption->palette();
    // This light grey is used for both captions.
    palette.setColor(QPalette::WindowText, QColor(0xC3, 0xC4, 0xC3));
    caption->setPalette(palette);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setTextInteractionFlags(Qt::NoTextInteraction);
    return caption;
}

} // namespace

VelmoraWindow::VelmoraWindow()
{
    // The window frees itself when closed, so the destructor below runs on every close.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers(this);
}

// Qt destroys the controls after the window's own members and hides the
// window on the way, which would close an open name editor into them.
VelmoraWindow::~VelmoraWindow()
{
    ProfileList->RemoveHandlers();
}

void VelmoraWindow::Layout()
{
    // The bar is the one shared instance, not a copy owned by this window.
    MenuBar(MenuBar1::instance());
    Title(QStringLiteral("DNG Velmora"));
    // The minimum width equals the design width, so the layout never gets narrower than it was
    // designed.
    MinWidth(800);
    MinHeight(200);
    MaxWidth(32000);
    MaxHeight(32000);
    Width(DesignSize.width());
    Height(DesignSize.height());
    BackColor(QColor(0, 0, 0));
    HasBackColor(true);
    CloseButton(true);
    MinimizeButton(true);
    MaximizeButton(true);
    Resizeable(true);
}

void VelmoraWindow::CreateControls()
{
    CreateControls0();
}

void VelmoraWindow::CreateControls0()
{
    auto *window = new AnchorLayout(Content(), DesignSize);

    titleBar = made<Canvas>(Content(), "titleBar");
    window->add(titleBar, { 0, 0, 300, 45 }, LeftTop);
    titleBar->Open = [this] { titleBar_Open(); };

    titleText = made<Canvas>(Content(), "titleText");
    // The title text ends at 566 + 224 = 790, 10 pixels from the 800-pixel edge, and TopRight
    // keeps that gap as the window widens.
    window->add(titleText, { 566, 0, 224, 44 }, TopRight);
    titleText->Open = [this] { titleText_Open(); };

    TopGraphic = made<TopControlGroup>(Content(), "TopGraphic");
    // The panel leaves 20 pixels on the left and right (20 + 760 = 780) and at the bottom (56 +
    // 352 = 408, out of 428), and it grows with the window.
    window->add(TopGraphic, { 20, 56, 760, 352 }, AllSides);
    // The panel's controls are placed in window coordinates.
    auto *panel = new AnchorLayout(TopGraphic, QSize(760, 352), QPoint(20, 56));

    RightCap = made<roundedField>(TopGraphic, "RightCap");
    // LeftCap spans 482 to 494, Filter 494 to 730 and RightCap 730 to 754, so together they form
    // one 272-pixel field under the equally wide caption at 482; the caps keep their size while
    // Filter stretches.
    panel->add(RightCap, { 730, 91, 24, 22 }, TopRight);
    // Each cap asks which end it is, and so which side it rounds.
    RightCap->isLeft = [this] { return RightCap_isLeft(); };

    Filter = made<QLineEdit>(TopGraphic, "Filter");
    panel->add(Filter, { 494, 91, 236, 22 }, LeftTopRight);
    Filter->setFrame(false);
    // Turns off the macOS focus ring, which would draw outside the rounded field.
    Filter->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette field = Filter->palette();
    field.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    field.setColor(QPalette::Text, QColor(0, 0, 0));
    Filter->setPalette(field);
    // Only the list takes drops; a file dropped here would type its address.
    Filter->setAcceptDrops(false);
    // Runs on every change to the text, including changes made by code.
    connect(Filter, &QLineEdit::textChanged, this, [this] { Filter_TextChange(); });

    LeftCap = made<roundedField>(TopGraphic, "LeftCap");
    panel->add(LeftCap, { 482, 91, 12, 22 }, LeftTop);
    LeftCap->isLeft = [this] { return LeftCap_isLeft(); };

    StaticText2 = label(TopGraphic, "StaticText2", Localization::klSearchForProfileLabel());
    panel->add(StaticText2, { 482, 69, 272, 20 }, LeftTop);

    CameraFilter = made<cvPopupMenu>(TopGraphic, "CameraFilter");
    panel->add(CameraFilter, { 38, 91, 258, 20 }, LeftTop);
    CameraFilter->Change = [this] { CameraFilter_Change(); };
    CameraFilter->Open = [this] { CameraFilter_Open(); };

    StaticText1 = label(TopGraphic, "StaticText1", Localization::klCameraLabel());
    panel->add(StaticText1, { 39, 69, 257, 20 }, LeftTop);

    // The list takes the rest of the panel and grows with the window on every side.
    ProfileList = made<Listbox>(TopGraphic, "ProfileList");
    panel->add(ProfileList, { 46, 135, 708, 250 }, AllSides);
    ProfileList->ColumnCount(6);
    ProfileList->ColumnWidths(QStringLiteral("70"));
    ProfileList->HasHeading(true);
    ProfileList->HeadingIndex(-1);
    ProfileList->SelectionType(Listbox::SelectionMultiple);
    ProfileList->EnableDrag(true);
    ProfileList->ColumnsResizable(true);
    ProfileList->ScrollBarVertical(true);
    ProfileList->ScrollBarHorizontal(false);
    ProfileList->AutoHideScrollbars(false);
    ProfileList->DefaultRowHeight(-1);
    // Every list event is forwarded to the ProfileList_ handler of the same name.
    ProfileList->CellAction = [this](int row, int column) { ProfileList_CellAction(row, column); };
    ProfileList->CellSortKey = [this](int row, int column) { return ProfileList_CellSortKey(row, column); };
    ProfileList->CompareRows = [this](int row1, int row2, int column, int &result) {
        return ProfileList_CompareRows(row1, row2, column, result);
    };
    ProfileList->CellTextPaint = [this](::Graphics &g, int row, int column, int x, int y) {
        return ProfileList_CellTextPaint(g, row, column, x, y);
    };
    ProfileList->KeyDown = [this](const QString &key) { return ProfileList_KeyDown(key); };
    ProfileList->DoubleClick = [this] { ProfileList_DoubleClick(); };
    ProfileList->CellLostFocus = [this](int row, int column) { ProfileList_CellLostFocus(row, column); };
    ProfileList->CellBackgroundPaint = [this](::Graphics &g, int row, int column) {
        return ProfileList_CellBackgroundPaint(g, row, column);
    };
    ProfileList->Open = [this] { ProfileList_Open(); };
    ProfileList->DropObject = [this](DragItem &obj, int action) { ProfileList_DropObject(obj, action); };
    ProfileList->Change = [this] { ProfileList_Change(); };
    ProfileList->CellKeyDown = [this](int row, int column, const QString &key) {
        return ProfileList_CellKeyDown(row, column, key);
    };
    // Rows dragged out of the list carry their profiles' files.
    ProfileList->RowFolderItem = [this](int row) {
        // A row without a record gives an empty FolderItem.
        const DNGPtr profile = rowRecord(row);
        return profile ? profile->fileLocation() : FolderItem();
    };

    // Only the search field and the list take the focus.
    setTabOrder(Filter, ProfileList);
}

void VelmoraWindow::titleBar_Open()
{
    // The same "titlebar" image that the About window's canvas uses.
    titleBar->Backdrop(GraphicsLibrary::NamedImage(QStringLiteral("titlebar"), QString()));
}

void VelmoraWindow::titleText_Open()
{
    titleText->Backdrop(GraphicsLibrary::NamedImage(QStringLiteral("velmoratitle"), QString()));
}

bool VelmoraWindow::RightCap_isLeft()
{
    return false;
}

bool VelmoraWindow::LeftCap_isLeft()
{
    return true;
}

void VelmoraWindow::CameraFilter_Open()
{
    // Sets the popup's background when it opens.
    CameraFilter->setBackgroundColor(QColor(61, 61, 61));
}

void VelmoraWindow::ProfileList_Open()
{
    // One heading for each of the six columns set by ColumnCount(6), in the order 0 to 5.
    ProfileList->Heading(0, Localization::klEnabled());
    ProfileList->Heading(1, Localization::klName());
    ProfileList->Heading(2, Localization::klCamera());
    ProfileList->Heading(3, Localization::klIlluminant1());
    ProfileList->Heading(4, Localization::klIlluminant2());
    ProfileList->Heading(5, Localization::klCreated());
    // The list accepts dropped files only of the DNG profile type.
    ProfileList->AcceptFileDrop(AppFileTypes::DNGProfile().toString());
    // Assigning the list replaces any earlier set; it holds 15 one-character strings.
    reservedCharacters = { QStringLiteral("<"), QStringLiteral(">"), QStringLiteral(":"),
                           QStringLiteral("\""), QStringLiteral("/"), QStringLiteral("\\"),
                           QStringLiteral("|"), QStringLiteral("?"), QStringLiteral("*"),
                           QStringLiteral(";"), QStringLiteral("%"), QStringLiteral("#"),
                           QStringLiteral("$"), QStringLiteral("&"), QStringLiteral("=") };
}

DNGPtr VelmoraWindow::rowRecord(int row) const
{
    // A cell without a DNGPtr tag gives a null DNGPtr, because QVariant::value returns a
    // default-constructed value when it cannot convert.
    return ProfileList->CellTag(row, 0).value<DNGPtr>();
}

std::vector<DNGPtr> VelmoraWindow::selectedProfiles() const
{
    std::vector<DNGPtr> profiles;
    // Rows are scanned in display order, so the profiles come back in that order; selected rows
    // without a record are skipped.
    for (int row = 0; row < ProfileList->ListCount(); ++row) {
        if (ProfileList->Selected(row)) {
            if (DNGPtr profile = rowRecord(row))
                profiles.push_back(std::move(profile));
        }
    }
    return profiles;
}

bool VelmoraWindow::isListRow(int row) const
{
    // A negative row, such as -1 for no row, and any row past the end both give false.
    return row >= 0 && row < ProfileList->ListCount();
}
