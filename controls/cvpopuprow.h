// One row of a cvPopupMenu; a row whose text is "-" is a separator.
#pragma once

#include <QString>
#include <QVariant>

class cvPopupRow
{
public:
    QString text;
    QVariant tag;
};
