#include "testutil.h"

#include <fstream>

#include <QApplication>
#include <QFile>
#include <QMessageBox>

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

void writeFile(const std::filesystem::path &path, const QByteArray &content)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(content.constData(), content.size()).flush())
        qFatal("cannot write %s", path.c_str());
}

QMessageBox *shownMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}
