// The plain message: a text and an OK button, modal to the whole application.
#pragma once

#include <QString>

void MsgBox(const QString &text);
