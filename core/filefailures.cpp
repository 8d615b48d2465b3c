/*
 * Gathers one line per failed file, "name: reason", and shows them together in a single message
 * box when tell is called. The three add overloads differ only in how the name and the reason are
 * made, and errno values become the user's words through reason.
 */
#include "core/filefailures.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/localization.h"
#include "framework/msgbox.h"

namespace {

// Enough to say what went wrong; more would push the OK button off the screen.
constexpr int MostListed = 10;

} // namespace

void FileFailures::add(const FolderItem &file, int error)
{
    add(file, reason(error));
}

void FileFailures::add(const FolderItem &file, const QString &reason)
{
    addLine(file.Name(), reason);
}

void FileFailures::add(const FolderItem &item, const FolderItem &top, int error)
{
    // Relative to the top's parent, so the top's own name leads: top /a/Shoot and item
    // /a/Shoot/2019/locked give "Shoot/2019/locked", and the top itself gives "Shoot".
    const std::filesystem::path shown = item.path().lexically_relative(top.path().parent_path());
    addLine(QString::fromLocal8Bit(QByteArrayView(shown.native())), reason(error));
}

void FileFailures::addLine(const QString &name, const QString &reason)
{
    m_lines.append(QStringLiteral("%1: %2").arg(name, reason));
}

void FileFailures::tell(const QString &heading) const
{
    if (m_lines.isEmpty())
        return;
    // With 13 lines, ten are shown and the eleventh reads "And 3 more"; the details hold all 13.
    // With ten or fewer lines the details stay empty.
    QStringList shown = m_lines.mid(0, MostListed);
    const bool more = m_lines.size() > MostListed;
    if (more)
        shown.append(Localization::klMoreFilesNotListed().arg(m_lines.size() - MostListed));
    MsgBox(heading + QStringLiteral("\n\n") + shown.join(QLatin1Char('\n')),
           more ? m_lines.join(QLatin1Char('\n')) : QString());
}

QString FileFailures::reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return Localization::klPermissionDeniedReason();
    case EROFS:
        return Localization::klReadOnlyDiskReason();
    case ENOSPC:
    case EDQUOT:
        return Localization::klDiskFullReason();
    case ENOENT:
        return Localization::klFileNotFoundReason();
    // A copy refuses what is not a regular file.
    case ENOTSUP:
        return Localization::klNotARegularFileReason();
    default:
        // Any other errno is shown in the system's own text, decoded from the local encoding.
        return QString::fromLocal8Bit(std::strerror(error));
    }
}
