#include "core/xmldictionary.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "framework/fileoperations.h"

namespace {

const QString lineEnd = QStringLiteral("\n");

// A dictionary file of ours is a few hundred bytes and two elements deep.
// Far larger or deeper, it is none, and would hold the start-up for minutes
// in the reading and the document parser. The parser's time grows with the
// square of an element's attributes: 64 KB of them take a fraction of a
// second, 1 MB half a minute and more.
constexpr size_t SizeCap = 64 * 1024;
constexpr int DepthLimit = 16;

// One linear pass that stops at the first element deeper than the limit.
// Whether the text is well-formed is left to the document parser.
bool nestedWithinLimit(const QByteArray &text)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement && ++depth > DepthLimit)
            return false;
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    return true;
}

bool namedLike(const QDomNode &node, const char *name)
{
    return node.nodeName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Puts every attribute on a line of its own, each preceded and followed by a
// carriage return. A value never loses its blanks: neither run may cross a
// double quote, so a match cannot start inside a value.
QString breakAttributes(const QString &text)
{
    static const QRegularExpression attribute(
        QStringLiteral(R"((\s+)([^"\r\n]+?="[^"\r\n]+?")(\s+))"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    return result.replace(attribute, QStringLiteral("\r\\2\r"));
}

QString indentLines(const QString &text)
{
    QStringList lines = text.split(lineEnd);
    int level = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (i > 0 && level != 0)
            lines[i] = Extensions::padTab(level) + lines[i];
        if (t.endsWith(QLatin1String("/>")) || t.startsWith(QLatin1String("</")))
            level = qMax(level - 1, 0);
        else if (t.startsWith(QLatin1Char('<')))
            ++level;
    }
    return lines.join(lineEnd);
}

} // namespace

namespace Extensions {

std::optional<Dictionary> XMLFileToDict(const FolderItem &file)
{
    if (file.isNull())
        return std::nullopt;
    const std::optional<std::string> text = FileOperations::readRegularFile(file.path(), SizeCap);
    if (!text)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromStdString(*text);
    QDomDocument document;
    if (!nestedWithinLimit(bytes) || !document.setContent(bytes))
        return std::nullopt;
    return XMLtoDict(document);
}

std::optional<Dictionary> XMLtoDict(const QDomDocument &document)
{
    const QDomNodeList children = document.childNodes();
    for (int i = 0; i < children.count(); ++i) {
        const QDomNode root = children.at(i);
        if (!namedLike(root, "dictionary"))
            continue;
        Dictionary dictionary;
        for (QDomElement entry = root.firstChildElement(); !entry.isNull();
             entry = entry.nextSiblingElement()) {
            if (!namedLike(entry, "entry"))
                continue;
            const QString key = entry.attribute(QStringLiteral("key"));
            const QString value = entry.attribute(QStringLiteral("value"));
            if (!key.trimmed().isEmpty() && !value.trimmed().isEmpty())
                dictionary.insert(key.toLower(), value);
        }
        return dictionary;
    }
    return std::nullopt;
}

bool DictToFile(const Dictionary &dictionary, const FolderItem &file)
{
    return SavePretty(DictToXML(dictionary, {}), file);
}

QString DictToXML(const Dictionary &dictionary, const FolderItem &file)
{
    QByteArray document;
    QXmlStreamWriter writer(&document);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("dictionary"));
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        writer.writeEmptyElement(QStringLiteral("entry"));
        writer.writeAttribute(QStringLiteral("key"), it.key().toLower());
        writer.writeAttribute(QStringLiteral("value"), valueText(it.value()));
    }
    writer.writeEndDocument();
    const QString text = QString::fromUtf8(document);
    if (!file.isNull())
        SavePretty(text, file);
    return text;
}

QString PrettyText(const QString &document)
{
    QString text = breakAttributes(document);
    text.replace(QLatin1String(">"), QLatin1String(">") + lineEnd);
    text.replace(QLatin1String("?>"), QLatin1String("?>") + lineEnd);
    text.replace(lineEnd + QLatin1Char('<'), lineEnd + lineEnd + QLatin1Char('<'));
    return indentLines(text);
}

bool SavePretty(const QString &document, const FolderItem &file)
{
    if (file.isNull())
        return false;
    const FolderItem folder = file.Parent();
    if (!folder.isNull() && !folder.Exists())
        QDir().mkpath(folder.NativePath());
    const QByteArray text = PrettyText(document).toUtf8();
    return !file.Directory()
        && FileOperations::writeAtomically(file.path(), std::string_view(text.constData(), size_t(text.size())));
}

QString padTab(int count)
{
    return count > 0 ? QString(count, QLatin1Char('\t')) : QString();
}

QString valueText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

} // namespace Extensions
