/*
 * Creates a temporary folder under /dev/shm. It is valid only when that folder and `near` can both
 * be stat'ed and their device numbers differ.
 */
#include "secondfilesystem.h"

#include <sys/stat.h>

#include <QFile>

SecondFileSystem::SecondFileSystem(const QString &near)
    : m_dir(QStringLiteral("/dev/shm/velmora-XXXXXX"))
{
    struct stat here {};
    struct stat there {};
    m_valid = m_dir.isValid() && ::stat(QFile::encodeName(near).constData(), &here) == 0
        && ::stat(QFile::encodeName(m_dir.path()).constData(), &there) == 0
        && here.st_dev != there.st_dev;
}
