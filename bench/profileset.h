// A throw-away home holding one set of generated profiles in the places the
// program looks: the active folder and the disabled folder under the data
// folder, with an empty preferences folder beside them.
#pragma once

#include <QString>
#include <QTemporaryDir>

class ProfileSet
{
public:
    struct Shape
    {
        int count;
        int cameraModels;
        int largeEvery;      // every n-th profile carries a large look table; 0: none
        int largeBytes;      // size of such a profile
        int smallMinBytes;   // the others lie between these sizes
        int smallMaxBytes;
    };

    // Writes the set; enabled and disabled profiles alternate. False (with a
    // message on stderr) when a file could not be written.
    bool create(const QString &label, const Shape &shape);

    QString label() const { return m_label; }
    int count() const { return m_count; }
    QString home() const { return m_home.path(); }
    QString dataFolder() const;
    QString configFolder() const;
    QString activeFolder() const;
    QString disabledFolder() const;
    qint64 totalBytes() const { return m_bytes; }

private:
    QTemporaryDir m_home;
    QString m_label;
    int m_count = 0;
    qint64 m_bytes = 0;
};
