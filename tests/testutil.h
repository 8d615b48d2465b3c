// Small helpers shared by the test suites.
#pragma once

#include <filesystem>
#include <string>

#include <QByteArray>
#include <QString>

// The file's bytes; empty when it cannot be read.
QByteArray fileContents(const QString &path);
// The same for a path held as bytes (names that are not UTF-8).
QByteArray fileContents(const std::filesystem::path &path);

// Writes `content` as the whole file; fails the test run when it cannot.
void writeFile(const QString &path, const QByteArray &content);
// The same for a path held as bytes (names that are not UTF-8).
void writeFile(const std::filesystem::path &path, const QByteArray &content);

// Saves `file` in a child process that dies right before the new file takes
// the old one's place, as a crash or a kill would end it; answers the name of
// the temporary file it leaves beside `file`, empty when none.
std::string leftoverOfASaveThatDied(const std::filesystem::path &file);
