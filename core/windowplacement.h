// Saving and restoring a window's placement in the preferences store: the
// screen that holds most of the window, its offset from that screen's usable
// area and, on request, its size. The arithmetic works on plain rectangles so
// any arrangement of screens can be given; the QWidget overloads read the
// live window and the real screens (screen 0 is the primary one).
#pragma once

#include <cstdint>

#include <QList>
#include <QRect>
#include <QString>

class PreferenceFile;
class QWidget;

namespace Extensions {

// A window's content rectangle in global coordinates and its size limits.
// Sizes are kept within the limits, as the window system keeps them.
struct WindowFrame
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t MinWidth = 0;
    int32_t MinHeight = 0;
    int32_t MaxWidth = 16777215;
    int32_t MaxHeight = 16777215;

    void setWidth(int64_t width);
    void setHeight(int64_t height);
};

// One screen: its full rectangle and its usable area (without menu bar and dock).
struct ScreenFrame
{
    QRect full;
    QRect usable;
};

using ScreenList = QList<ScreenFrame>;

double PercentageOfWindowOnScreen(const WindowFrame &window, const ScreenList &screens, int32_t screen);
int32_t LocateScreen(const WindowFrame &window, const ScreenList &screens);
void getRelativePositionOnScreen(const WindowFrame &window, const ScreenList &screens, int32_t screen,
                                 int32_t &x, int32_t &y);
void setRelativePosition(WindowFrame &window, const ScreenList &screens, int32_t screen, int32_t x, int32_t y);
void SaveWindowLocation(const WindowFrame &window, const ScreenList &screens, PreferenceFile &store,
                        const QString &prefix, bool width, bool height);
void RestoreWindowLocation(WindowFrame &window, const ScreenList &screens, const PreferenceFile &store,
                           const QString &prefix, bool width, bool height);

// The live window and screens; Save and Restore use Preferences::userPrefs()
// and throw NilObjectException when it does not exist.
ScreenList screenFrames();
double PercentageOfWindowOnScreen(const QWidget *window, int32_t screen);
int32_t LocateScreen(const QWidget *window);
void getRelativePositionOnScreen(const QWidget *window, int32_t screen, int32_t &x, int32_t &y);
void setRelativePosition(QWidget *window, int32_t screen, int32_t x, int32_t y);
void SaveWindowLocation(const QWidget *window, const QString &prefix, bool width, bool height);
void RestoreWindowLocation(QWidget *window, const QString &prefix, bool width, bool height);

} // namespace Extensions
