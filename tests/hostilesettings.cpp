/*
 * Wraps the one entry in a dictionary root and pads the result, with nested empty elements or with
 * trailing blanks.
 */
#include "hostilesettings.h"

namespace {

const QByteArray Entry = R"(<entry key="cameraselection" value="Phase One"/>)";

} // namespace

namespace HostileSettings {

QByteArray nested(int depth)
{
    const int inner = depth - 1;
    return "<dictionary>" + Entry + QByteArray("<x>").repeated(inner) + QByteArray("</x>").repeated(inner)
        + "</dictionary>";
}

QByteArray ofSize(qsizetype bytes)
{
    QByteArray text = "<dictionary>" + Entry + "</dictionary>";
    // leftJustified does not truncate here, so a size below the base text returns that text whole.
    return text.leftJustified(bytes, ' ');
}

} // namespace HostileSettings
