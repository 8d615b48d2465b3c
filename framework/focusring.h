// The ring that shows which control, or which row of a list, has the
// keyboard focus, drawn over the skinned painting: the style's own focus
// frame hardly shows on the dark skins.
#pragma once

class QColor;
class QPainter;
class QRect;

// Draws the ring just inside `area`, two pixels wide.
void drawFocusRing(QPainter &painter, const QRect &area, const QColor &colour);
