// A throw-away home for a test: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point
// into a temporary folder for the object's lifetime, so no test touches the
// real home. The folder goes with the object, names that are not UTF-8
// included.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TestHome
{
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome &) = delete;
    TestHome &operator=(const TestHome &) = delete;

    QString path() const { return m_dir.path(); }
    QString dataHome() const;   // the application-data folder
    QString configHome() const; // the preferences folder

private:
    QTemporaryDir m_dir;
    QByteArray m_saved[3];
};
