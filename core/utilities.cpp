/*
 * Shows a blocking OK/Cancel message box with a fixed warning line and reports which button was
 * pressed.
 */
#include "core/utilities.h"

#include <QMessageBox>
#include <QPushButton>

#include "core/localization.h"

namespace Utilities {

bool confirm(const QString &message, QWidget *parent)
{
    QMessageBox dialog(parent);
    QPushButton *ok = dialog.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = dialog.addButton(DefaultLocalization::klCancel(), QMessageBox::RejectRole);
    dialog.setWindowTitle(QString());
    dialog.setText(message);
    dialog.setInformativeText(DefaultLocalization::klActionCannotBeUndone());
    dialog.setDefaultButton(cancel);
    dialog.setEscapeButton(cancel);
    dialog.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.exec();
    // Escape and the default button both pick Cancel, so only an actual click on OK returns true.
    return dialog.clickedButton() == ok;
}

} // namespace Utilities
