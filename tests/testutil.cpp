/*
 * Reads and writes whole files, through QFile for QString paths and through standard streams for
 * byte paths. leftoverOfASaveThatDied takes a snapshot of the folder's names and forks a child
 * that saves with writeAtomically, whose callback ends the child at once. The parent waits for the
 * child and compares the names again to find the temporary file that was left behind.
 */
#include "testutil.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "framework/fileoperations.h"

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray fileContents(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives a stream with no characters, so the result is an empty
    // byte array.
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
    // write() and flush() each return the stream, so this test fails if either step set an error
    // flag.
    if (!file.write(content.constData(), content.size()).flush())
        qFatal("cannot write %s", path.c_str());
}

namespace {

std::set<std::string> namesIn(const std::filesystem::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().native());
    return names;
}

} // namespace

std::string leftoverOfASaveThatDied(const std::filesystem::path &file)
{
    const std::set<std::string> before = namesIn(file.parent_path());
    const pid_t child = ::fork();
    if (child == 0) {
        // The callback ends the child with _exit(0) and never reaches its `return true`. The
        // _exit(1) below runs only if writeAtomically returns without calling the callback.
        FileOperations::writeAtomically(file, "new", 0644, [] {
            ::_exit(0);
            return true;
        });
        ::_exit(1);
    }
    ::waitpid(child, nullptr, 0);
    std::vector<std::string> added;
    for (const std::string &name : namesIn(file.parent_path())) {
        if (!before.contains(name))
            added.push_back(name);
    }
    // Exactly one new name counts as the leftover. No new name, or several, give an empty string.
    return added.size() == 1 ? added.front() : std::string();
}
