#include "controls/roundedfield.h"

#include "core/graphicslibrary.h"

roundedField::roundedField(QWidget *parent)
    : Canvas(parent)
{
    // No owner has installed a handler yet, so every cap loads the icon.
    const bool isLeftSide = askIsLeft();
    if (!isLeftSide)
        pic = GraphicsLibrary::NamedImage(QStringLiteral("search"), QString());
}

void roundedField::Event_Paint(::Graphics *)
{
    doDraw();
}

void roundedField::doDraw()
{
    ::Graphics *g = Graphics();
    if (!g)
        return;
    const PicturePtr p = Picture::NewPicture(width(), height(), 32);
    ::Graphics *pg = p->Graphics();
    ::Graphics *mg = p->Mask(true)->Graphics();
    const int W = pg->Width();
    const int H = pg->Height();
    const QColor white(255, 255, 255);
    pg->ForeColor(white);
    mg->ForeColor(white);
    mg->FillRect(0, 0, W, H);
    mg->ForeColor(QColor(0, 0, 0));

    if (askIsLeft()) {
        // The left half of an ellipse twice the cap's width: straight where the field begins.
        pg->FillOval(0, 0, 2 * W, H);
        mg->FillOval(0, 0, 2 * W, H);
    } else {
        const int half = static_cast<int>(W / 2.0);
        pg->FillRect(0, 0, half, H);
        mg->FillRect(0, 0, half, H);
        pg->FillOval(0, 0, W, H);
        mg->FillOval(0, 0, W, H);
        if (pic) {
            pg->DrawPicture(pic, static_cast<int>(W / 2.0 - pic->Width() / 2.0),
                            static_cast<int>(H / 2.0 - pic->Height() / 2.0));
        }
    }
    g->DrawPicture(p, 0, 0);
}
