// The files a command could not act on, each with the reason the system
// gave, told to the user in one message once the command is done.
#pragma once

#include <QStringList>

#include "framework/folderitem.h"

class FileFailures
{
public:
    // Notes that the command failed on `file`; `error` is the errno it left.
    void add(const FolderItem &file, int error);
    // The same, with the reason in the user's words.
    void add(const FolderItem &file, const QString &reason);
    // The same for `item` in the folder `top` or `top` itself, named by its
    // path from `top` on ("Shoot/2019/locked"), so that it can be found in a
    // deep tree.
    void add(const FolderItem &item, const FolderItem &top, int error);
    bool isEmpty() const { return m_lines.isEmpty(); }
    // One message: `heading`, then each file's name and why; nothing when
    // every file succeeded. A long list shows its first files and keeps the
    // whole list in the message's details.
    void tell(const QString &heading) const;

    // The user's words for the system's error number.
    static QString reason(int error);

private:
    void addLine(const QString &name, const QString &reason);

    QStringList m_lines;
};
