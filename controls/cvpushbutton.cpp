/*
 * Draws and runs a skinned push button. The first button constructed loads skins and colours that
 * all buttons share; release drops the skins, so the next constructor loads them again. Mouse
 * events set the hover and pressed flags and repaint, and Event_Paint picks a skin from those
 * flags and the enabled state. Style setters change the control's own drawing context and repaint
 * through restyle.
 */
#include "controls/cvpushbutton.h"

#include "core/graphicslibrary.h"

bool cvPushButton::HasSetup = false;
QColor cvPushButton::DisabledFontColor;
PicturePtr cvPushButton::DisabledImage;
QColor cvPushButton::FontColor;
PicturePtr cvPushButton::HoverImage;
int cvPushButton::Inset = 0;
PicturePtr cvPushButton::PushedImage;
PicturePtr cvPushButton::StandardImage;

cvPushButton::cvPushButton(QWidget *parent)
    : Canvas(parent)
{
    setFocusPolicy(Qt::NoFocus);
    if (!HasSetup)
        Setup();
}

void cvPushButton::Setup()
{
    const auto image = GraphicsLibrary::NamedImagesIn(QStringLiteral("pushbutton"));
    StandardImage = image("Button");
    HoverImage = image("ButtonHover");
    PushedImage = image("ButtonPressed");
    DisabledImage = image("ButtonDisabled");
    DisabledFontColor = QColor(150, 150, 150);
    FontColor = QColor(200, 200, 200);
    Inset = 10;
    HasSetup = true;
}

void cvPushButton::release()
{
    StandardImage.reset();
    HoverImage.reset();
    PushedImage.reset();
    DisabledImage.reset();
    HasSetup = false;
}

bool cvPushButton::inside(int x, int y) const
{
    // Bounds are inclusive, so x equal to width() still counts as inside.
    return x >= 0 && x <= width() && y >= 0 && y <= height();
}

void cvPushButton::Event_MouseEnter()
{
    mouseIn = true;
    Refresh();
}

void cvPushButton::Event_MouseExit()
{
    mouseIn = false;
    mouseIsDown = false;
    Refresh();
}

bool cvPushButton::Event_MouseDown(int x, int y)
{
    // A press counts only inside an enabled button; otherwise both flags clear, and the answer
    // tells the caller whether it was taken.
    const bool taken = inside(x, y) && isEnabled();
    if (taken) {
        mouseIsDown = true;
    } else {
        mouseIn = false;
        mouseIsDown = false;
    }
    Refresh();
    return taken;
}

void cvPushButton::Event_MouseUp(int x, int y)
{
    const bool clicked = inside(x, y) && isEnabled();
    mouseIn = clicked;
    mouseIsDown = false;
    // The flags are settled and a repaint is asked for before Action runs.
    Refresh();
    if (clicked && Action)
        Action();
}

void cvPushButton::Event_Open()
{
    ::Graphics &style = ownGraphics();
    // These defaults are set before Initialization runs, so any style the owner sets there wins.
    style.Bold(false);
    style.Italic(false);
    style.TextFont(QStringLiteral("System"));
    style.TextSize(0);
    if (Initialization)
        Initialization();
    Refresh();
}

void cvPushButton::Event_Paint(::Graphics *g)
{
    if (!g)
        return;
    const int W = g->Width();
    const int H = g->Height();
    const int I = Inset;
    g->ForeColor(BackgroundColor);
    g->FillRect(0, 0, W, H);

    // Disabled wins over pressed, and pressed wins over hover.
    const PicturePtr &img = !isEnabled() ? DisabledImage
        : mouseIsDown                    ? PushedImage
        : mouseIn                        ? HoverImage
                                         : StandardImage;
    // Without that skin only the background shows, and no caption is drawn.
    if (!img)
        return;
    // Example: a 100-pixel button with a 60-pixel skin copies skin columns 0–9 to 0–9, stretches
    // columns 10–49 over 10–89, and copies 50–59 to 90–99.
    g->DrawPicture(img, 0, 0, I, H, 0, 0, I, img->Height());
    g->DrawPicture(img, I, 0, W - 2 * I, H, I, 0, img->Width() - 2 * I, img->Height());
    g->DrawPicture(img, W - I, 0, I, H, img->Width() - I, 0, I, img->Height());

    if (text.trimmed().isEmpty())
        return;
    // With width 100 and Inset 10, 80 pixels remain: a 60-pixel caption starts at 50 − 30 = 20,
    // and a wider one starts at the inset with width 80.
    const int avail = width() - 2 * I;
    const int tw = static_cast<int>(g->StringWidth(text));
    g->ForeColor(isEnabled() ? FontColor : DisabledFontColor);
    // Baseline at mid-height plus 0.4 of the text size: height 30 and size 12 give 15 + 4.8,
    // truncated to 19.
    const int y = static_cast<int>(H / 2.0 + g->TextSize() * 0.4);
    if (tw <= avail)
        g->DrawString(text, static_cast<int>(W / 2.0 - tw / 2.0), y, 0, false);
    else
        g->DrawString(text, I, y, avail, true);
}

void cvPushButton::Caption(const QString &caption)
{
    text = caption;
    Refresh();
}

template<typename Change> void cvPushButton::restyle(Change change)
{
    change(ownGraphics());
    Refresh();
}

QString cvPushButton::TextFont() const
{
    return ownGraphics().TextFont();
}

void cvPushButton::TextFont(const QString &name)
{
    restyle([&](::Graphics &g) { g.TextFont(name); });
}

int cvPushButton::TextSize() const
{
    return static_cast<int>(ownGraphics().TextSize());
}

void cvPushButton::TextSize(int size)
{
    restyle([&](::Graphics &g) { g.TextSize(size); });
}

bool cvPushButton::Bold() const
{
    return ownGraphics().Bold();
}

void cvPushButton::Bold(bool on)
{
    restyle([&](::Graphics &g) { g.Bold(on); });
}

bool cvPushButton::Italic() const
{
    return ownGraphics().Italic();
}

void cvPushButton::Italic(bool on)
{
    restyle([&](::Graphics &g) { g.Italic(on); });
}

bool cvPushButton::Underline() const
{
    return ownGraphics().Underline();
}

void cvPushButton::Underline(bool on)
{
    restyle([&](::Graphics &g) { g.Underline(on); });
}

QColor cvPushButton::TextColor() const
{
    return FontColor;
}

void cvPushButton::TextColor(const QColor &colour)
{
    // Every button shares this colour, but nothing repaints here, and a Setup after release sets
    // it back to the default.
    FontColor = colour;
}

void cvPushButton::setBackgroundColor(const QColor &colour)
{
    // Shows at the next paint, since nothing calls Refresh here.
    BackgroundColor = colour;
}
