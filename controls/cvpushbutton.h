// A push button drawn from one of four skins (normal, pointer over it,
// pressed, disabled) in three slices: two ends Inset pixels wide and a
// stretched middle, with its caption centred or, when too wide, fitted
// between the ends. Tells its owner of a click by Action. It is worked by
// the mouse alone: it takes no focus and no keys.
#pragma once

#include <functional>

#include <QColor>
#include <QString>

#include "framework/canvas.h"
#include "framework/picture.h"

class cvPushButton : public Canvas
{
    Q_OBJECT

public:
    explicit cvPushButton(QWidget *parent = nullptr);

    // The button was clicked: pressed and released inside.
    std::function<void()> Action;
    // The button is opening; the owner sets caption, colours and style here.
    std::function<void()> Initialization;

    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    void Event_Open() override;
    void Event_Paint(::Graphics *g) override;

    QString Caption() const { return text; }
    void Caption(const QString &caption);
    // The text style lives in the control's own drawing context.
    QString TextFont() const;
    void TextFont(const QString &name);
    int TextSize() const;
    void TextSize(int size);
    bool Bold() const;
    void Bold(bool on);
    bool Italic() const;
    void Italic(bool on);
    bool Underline() const;
    void Underline(bool on);
    // The enabled caption colour of every button, present and future.
    QColor TextColor() const;
    void TextColor(const QColor &colour);
    void setBackgroundColor(const QColor &colour);

    // Gives up the shared skins at shut-down.
    static void release();

private:
    bool inside(int x, int y) const;
    // Applies a style change to the own drawing context and shows it.
    template<typename Change> void restyle(Change change);
    static void Setup();

    bool mouseIn = false;
    bool mouseIsDown = false;
    QString text;
    QColor BackgroundColor { 0, 0, 0 };

    static bool HasSetup;
    static QColor DisabledFontColor;
    static PicturePtr DisabledImage;
    static QColor FontColor;
    static PicturePtr HoverImage;
    static int Inset;
    static PicturePtr PushedImage;
    static PicturePtr StandardImage;
};
