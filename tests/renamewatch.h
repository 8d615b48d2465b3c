// Notes every rename inside one folder, as the kernel reports it: a rename
// that was undone before the test could look is still seen.
#pragma once

#include <QString>
#include <QStringList>

class RenameWatch
{
public:
    explicit RenameWatch(const QString &folder);
    ~RenameWatch();
    RenameWatch(const RenameWatch &) = delete;
    RenameWatch &operator=(const RenameWatch &) = delete;

    bool isValid() const { return m_watch >= 0; }
    // Each rename since the last call (or construction), "old -> new", in
    // order; a name that left or entered the folder shows "?" for the other
    // side.
    QStringList renames() const;

private:
    int m_watch = -1;
};
