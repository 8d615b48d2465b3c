// A chain of nested folders deeper than the system's path limit (4,096
// bytes), made, filled and removed through folder handles, since no path to
// its depths can be handed to the system.
#pragma once

#include <filesystem>
#include <string>

#include <QByteArray>

class DeepFolders
{
public:
    // `depth` folders named `name`, each in the one before, the first in `root`.
    DeepFolders(const std::filesystem::path &root, int depth, const std::string &name);
    // Removes the chain with everything in it.
    ~DeepFolders();
    DeepFolders(const DeepFolders &) = delete;
    DeepFolders &operator=(const DeepFolders &) = delete;

    bool isValid() const { return m_valid; }
    // The folder `level` folders down (0: `root`), by its path, as shown.
    std::filesystem::path path(int level) const;
    // Writes the new file `file` in the folder `level` folders down.
    bool write(int level, const std::string &file, const QByteArray &content) const;

private:
    // A handle on the folder `level` folders down, or as far down as the
    // chain goes, `level` then saying how far; -1 when `root` cannot be opened.
    int descend(int &level) const;

    std::filesystem::path m_root;
    int m_depth;
    std::string m_name;
    bool m_valid = false;
};
