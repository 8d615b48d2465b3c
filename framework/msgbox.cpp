#include "framework/msgbox.h"

#include <QApplication>
#include <QMessageBox>

void MsgBox(const QString &text, const QString &details)
{
    // Over the active window, so the message appears where the user works.
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setDetailedText(details);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
