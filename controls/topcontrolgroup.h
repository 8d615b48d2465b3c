// A panel skinned with nine pictures: a top band between two top corners,
// a fill between two side pieces, a bottom edge and two bottom corners.
#pragma once

#include "framework/canvas.h"
#include "framework/picture.h"

class TopControlGroup : public Canvas
{
    Q_OBJECT

public:
    using Canvas::Canvas;

    // Fetches the nine pictures, again at every opening.
    void Event_Open() override;
    void Event_Paint(::Graphics *g) override;

private:
    PicturePtr LeftEdge;
    PicturePtr RightEdge;
    PicturePtr Center;
    PicturePtr bottomLeftEdge;
    PicturePtr bottomFill;
    PicturePtr bottomRightEdge;
    PicturePtr bottomedge;
    PicturePtr bottomleftcorner;
    PicturePtr bottomrightcorner;
};
