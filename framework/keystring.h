// The text a key event stands for in KeyDown events: the typed character,
// the letter itself when a modifier such as Control is held (so Control+W
// is "w"), and a control character for the keys that type none: Backspace
// chr(8), Tab chr(9), Return chr(13), Enter chr(3), Escape chr(27), Delete
// chr(127), the arrows chr(28) left, chr(29) right, chr(30) up, chr(31) down,
// Home chr(1), End chr(4), Page Up chr(11), Page Down chr(12). Empty for a
// key that stands for none, such as a modifier pressed alone.
#pragma once

#include <QString>

class QKeyEvent;

QString KeyString(const QKeyEvent &event);
