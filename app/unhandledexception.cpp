/*
 * Turns an exception pointer into a message, writes it to stderr and, when a widget application
 * exists, shows it in a modal critical dialog.
 */
#include "app/unhandledexception.h"

#include <cstdio>

#include <QApplication>
#include <QMessageBox>

namespace {

QString messageOf(const std::exception_ptr &error)
{
    try {
        // Rethrowing is the only way to reach the stored object; anything not derived from
        // std::exception gets the fixed message.
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unexpected error occurred.");
    }
}

} // namespace

void UnhandledException(std::exception_ptr error)
{
    const QString message = messageOf(error);
    std::fprintf(stderr, "DNG Velmora: %s\n", qPrintable(message));
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("DNG Velmora"), message,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
