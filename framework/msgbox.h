// The plain message: a text and an OK button, modal to the whole application.
#pragma once

#include <QString>

// `details`, when given, is shown on request below the text, in a scrolling field.
void MsgBox(const QString &text, const QString &details = QString());
