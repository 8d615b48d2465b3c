// A handle of the profile library, opened through the program's binding and
// released when the test leaves its scope.
#pragma once

#include <QFile>
#include <QString>

#include "core/dnglibrary.h"

class ProfileHandle
{
public:
    explicit ProfileHandle(const QString &path)
        : m_handle(DNGLibrary::CVDNGCreate(QFile::encodeName(path)))
    {
    }
    explicit ProfileHandle(const QByteArray &path) : m_handle(DNGLibrary::CVDNGCreate(path)) {}
    ~ProfileHandle() { DNGLibrary::CVDNGDelete(m_handle); }
    ProfileHandle(const ProfileHandle &) = delete;
    ProfileHandle &operator=(const ProfileHandle &) = delete;

    int32_t get() const { return m_handle; }

private:
    int32_t m_handle;
};
