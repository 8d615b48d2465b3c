/*
 * Converts between a window's global rectangle and a screen-relative placement kept in the
 * preferences store. Each QWidget overload reads the widget's geometry and limits into a
 * WindowFrame, takes a fresh ScreenList from screenFrames, runs the plain-rectangle version and,
 * for those that move, writes the frame back with setGeometry. Saving picks the screen with the
 * largest visible share through LocateScreen and stores the offset from its usable area; restoring
 * sets the size before the offset, so the final pull onto the screen works with the restored size.
 */
#include "core/windowplacement.h"

#include <algorithm>
#include <limits>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/errors.h"
#include "core/preferencefile.h"
#include "core/preferences.h"

namespace Extensions {
namespace {

// Positions and sizes can come from an edited preferences file: sums are
// taken in 64 bits and brought back into range, never overflowed.
int32_t saturated(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

int32_t withinLimits(int64_t size, int32_t minimum, int32_t maximum)
{
    // The maximum is applied first and the minimum last, so the minimum wins when they conflict:
    // size 20 with limits 50 and 800 gives 50, size 5e9 gives 800.
    return std::max(minimum, saturated(std::min<int64_t>(size, maximum)));
}

// The screen of that index; screen 0 for an index that names none.
const ScreenFrame *screenOrFirst(const ScreenList &screens, int32_t screen)
{
    // An empty list gives nullptr, which callers treat as nothing to do.
    if (screens.isEmpty())
        return nullptr;
    return &screens.at(screen < 0 || screen >= screens.size() ? 0 : screen);
}

double share(const WindowFrame &window, const QRect &area)
{
    // The fraction of the window's area inside the area, in 64 bits so far-out edges do not
    // overflow: a 100-wide window at x 0 against an area starting at x 50 shows 50 columns, a
    // share of 0.5 when its height fits.
    const int64_t L = window.Left, T = window.Top, W = window.Width, H = window.Height;
    const int64_t aL = area.x(), aT = area.y();
    const int64_t R = aL + area.width(), B = aT + area.height();
    // Rectangles that only touch pass this test but still give 0 through a visible width or height
    // of 0.
    if (R < L || B < T || L + W < aL || T + H < aT)
        return 0.0;
    int64_t visibleWidth = W;
    if (L < aL)
        visibleWidth -= aL - L;
    if (R < L + W)
        visibleWidth -= (L + W) - R;
    int64_t visibleHeight = H;
    if (T < aT)
        visibleHeight -= aT - T;
    if (B < T + H)
        visibleHeight -= (T + H) - B;
    return double(visibleWidth * visibleHeight) / double(W * H);
}

// Moves one axis of the window back into [low, low + length) and, when it
// still does not fit, shrinks it down to its minimum at most.
void pull(int32_t &position, int32_t &size, int32_t minimum, int32_t maximum, int64_t low, int64_t length)
{
    const int64_t high = low + length;
    // Slides back so the far edge meets high, then clamps at low, and only then shrinks: with low
    // 0 and length 1000, a 300-wide window at 900 moves to 700; a 1200-wide one with minimum 400
    // goes to 0 and, given a large enough maximum, shrinks to 1000.
    if (high < int64_t(position) + size)
        position = saturated(high - size);
    if (position < low)
        position = saturated(low);
    if (high < int64_t(position) + size)
        size = withinLimits(std::max(high - position, int64_t(minimum)), minimum, maximum);
}

QString key(const QString &prefix, const char *suffix)
{
    return prefix + QLatin1String(suffix);
}

WindowFrame frameOf(const QWidget *window)
{
    if (!window)
        throw NilObjectException("window placement: no window");
    const QRect geometry = window->geometry();
    return { geometry.x(), geometry.y(), geometry.width(), geometry.height(),
             window->minimumWidth(), window->minimumHeight(),
             window->maximumWidth(), window->maximumHeight() };
}

void applyFrame(QWidget *window, const WindowFrame &frame)
{
    window->setGeometry(frame.Left, frame.Top, frame.Width, frame.Height);
}

PreferenceFile &userPrefs()
{
    return Preferences::existingUserPrefs("window placement");
}

} // namespace

void WindowFrame::setWidth(int64_t width)
{
    Width = withinLimits(width, MinWidth, MaxWidth);
}

void WindowFrame::setHeight(int64_t height)
{
    Height = withinLimits(height, MinHeight, MaxHeight);
}

double PercentageOfWindowOnScreen(const WindowFrame &window, const ScreenList &screens, int32_t screen)
{
    if (screen < 0 || screen >= screens.size())
        return 0.0;
    // An index outside the list counts as no share rather than falling back to screen 0.
    return share(window, screens.at(screen).usable);
}

// Ties go to the lower index, so a window outside every screen belongs to
// the primary one.
int32_t LocateScreen(const WindowFrame &window, const ScreenList &screens)
{
    int32_t best = 0;
    double bestShare = 0.0;
    for (int32_t i = 0; i < screens.size(); ++i) {
        const double s = PercentageOfWindowOnScreen(window, screens, i);
        if (s > bestShare) {
            best = i;
            bestShare = s;
        }
    }
    return best;
}

void getRelativePositionOnScreen(const WindowFrame &window, const ScreenList &screens, int32_t screen,
                                 int32_t &x, int32_t &y)
{
    const ScreenFrame *target = screenOrFirst(screens, screen);
    // With no screens, x and y keep whatever the caller put in them.
    if (!target)
        return;
    x = saturated(int64_t(window.Left) - target->usable.x());
    y = saturated(int64_t(window.Top) - target->usable.y());
}

void setRelativePosition(WindowFrame &window, const ScreenList &screens, int32_t screen, int32_t x, int32_t y)
{
    const ScreenFrame *target = screenOrFirst(screens, screen);
    if (!target)
        return;
    const QRect &area = target->usable;
    window.Left = saturated(int64_t(area.x()) + x);
    window.Top = saturated(int64_t(area.y()) + y);
    // A share that is not a number (a window without area) is not below 1.
    if (!(share(window, area) < 1.0))
        return;
    // Horizontal first; the vertical pull runs only when the window is still not wholly inside the
    // area.
    pull(window.Left, window.Width, window.MinWidth, window.MaxWidth, area.x(), area.width());
    if (share(window, area) < 1.0)
        pull(window.Top, window.Height, window.MinHeight, window.MaxHeight, area.y(), area.height());
}

void SaveWindowLocation(const WindowFrame &window, const ScreenList &screens, PreferenceFile &store,
                        const QString &prefix, bool width, bool height)
{
    // Without screens nothing is written, so an earlier saved placement stays.
    if (screens.isEmpty())
        return;
    const int32_t screen = LocateScreen(window, screens);
    int32_t x = 0;
    int32_t y = 0;
    getRelativePositionOnScreen(window, screens, screen, x, y);
    // The screen key doubles as the marker RestoreWindowLocation tests for; each key is the prefix
    // plus a fixed suffix, lower-cased by the store.
    store.IntegerValue(key(prefix, "_WindowLocationSpecified"), screen);
    store.IntegerValue(key(prefix, "_RelPosX"), x);
    store.IntegerValue(key(prefix, "_RelPosY"), y);
    if (width)
        store.IntegerValue(key(prefix, "_Width"), window.Width);
    if (height)
        store.IntegerValue(key(prefix, "_Height"), window.Height);
}

void RestoreWindowLocation(WindowFrame &window, const ScreenList &screens, const PreferenceFile &store,
                           const QString &prefix, bool width, bool height)
{
    if (screens.isEmpty())
        return;
    if (store.hasKey(key(prefix, "_WindowLocationSpecified"))) {
        const int32_t screen = store.IntegerValue(key(prefix, "_WindowLocationSpecified"));
        const int32_t x = store.IntegerValue(key(prefix, "_RelPosX"));
        const int32_t y = store.IntegerValue(key(prefix, "_RelPosY"));
        // A missing size key reads as 0 and is raised to the window's minimum by setHeight or
        // setWidth.
        if (height)
            window.setHeight(store.IntegerValue(key(prefix, "_Height")));
        if (width)
            window.setWidth(store.IntegerValue(key(prefix, "_Width")));
        // A saved index that is no longer in the list puts the offset on screen 0.
        setRelativePosition(window, screens, screen, x, y);
        return;
    }
    const QRect &full = screens.first().full;
    // Centres on the primary screen's full rectangle, but the result is applied as an offset from
    // its usable area: 1920 by 1080 with an 800 by 600 window gives 560 and 240.
    const auto x = int32_t(full.width() / 2.0 - window.Width / 2.0);
    const auto y = int32_t(full.height() / 2.0 - window.Height / 2.0);
    setRelativePosition(window, screens, 0, x, y);
}

ScreenList screenFrames()
{
    // The primary screen goes first, so index 0 is the primary one; the others follow in
    // QGuiApplication::screens order.
    ScreenList screens;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        screens.append({ primary->geometry(), primary->availableGeometry() });
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            screens.append({ screen->geometry(), screen->availableGeometry() });
    }
    return screens;
}

double PercentageOfWindowOnScreen(const QWidget *window, int32_t screen)
{
    return PercentageOfWindowOnScreen(frameOf(window), screenFrames(), screen);
}

int32_t LocateScreen(const QWidget *window)
{
    return LocateScreen(frameOf(window), screenFrames());
}

void getRelativePositionOnScreen(const QWidget *window, int32_t screen, int32_t &x, int32_t &y)
{
    getRelativePositionOnScreen(frameOf(window), screenFrames(), screen, x, y);
}

void setRelativePosition(QWidget *window, int32_t screen, int32_t x, int32_t y)
{
    WindowFrame frame = frameOf(window);
    setRelativePosition(frame, screenFrames(), screen, x, y);
    applyFrame(window, frame);
}

void SaveWindowLocation(const QWidget *window, const QString &prefix, bool width, bool height)
{
    SaveWindowLocation(frameOf(window), screenFrames(), userPrefs(), prefix, width, height);
}

void RestoreWindowLocation(QWidget *window, const QString &prefix, bool width, bool height)
{
    WindowFrame frame = frameOf(window);
    RestoreWindowLocation(frame, screenFrames(), userPrefs(), prefix, width, height);
    applyFrame(window, frame);
}

} // namespace Extensions
