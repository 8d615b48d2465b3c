/*
 * Builds a case-insensitive collator with numeric ordering for the user's locale, with English
 * standing in for C.
 */
#include "framework/namecollation.h"

#include <QLocale>

QCollator NameCollation::collator()
{
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    return collator;
}
