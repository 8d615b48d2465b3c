// The tests' own artwork: every image the controls ask for, each of solid,
// known colours, so a test can tell from a pixel which piece lies there.
// makeartwork.cpp writes it into the tests' resources folder at build time.
#pragma once

#include <array>
#include <cstdlib>
#include <cstring>

#include <QRgb>

struct TestArt
{
    const char *subfolder; // "" for the graphics folder itself
    const char *name;
    int width;
    int height;
    QRgb left;   // the first `band` columns
    QRgb middle;
    QRgb right;  // the last `band` columns
    int band;

    QRgb colour() const { return middle; }
};

// Button skins keep a distinct colour in each end, so a test sees which part
// of the skin each slice took.
inline constexpr std::array<TestArt, 22> testArtwork { {
    { "", "search", 8, 10, 0xffff8000, 0xffff8000, 0xffff8000, 0 },
    { "", "titlebar", 40, 30, 0xff20a0a0, 0xff20a0a0, 0xff20a0a0, 0 },
    { "", "velmoratitle", 40, 30, 0xffa02020, 0xffa02020, 0xffa02020, 0 },
    { "popup", "PopupLeft", 8, 20, 0xffc00000, 0xffc00000, 0xffc00000, 0 },
    { "popup", "PopupLeftSel", 8, 20, 0xff00c000, 0xff00c000, 0xff00c000, 0 },
    { "popup", "PopupFill", 4, 20, 0xff0000c0, 0xff0000c0, 0xff0000c0, 0 },
    { "popup", "PopupFillSel", 4, 20, 0xffc0c000, 0xffc0c000, 0xffc0c000, 0 },
    { "popup", "PopupHandle", 20, 20, 0xffc000c0, 0xffc000c0, 0xffc000c0, 0 },
    { "popup", "PopupHandleSel", 20, 20, 0xff00c0c0, 0xff00c0c0, 0xff00c0c0, 0 },
    { "pushbutton", "Button", 30, 22, 0xff400000, 0xff800000, 0xffc04000, 10 },
    { "pushbutton", "ButtonHover", 30, 22, 0xff004000, 0xff008000, 0xff40c000, 10 },
    { "pushbutton", "ButtonPressed", 30, 22, 0xff000040, 0xff000080, 0xff0040c0, 10 },
    { "pushbutton", "ButtonDisabled", 30, 22, 0xff404000, 0xff808000, 0xffc0c040, 10 },
    { "background", "topleft", 16, 30, 0xff101080, 0xff101080, 0xff101080, 0 },
    { "background", "topright", 12, 26, 0xff108010, 0xff108010, 0xff108010, 0 },
    { "background", "topcenter", 4, 28, 0xff801010, 0xff801010, 0xff801010, 0 },
    { "background", "bottomleft", 6, 4, 0xff808010, 0xff808010, 0xff808010, 0 },
    { "background", "bottomfill", 4, 4, 0xff108080, 0xff108080, 0xff108080, 0 },
    { "background", "bottomrightedge", 10, 4, 0xff801080, 0xff801080, 0xff801080, 0 },
    { "background", "bottomedge", 4, 5, 0xffe0a060, 0xffe0a060, 0xffe0a060, 0 },
    { "background", "bottomleftcorner", 8, 8, 0xff60a0e0, 0xff60a0e0, 0xff60a0e0, 0 },
    { "background", "bottomrightcorner", 9, 9, 0xffa0e060, 0xffa0e060, 0xffa0e060, 0 },
} };

inline const TestArt &testArt(const char *name)
{
    for (const TestArt &art : testArtwork) {
        if (std::strcmp(art.name, name) == 0)
            return art;
    }
    std::abort();
}
