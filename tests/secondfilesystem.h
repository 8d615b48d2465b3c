// A temporary folder on another file system than a given folder, for moves
// that have to copy. Unlike a TmpfsMount it needs no root and every thread of
// the test sees it. Not valid where the machine offers none.
#pragma once

#include <QString>
#include <QTemporaryDir>

class SecondFileSystem
{
public:
    explicit SecondFileSystem(const QString &near);

    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
