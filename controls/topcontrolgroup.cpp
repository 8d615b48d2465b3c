#include "controls/topcontrolgroup.h"

#include "core/graphicslibrary.h"

namespace {

// The whole picture scaled into the rectangle; nothing for a missing picture.
void stretched(Graphics *g, const PicturePtr &picture, int x, int y, int width, int height)
{
    g->DrawPicture(picture, x, y, width, height, 0, 0, Graphics::NaturalSize, Graphics::NaturalSize);
}

} // namespace

void TopControlGroup::Event_Open()
{
    const auto image = GraphicsLibrary::NamedImagesIn(QStringLiteral("background"));
    LeftEdge = image("topleft");
    RightEdge = image("topright");
    Center = image("topcenter");
    bottomLeftEdge = image("bottomleft");
    bottomFill = image("bottomfill");
    bottomRightEdge = image("bottomrightedge");
    bottomedge = image("bottomedge");
    bottomleftcorner = image("bottomleftcorner");
    bottomrightcorner = image("bottomrightcorner");
}

void TopControlGroup::Event_Paint(::Graphics *g)
{
    if (!g)
        return;
    const int W = g->Width();
    const int H = g->Height();
    if (Center)
        stretched(g, Center, 0, 0, W, Center->Height());
    g->DrawPicture(LeftEdge, 0, 0);
    if (RightEdge)
        g->DrawPicture(RightEdge, W - RightEdge->Width(), 0);
    if (LeftEdge) {
        // Everything below the top band starts at the top-left piece's height.
        const int T = LeftEdge->Height();
        stretched(g, bottomFill, 0, T, W, H - T);
        if (bottomLeftEdge)
            stretched(g, bottomLeftEdge, 0, T, bottomLeftEdge->Width(), H - T);
    }
    if (bottomRightEdge && bottomedge) {
        // Starts at the right side piece's width and runs past the right end;
        // the right side piece and corner cover that part.
        stretched(g, bottomedge, bottomRightEdge->Width(), H - bottomedge->Height(), W, bottomedge->Height());
    }
    if (LeftEdge && bottomRightEdge) {
        const int T = LeftEdge->Height();
        stretched(g, bottomRightEdge, W - bottomRightEdge->Width(), T, bottomRightEdge->Width(), H - T);
    }
    if (bottomleftcorner)
        g->DrawPicture(bottomleftcorner, 0, H - bottomleftcorner->Height());
    if (bottomrightcorner)
        g->DrawPicture(bottomrightcorner, W - bottomrightcorner->Width(), H - bottomrightcorner->Height());
}
