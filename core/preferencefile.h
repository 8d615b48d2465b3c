// A key-value store loaded from and saved to a dictionary file. Keys ignore
// letter case. A store whose file could not be read holds no dictionary: it
// answers defaults, ignores writes and never overwrites that file.
#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QString>

#include "core/xmldictionary.h"
#include "framework/folderitem.h"

class PreferenceFile
{
public:
    // The nil item makes a store without file or dictionary.
    explicit PreferenceFile(const FolderItem &file);

    QString StringValue(const QString &key) const;
    int32_t IntegerValue(const QString &key) const;
    double DoubleValue(const QString &key) const;
    QColor ColorValue(const QString &key) const;
    bool BooleanValue(const QString &key) const;

    // Writes the store to `file`, or to its own file when `file` is nil.
    // Answers whether a file was written.
    bool save(const FolderItem &file = {}) const;

    void BooleanValue(const QString &key, bool value);
    void DoubleValue(const QString &key, double value);
    void IntegerValue(const QString &key, int32_t value);
    void StringValue(const QString &key, const QString &value);
    void RemoveValue(const QString &key);
    bool hasKey(const QString &key) const;

private:
    QString getValue(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    static QColor String2Color(const QString &text);

    std::optional<Dictionary> m_properties;
    FolderItem m_file;
};
