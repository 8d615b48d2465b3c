/*
 * Builds the About window on black: a bold title line, the maker's notice, the "titlebar" image on
 * a canvas, and the web address as a clickable label. A single instance is tracked by the guarded
 * pointer from openWindow(): instance() fills it, closeEvent clears it, and WA_DeleteOnClose frees
 * the window after a close. Mouse events on the address label pass through eventFilter, which
 * turns a taken press and its release into StaticText3_MouseDown and StaticText3_MouseUp, and the
 * release opens the web site. The canvas loads its image when opened, and its Paint handler
 * outlines it in black.
 */
#include "windows/aboutwindow.h"

#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QUrl>

#include "core/graphicslibrary.h"
#include "framework/canvas.h"
#include "framework/graphics.h"
#include "windows/maker.h"
#include "windows/makerwebsite.h"

namespace {

// A function-local static, made on first use; being a QPointer, it turns null by itself once the
// window is destroyed, so instance() never hands out a freed window.
QPointer<AboutWindow> &openWindow()
{
    static QPointer<AboutWindow> window;
    return window;
}

// One line of white text straight on the window's black; not selectable.
QLabel *staticText(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    // Parent-owned, so the window deletes the label; the place is in the parent's coordinates.
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xFF));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// The address as people write it: no scheme, no closing slash.
QString shownAddress(const QUrl &address)
{
    QString shown = address.toString(QUrl::RemoveScheme | QUrl::RemoveUserInfo);
    if (shown.startsWith(QLatin1String("//")))
        shown.remove(0, 2);
    while (shown.endsWith(QLatin1Char('/')))
        shown.chop(1);
    return shown;
}

void setTextStyle(QLabel *label, bool bold, bool underline)
{
    QFont font = label->font();
    font.setBold(bold);
    font.setUnderline(underline);
    label->setFont(font);
}

} // namespace

AboutWindow *AboutWindow::instance()
{
    QPointer<AboutWindow> &window = openWindow();
    // Only builds the window; showing or raising it is left to the caller.
    if (!window)
        window = new AboutWindow;
    return window;
}

AboutWindow::AboutWindow()
{
    // The window frees itself when closed, and closeEvent forgets it before that happens.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window's properties are set before its controls are placed in Content().
    Layout();
    CreateControls();
}

void AboutWindow::Layout()
{
    Title(QStringLiteral("DNG Velmora"));
    Width(340);
    Height(162);
    MinWidth(64);
    MinHeight(64);
    MaxWidth(32000);
    MaxHeight(32000);
    Placement(PlacementParent);
    BackColor(QColor(0, 0, 0));
    HasBackColor(true);
    CloseButton(true);
    MinimizeButton(false);
    MaximizeButton(false);
    Resizeable(false);
}

void AboutWindow::CreateControls()
{
    CreateControls0();
}

void AboutWindow::CreateControls0()
{
    // Every control starts at x = 20, and the link and the image are 300 wide, so 20 + 300 leaves
    // a 20-pixel margin on the right of the 340-wide window.
    StaticText1 = staticText(Content(), "StaticText1", QStringLiteral("DNG Velmora"), { 20, 14, 269, 20 });
    setTextStyle(StaticText1, true, false);

    StaticText2 = staticText(Content(), "StaticText2", Maker::Notice(), { 20, 33, 283, 20 });

    StaticText3 = staticText(Content(), "StaticText3", shownAddress(Maker::Website()), { 20, 122, 300, 20 });
    setTextStyle(StaticText3, true, true);
    StaticText3->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    StaticText3->setCursor(Qt::PointingHandCursor);
    // Routes the label's mouse events to this window's eventFilter.
    StaticText3->installEventFilter(this);

    splashimage = new Canvas(Content());
    splashimage->setObjectName(QStringLiteral("splashimage"));
    splashimage->setGeometry(20, 65, 300, 45);
    // The canvas is a child of the window, so these callbacks that capture this are deleted with
    // the window.
    splashimage->Open = [this] { splashimage_Open(); };
    splashimage->Paint = [this](::Graphics *g) { splashimage_Paint(g); };
}

bool AboutWindow::StaticText3_MouseDown(int, int)
{
    // Always takes the press, so eventFilter keeps the click and passes its release to
    // StaticText3_MouseUp.
    return true;
}

void AboutWindow::StaticText3_MouseUp(int, int)
{
    // The release position is ignored, so the site opens even if the button is released outside
    // the label.
    Maker::ShowWebsite(this);
}

void AboutWindow::splashimage_Open()
{
    splashimage->Backdrop(GraphicsLibrary::NamedImage(QStringLiteral("titlebar"), QString()));
}

void AboutWindow::splashimage_Paint(::Graphics *g)
{
    g->ForeColor(QColor(0, 0, 0));
    // Outlines the whole canvas over its backdrop, which draws the black frame.
    g->DrawRect(0, 0, g->Width(), g->Height());
}

void AboutWindow::closeEvent(QCloseEvent *event)
{
    // The base class runs first and may refuse the close; the record is cleared only for an
    // accepted close, and only if it still points at this window.
    Window::closeEvent(event);
    if (event->isAccepted() && openWindow() == this)
        openWindow() = nullptr;
}

bool AboutWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StaticText3) {
        if (event->type() == QEvent::MouseButtonPress) {
            // The position is in the label's own coordinates.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            m_linkPressTaken = StaticText3_MouseDown(at.x(), at.y());
            return m_linkPressTaken;
        }
        // A release counts only after a press that was taken; the flag is reset first, so a later
        // release without a press falls through to the base class.
        if (event->type() == QEvent::MouseButtonRelease && m_linkPressTaken) {
            m_linkPressTaken = false;
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            StaticText3_MouseUp(at.x(), at.y());
            return true;
        }
    }
    // All other events, and all other watched objects, go to the base class.
    return Window::eventFilter(watched, event);
}
