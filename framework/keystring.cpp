#include "framework/keystring.h"

#include <QKeyEvent>

namespace {

// The control characters of the keys that type no character of their own.
int controlCode(int key)
{
    switch (key) {
    case Qt::Key_Home: return 1;
    case Qt::Key_Enter: return 3;
    case Qt::Key_End: return 4;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_PageUp: return 11;
    case Qt::Key_PageDown: return 12;
    case Qt::Key_Return: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Left: return 28;
    case Qt::Key_Right: return 29;
    case Qt::Key_Up: return 30;
    case Qt::Key_Down: return 31;
    case Qt::Key_Delete: return 127;
    default: return 0;
    }
}

} // namespace

QString KeyString(const QKeyEvent &event)
{
    if (const int code = controlCode(event.key()))
        return QString(QChar(code));
    const QString text = event.text();
    if (!text.isEmpty() && text.front().isPrint())
        return text;
    // With Control held the platform types a control character, or nothing;
    // the key's own character is what the handlers compare with.
    const int key = event.key();
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        const QChar character(key);
        return QString(event.modifiers() & Qt::ShiftModifier ? character : character.toLower());
    }
    return text;
}
