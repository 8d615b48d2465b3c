#include "testutil.h"

#include <fstream>
#include <iterator>
#include <string>

#include <QApplication>
#include <QFile>
#include <QMessageBox>

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fileContents(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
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
