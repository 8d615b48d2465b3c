// Dictionary files: a flat table of keys and values kept as an XML document
// with a root "dictionary" and one "entry" element (attributes "key" and
// "value") per pair, laid out one element per line with tab indentation.
#pragma once

#include <optional>

#include <QDomDocument>
#include <QMap>
#include <QString>
#include <QVariant>

#include "framework/folderitem.h"

// Keys in lower case to values: texts, Int32, Double or Boolean.
using Dictionary = QMap<QString, QVariant>;

namespace Extensions {

// Nothing (std::nullopt) for a nil file, a file that cannot be read or parsed,
// one of more than 64 KB or with elements nested more than 16 deep, or a
// document without a "dictionary" element.
std::optional<Dictionary> XMLFileToDict(const FolderItem &file);
std::optional<Dictionary> XMLtoDict(const QDomDocument &document);

// Writes the dictionary to `file`; answers whether the file was written.
bool DictToFile(const Dictionary &dictionary, const FolderItem &file);
// The dictionary as a serialised XML document, attributes in the order key,
// value; written to `file` unless it is the nil item.
QString DictToXML(const Dictionary &dictionary, const FolderItem &file);

// Writes the laid-out document. The new text replaces the old file only once
// it has been written completely; a failed write leaves the old file as it was.
bool SavePretty(const QString &document, const FolderItem &file);
// The laid-out text that SavePretty writes.
QString PrettyText(const QString &document);

QString padTab(int count);

// The text form a stored value takes in the file.
QString valueText(const QVariant &value);

} // namespace Extensions
