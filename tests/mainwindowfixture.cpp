/*
 * Sets up the application's singletons for a main-window test and tears them down in reverse
 * order, with the profile folders and preferences under the data home that m_home gives. Tests
 * make folders and profiles, then call open() for the window, read column 1 of its profile list as
 * the shown names, and take inventories of the active and disabled folders.
 */
#include "mainwindowfixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "core/appfiletypes.h"
#include "core/dngmanager.h"
#include "core/preferences.h"
#include "framework/listbox.h"
#include "dcpwriter.h"
#include "windows/menubar1.h"

MainWindowFixture::MainWindowFixture()
{
    AppFileTypes::Initialize();
    Preferences::Initialize(QStringLiteral("DNGVelmora"));
}

MainWindowFixture::~MainWindowFixture()
{
    // The window goes first, then the singletons, in the reverse of their setup.
    delete m_window;
    MenuBar1::release();
    DNGManager::release();
    Preferences::release();
    AppFileTypes::release();
}

QString MainWindowFixture::dataPath(const QString &relative) const
{
    return m_home.dataHome() + QLatin1Char('/') + relative;
}

QString MainWindowFixture::activeFolder() const
{
    return dataPath(QStringLiteral("Adobe/CameraRaw/CameraProfiles"));
}

QString MainWindowFixture::disabledFolder() const
{
    return dataPath(QStringLiteral("Corvane/DisabledDNGProfiles"));
}

void MainWindowFixture::makeProfileFolders() const
{
    if (!QDir().mkpath(activeFolder()) || !QDir().mkpath(disabledFolder()))
        qFatal("cannot make the profile folders");
}

QString MainWindowFixture::addProfile(const QString &folder, const QString &fileName, const QByteArray &model,
                                      const QByteArray &name, int illuminant1, int illuminant2) const
{
    const QString path = folder + QLatin1Char('/') + fileName;
    // mkpath lets `folder` be missing, and any failure ends the test at once.
    if (!QDir().mkpath(folder)
        || !DcpWriter::profile(DcpWriter::LittleEndian, model, name, illuminant1, illuminant2).write(path))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

PreferenceFile &MainWindowFixture::prefs() const
{
    return *Preferences::userPrefs();
}

VelmoraWindow *MainWindowFixture::open()
{
    // Any earlier window is deleted first, so repeated calls leave only one.
    delete m_window;
    m_window = new VelmoraWindow;
    m_window->Show();
    if (!QTest::qWaitForWindowExposed(m_window))
        qFatal("the main window did not show");
    return m_window;
}

// Needs open() to have been called first, since m_window is read without a check.
QStringList MainWindowFixture::shownNames() const
{
    QStringList names;
    for (int row = 0; row < m_window->ProfileList->ListCount(); ++row)
        names.append(m_window->ProfileList->Cell(row, 1));
    return names;
}

QStringList MainWindowFixture::selectedNames() const
{
    QStringList names;
    for (int row = 0; row < m_window->ProfileList->ListCount(); ++row) {
        if (m_window->ProfileList->Selected(row))
            names.append(m_window->ProfileList->Cell(row, 1));
    }
    return names;
}

int MainWindowFixture::rowOf(const QString &name) const
{
    for (int row = 0; row < m_window->ProfileList->ListCount(); ++row) {
        if (m_window->ProfileList->Cell(row, 1) == name)
            return row;
    }
    // Gives the first row with that name, or -1 when none shows it.
    return -1;
}

FileInventory MainWindowFixture::profileInventory() const
{
    // The paths go through QFile::encodeName, so the inventory reads the same bytes the program
    // writes.
    return FileInventory({ { activeLabel, QFile::encodeName(activeFolder()).toStdString() },
                           { disabledLabel, QFile::encodeName(disabledFolder()).toStdString() } });
}
