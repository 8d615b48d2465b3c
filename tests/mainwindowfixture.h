// The main window on a throw-away home: the module state that start-up and
// the application's opening set up (file types, preferences store), the
// profile folders under the home's application-data folder, and the window
// itself, opened as the application opens it. A modal window that comes up
// while no ModalAnswers lives fails the test at once and is closed.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "fileinventory.h"
#include "modalanswers.h"
#include "testhome.h"
#include "windows/velmorawindow.h"

class PreferenceFile;

class MainWindowFixture
{
public:
    MainWindowFixture();
    // Frees a window still open without closing it (nothing is saved) and
    // releases the module state.
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    const TestHome &home() const { return m_home; }
    // Paths below the application-data folder; nothing is made here.
    QString dataPath(const QString &relative) const;
    QString activeFolder() const;
    QString disabledFolder() const;
    void makeProfileFolders() const;

    // Writes a profile into `folder` (made when missing); answers its path.
    // An illuminant of -1 leaves it out.
    QString addProfile(const QString &folder, const QString &fileName, const QByteArray &model,
                       const QByteArray &name, int illuminant1 = 17, int illuminant2 = 21) const;

    PreferenceFile &prefs() const;

    // Makes and shows a main window and waits until it has opened.
    VelmoraWindow *open();
    VelmoraWindow *window() const { return m_window; }

    // The name cells of the window's rows, top to bottom; of the selected ones.
    QStringList shownNames() const;
    QStringList selectedNames() const;
    // The row whose name cell shows `name`; -1 when none does.
    int rowOf(const QString &name) const;

    // The files of the two profile folders, under these labels.
    static inline const QString activeLabel = QStringLiteral("active");
    static inline const QString disabledLabel = QStringLiteral("disabled");
    FileInventory profileInventory() const;

private:
    UnexpectedModals m_unexpectedModals;
    TestHome m_home;
    QPointer<VelmoraWindow> m_window;
};
