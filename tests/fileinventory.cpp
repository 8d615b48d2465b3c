/*
 * Files are kept in a map keyed by folder label and raw name bytes, so reports come in label
 * order, then byte order, and names that are not UTF-8 keep their identity. An entry holds either
 * exact bytes, read from disk or put by a test, or a Check for bytes the test cannot predict.
 * differencesFrom first walks the expected map for files lost, judged wrong, half-written or
 * overwritten. It then walks this one for unexpected files, saying where a lost file's bytes
 * turned up or which expected file an extra one is a cut-short copy of.
 */
#include "fileinventory.h"

#include <fstream>
#include <iterator>
#include <string>

#include <QCryptographicHash>
#include <QStringList>

namespace {

// Names longer than this many characters are shown in reports as their first 24 and last 12.
constexpr qsizetype longName = 48;

QByteArray readFile(const std::filesystem::path &path)
{
    // A file that cannot be opened reads as empty bytes instead of failing.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QString summary(const QByteArray &content)
{
    // The first 12 hex digits of the SHA-256 are enough to tell contents apart in a report.
    const QByteArray hash = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().left(12);
    return QStringLiteral("%1 bytes, sha256 %2").arg(content.size()).arg(QString::fromLatin1(hash));
}

bool isCutShortOf(const QByteArray &part, const QByteArray &whole)
{
    // Only a strict prefix counts: "ab" of "abc" is cut short, equal bytes are not, and empty
    // bytes are cut short of any non-empty file.
    return part.size() < whole.size() && whole.startsWith(part);
}

} // namespace

FileInventory::FileInventory(const QList<Folder> &folders) : m_folders(folders)
{
    for (const Folder &folder : folders) {
        std::error_code error;
        // Errors are swallowed: a missing folder adds no files, and an entry whose type cannot be
        // read is kept as a file.
        for (const auto &item : std::filesystem::directory_iterator(folder.path, error)) {
            if (item.is_directory(error))
                continue;
            const std::string name = item.path().filename().native();
            // Keyed by the name's native bytes, so a later lookup must pass those same bytes.
            m_files[{ folder.label, QByteArray(name.data(), qsizetype(name.size())) }] =
                Entry { readFile(item.path()), {} };
        }
    }
}

FileInventory FileInventory::retaken() const
{
    // Reads the disk afresh with the same folders; any edits made to this inventory are not
    // carried over.
    return FileInventory(m_folders);
}

bool FileInventory::contains(const QString &label, const QByteArray &name) const
{
    return m_files.count({ label, name }) != 0;
}

QByteArray FileInventory::content(const QString &label, const QByteArray &name) const
{
    const auto found = m_files.find({ label, name });
    return found == m_files.end() ? QByteArray() : found->second.content;
}

void FileInventory::remove(const QString &label, const QByteArray &name)
{
    m_files.erase({ label, name });
}

void FileInventory::move(const QString &label, const QByteArray &name, const QString &toLabel,
                         const QByteArray &toName)
{
    const auto found = m_files.find({ label, name });
    if (found == m_files.end())
        qFatal("no file %s to move", qPrintable(describe({ label, name })));
    // The entry is copied before erase, which ends `found`; a Check moves along with the bytes.
    Entry entry = found->second;
    m_files.erase(found);
    m_files[{ toLabel, toName }] = entry;
}

void FileInventory::put(const QString &label, const QByteArray &name, const QByteArray &content)
{
    m_files[{ label, name }] = Entry { content, {} };
}

void FileInventory::put(const QString &label, const QByteArray &name, const Check &check)
{
    m_files[{ label, name }] = Entry { {}, check };
}

QString FileInventory::differencesFrom(const FileInventory &expected) const
{
    QStringList lines;
    for (const auto &[key, wanted] : expected.m_files) {
        const auto found = m_files.find(key);
        if (found == m_files.end()) {
            // A checked entry has no expected bytes to search for, so only a file expected byte
            // for byte is traced to an unexpected holder.
            const Key *holder = wanted.check ? nullptr : unexpectedHolderOf(wanted.content, expected);
            lines << QStringLiteral("lost: %1 (%2)")
                         .arg(describe(key),
                              holder ? QStringLiteral("its bytes are at %1 instead").arg(describe(*holder))
                                     : summary(wanted.content));
            continue;
        }
        const QByteArray &actual = found->second.content;
        if (wanted.check) {
            if (const QString why = wanted.check(actual); !why.isEmpty())
                lines << QStringLiteral("wrong: %1: %2").arg(describe(key), why);
        } else if (isCutShortOf(actual, wanted.content)) {
            lines << QStringLiteral("half-written: %1: %2 of %3 bytes")
                         .arg(describe(key))
                         .arg(actual.size())
                         .arg(wanted.content.size());
        } else if (actual != wanted.content) {
            lines << QStringLiteral("overwritten: %1: %2 where %3 was expected")
                         .arg(describe(key), summary(actual), summary(wanted.content));
        }
    }
    // Second pass: files present now that the expected inventory does not name.
    for (const auto &[key, entry] : m_files) {
        if (expected.m_files.count(key))
            continue;
        QString line = QStringLiteral("unexpected: %1 (%2)").arg(describe(key), summary(entry.content));
        // Only the first expected file, in key order, that the extra one is a strict prefix of is
        // named.
        for (const auto &[wantedKey, wanted] : expected.m_files) {
            if (!wanted.check && isCutShortOf(entry.content, wanted.content)) {
                line += QStringLiteral(", a half-written copy of %1").arg(describe(wantedKey));
                break;
            }
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString FileInventory::printable(const QByteArray &name)
{
    QString text = QString::fromUtf8(name);
    // Bytes that are not UTF-8 decode to replacement characters, so the round trip differs and the
    // name is rebuilt byte by byte: "caf\xe9" shows as caf\xe9 with the backslash written out.
    if (text.toUtf8() != name) {
        text.clear();
        for (const char byte : name) {
            const auto value = uchar(byte);
            text += value < 0x80 ? QString(QLatin1Char(byte)) : QStringLiteral("\\x%1").arg(value, 2, 16, QLatin1Char('0'));
        }
    }
    // The limit counts characters after escaping, while the shown length counts name bytes; a
    // 250-byte name becomes its first 24 characters, "...", its last 12 and "(250 bytes)".
    if (text.size() > longName)
        text = QStringLiteral("%1...%2 (%3 bytes)").arg(text.left(24), text.right(12)).arg(name.size());
    return text;
}

QString FileInventory::describe(const Key &key)
{
    return key.first + QLatin1Char('/') + printable(key.second);
}

// The pointer aims into this inventory's map and stays valid only while this inventory is not
// edited.
const FileInventory::Key *FileInventory::unexpectedHolderOf(const QByteArray &content,
                                                           const FileInventory &expected) const
{
    for (const auto &[key, entry] : m_files) {
        if (!expected.m_files.count(key) && entry.content == content)
            return &key;
    }
    return nullptr;
}
