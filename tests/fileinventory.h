// An inventory of the files lying directly in a few labelled folders (a test's
// active, disabled, trash and export folders): each file by folder, name bytes
// and content. Take one before a command, edit a copy into what the command
// should leave, take another afterwards and compare: the differences name each
// file lost, overwritten, half-written or there unexpectedly.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include <QByteArray>
#include <QList>
#include <QString>

class FileInventory
{
public:
    struct Folder
    {
        QString label;
        std::filesystem::path path;
    };
    // Judges a file's bytes where a command writes content the test cannot
    // know byte for byte: answers why they are wrong, or an empty text.
    using Check = std::function<QString(const QByteArray &content)>;

    // Reads every file (not folders) directly in each folder now.
    explicit FileInventory(const QList<Folder> &folders);

    // The same folders read again.
    FileInventory retaken() const;

    bool contains(const QString &label, const QByteArray &name) const;
    QByteArray content(const QString &label, const QByteArray &name) const;

    // Edits that turn an inventory into what a command should leave.
    void remove(const QString &label, const QByteArray &name);
    void move(const QString &label, const QByteArray &name, const QString &toLabel, const QByteArray &toName);
    void put(const QString &label, const QByteArray &name, const QByteArray &content);
    void put(const QString &label, const QByteArray &name, const Check &check);

    // One line for each way this inventory differs from `expected`; empty
    // when it holds exactly the expected files.
    QString differencesFrom(const FileInventory &expected) const;

    // A file name for a report: bytes that are not UTF-8 as \xNN, long
    // names shortened with their length.
    static QString printable(const QByteArray &name);

private:
    using Key = std::pair<QString, QByteArray>; // folder label, name bytes
    struct Entry
    {
        QByteArray content;
        Check check; // set where the content is judged, not compared
    };

    static QString describe(const Key &key);
    const Key *unexpectedHolderOf(const QByteArray &content, const FileInventory &expected) const;

    QList<Folder> m_folders;
    std::map<Key, Entry> m_files;
};
