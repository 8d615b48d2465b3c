/*
 * Keeps an optional dictionary loaded from a file and reads or writes its values by key,
 * lower-casing every key first. Typed getters all turn the stored QVariant into text through
 * getValue and valueText, then parse numbers, colours or booleans out of that text. Without a
 * dictionary, getters answer 0, black or false, and setters, removal and save do nothing.
 */
#include "core/preferencefile.h"

#include <cmath>
#include <limits>

#include <QRegularExpression>
#include <QStringList>

namespace {

// The decimal number a text begins with; 0 when it begins with none.
double readNumber(const QString &text)
{
    // Optional sign, digits with an optional point or a leading point, then an optional exponent
    // with digits: " 3.5px" gives 3.5, ".5e2" gives 50, "1e" gives 1, "abc" gives 0.
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

int32_t toInt32(double value)
{
    // Truncates toward zero and saturates: -2.9 gives -2, 3e9 gives the int32 maximum, NaN gives
    // 0.
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    if (truncated <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (truncated >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(truncated);
}

} // namespace

PreferenceFile::PreferenceFile(const FolderItem &file)
    : m_file(file)
{
    if (file.isNull())
        return;
    // A missing file starts an empty dictionary that a later save creates; an existing file that
    // XMLFileToDict rejects leaves no dictionary, so writes are ignored.
    m_properties = file.Exists() ? Extensions::XMLFileToDict(file) : Dictionary();
}

QString PreferenceFile::getValue(const QString &key) const
{
    if (!m_properties)
        return {};
    return Extensions::valueText(m_properties->value(key.toLower()));
}

void PreferenceFile::setValue(const QString &key, const QVariant &value)
{
    if (m_properties)
        m_properties->insert(key.toLower(), value);
}

QString PreferenceFile::StringValue(const QString &key) const
{
    return getValue(key);
}

int32_t PreferenceFile::IntegerValue(const QString &key) const
{
    return toInt32(readNumber(getValue(key)));
}

double PreferenceFile::DoubleValue(const QString &key) const
{
    return readNumber(getValue(key));
}

QColor PreferenceFile::ColorValue(const QString &key) const
{
    return String2Color(getValue(key));
}

bool PreferenceFile::BooleanValue(const QString &key) const
{
    const QString text = getValue(key);
    // A stored bool reads back true because valueText writes it as "True", which the
    // case-insensitive compare accepts.
    return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QColor PreferenceFile::String2Color(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(','));
    // Any other count of comma-separated parts, the empty text included, gives black.
    if (parts.size() != 3)
        return QColor(0, 0, 0);
    auto component = [](const QString &part) {
        // Each part is read like IntegerValue and then clamped, so "300, -5, 12.7" gives 255, 0,
        // 12.
        return qBound(0, int(toInt32(readNumber(part))), 255);
    };
    return QColor(component(parts[0]), component(parts[1]), component(parts[2]));
}

bool PreferenceFile::save(const FolderItem &file) const
{
    const FolderItem target = file.isNull() ? m_file : file;
    if (target.isNull() || !m_properties)
        return false;
    return Extensions::DictToFile(*m_properties, target);
}

void PreferenceFile::BooleanValue(const QString &key, bool value)
{
    setValue(key, value);
}

void PreferenceFile::DoubleValue(const QString &key, double value)
{
    setValue(key, value);
}

void PreferenceFile::IntegerValue(const QString &key, int32_t value)
{
    setValue(key, value);
}

void PreferenceFile::StringValue(const QString &key, const QString &value)
{
    setValue(key, value);
}

void PreferenceFile::RemoveValue(const QString &key)
{
    if (m_properties)
        m_properties->remove(key.toLower());
}

bool PreferenceFile::hasKey(const QString &key) const
{
    return m_properties && m_properties->contains(key.toLower());
}
