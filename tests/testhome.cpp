/*
 * Saves the three home variables, creates the data and config folders inside the temporary folder,
 * and then points the variables there. The destructor puts the saved values back before it deletes
 * the folder.
 */
#include "testhome.h"

#include <filesystem>

#include <QDir>

namespace {

const char *const variables[] = { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME" };

} // namespace

TestHome::TestHome()
{
    // Index i pairs each name in `variables` with the slot in `m_saved` that is restored from it
    // in the destructor.
    for (int i = 0; i < 3; ++i)
        m_saved[i] = qgetenv(variables[i]);
    QDir().mkpath(dataHome());
    QDir().mkpath(configHome());
    qputenv("HOME", QFile::encodeName(path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome()));
}

TestHome::~TestHome()
{
    for (int i = 0; i < 3; ++i)
        qputenv(variables[i], m_saved[i]);
    // Qt's own removal skips names that are not UTF-8 and would leave the folder behind.
    std::error_code error;
    // The error_code overload reports failure through `error` instead of throwing, which keeps the
    // destructor from throwing.
    std::filesystem::remove_all(QFile::encodeName(path()).toStdString(), error);
}

QString TestHome::dataHome() const
{
    return path() + QStringLiteral("/.local/share");
}

QString TestHome::configHome() const
{
    return path() + QStringLiteral("/.config");
}
