// The profile list: the rows and their texts, marks and colours, the ring on
// the current row while the list has the focus, the camera popup and the
// search, the selection kept across rebuilds, the sorting of the check-box
// and created columns, and the refresh.
#include <algorithm>
#include <memory>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QTest>

#include "controls/cvpopupmenu.h"
#include "core/dngmanager.h"
#include "core/preferencefile.h"
#include "framework/listbox.h"
#include "mainwindowfixture.h"
#include "pixels.h"
#include "testmain.h"

namespace {

// A record whose library answers are given: texts the library never
// produces, and a file that is not there.
class GivenProfile : public DNG
{
public:
    // Passes the path to DNG as a FolderItem and keeps the four texts exactly as given. Any
    // trimming or NA replacement the tests expect must therefore come from the list, not from this
    // record.
    GivenProfile(const QString &path, QString name, QString model, QString illuminant1, QString illuminant2)
        : DNG(FolderItem::fromQString(path))
        , m_name(std::move(name))
        , m_model(std::move(model))
        , m_illuminant1(std::move(illuminant1))
        , m_illuminant2(std::move(illuminant2))
    {
    }

    // These overrides answer the list in place of the library's reading of the file. The tests use
    // them to feed texts the library never produces, such as blanks around a model or Unknown
    // inside an illuminant.
    QString cameraProfileName() const override { return m_name; }
    QString cameraModel() const override { return m_model; }
    QString cameraProfileCalibrationIlluminant1() const override { return m_illuminant1; }
    QString cameraProfileCalibrationIlluminant2() const override { return m_illuminant2; }

private:
    // Each field holds its constructor argument unchanged and is only read back by the matching
    // override.
    QString m_name;
    QString m_model;
    QString m_illuminant1;
    QString m_illuminant2;
};

// Starts at column 1 because column 0 holds only the check box and the record tag. With the list's
// six columns it yields five texts: name, model, the two illuminants and the created text. The
// tests compare that order directly.
QStringList rowTexts(const Listbox &list, int row)
{
    QStringList texts;
    for (int column = 1; column < list.ColumnCount(); ++column)
        texts.append(list.Cell(row, column));
    return texts;
}

// Takes the bounding rectangle of the first and last cells, so every column between them is
// covered as well. The result is in viewport coordinates, which is what the grabbed viewport
// images are indexed by.
QRect rowArea(Listbox &list, int row, int firstColumn, int lastColumn)
{
    return list.visualRect(list.model()->index(row, firstColumn))
        .united(list.visualRect(list.model()->index(row, lastColumn)));
}

// Waits until the coarse clock that stamps new files has moved on, so the
// next file is born later than the last.
void waitForALaterBirth(const QString &lastFile)
{
    // QTRY_VERIFY polls until the wall clock is more than 20 ms past the last file's birth time,
    // or the test times out. Without this wait, files created back to back could share a stamp,
    // and the created-column sort would have no defined order.
    const QDateTime born = QFileInfo(lastFile).birthTime();
    QTRY_VERIFY(QDateTime::currentDateTime() > born.addMSecs(20));
}

} // namespace

// Each slot builds its own MainWindowFixture, so the folders, window and preferences start fresh.
// DNGManager::Profiles is a shared list that some tests overwrite or extend directly, after which
// they force a rebuild.
class TestVelmoraWindowList : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives one profile file and the texts its single list row must show. marked says
    // whether the name cell is bold and italic. The illuminants are passed as numbers, and the
    // expected texts give the names the list shows for them. Swapping 17 and 21 swaps the two
    // illuminant texts.
    void rowsShowTheProfiles_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<int>("illuminant1");
        QTest::addColumn<int>("illuminant2");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("marked");

        // Marking compares the profile name with the file name without its extension. Matching
        // case is not required, as the capitals row shows. Only the Portrait old.dcp row, whose
        // name differs, is marked. The disabled row also shows the model with its blanks trimmed
        // and both -1 and 0 shown as NA.
        QTest::newRow("name as the file") << false << "Portrait.dcp" << QByteArray("Velmora X1")
                                          << QByteArray("Portrait") << 17 << 21
                                          << QStringList { "Portrait", "Velmora X1", "Standard Light A", "D65" }
                                          << false;
        QTest::newRow("file name in capitals") << false << "PORTRAIT.DCP" << QByteArray("Velmora X1")
                                               << QByteArray("Portrait") << 21 << 17
                                               << QStringList { "Portrait", "Velmora X1", "D65", "Standard Light A" }
                                               << false;
        QTest::newRow("name other than the file")
            << false << "Portrait old.dcp" << QByteArray("Velmora X1") << QByteArray("Portrait") << 17 << 21
            << QStringList { "Portrait", "Velmora X1", "Standard Light A", "D65" } << true;
        QTest::newRow("disabled, illuminants unknown")
            << true << "Flat.dcp" << QByteArray("  Corvane Z7 ") << QByteArray("Flat") << -1 << 0
            << QStringList { "Flat", "Corvane Z7", "NA", "NA" } << false;
    }

    // Only one profile is added, so the record in row 0 must be the only entry of
    // DNGManager::Profiles. Column 0 is a check box that is ticked only when the file sits in the
    // active folder.
    void rowsShowTheProfiles()
    {
        QFETCH(bool, disabled);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, model);
        QFETCH(QByteArray, name);
        QFETCH(int, illuminant1);
        QFETCH(int, illuminant2);
        QFETCH(QStringList, texts);
        QFETCH(bool, marked);
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        const QString path = fixture.addProfile(disabled ? fixture.disabledFolder() : fixture.activeFolder(),
                                                fileName, model, name, illuminant1, illuminant2);

        const VelmoraWindow *w = fixture.open();
        const Listbox &list = *w->ProfileList;
        QCOMPARE(list.ListCount(), 1);
        // The created text is the file's birth date and time, each in the locale's short format,
        // joined by two blanks. Column 5's tag keeps the full QDateTime for sorting.
        texts.append(QLocale().toString(QFileInfo(path).birthTime().date(), QLocale::ShortFormat) + "  "
                     + QLocale().toString(QFileInfo(path).birthTime().time(), QLocale::ShortFormat));
        QCOMPARE(rowTexts(list, 0), texts);
        QCOMPARE(list.CellTag(0, 5).toDateTime(), QFileInfo(path).birthTime());
        QCOMPARE(list.CellBold(0, 1), marked);
        QCOMPARE(list.CellItalic(0, 1), marked);
        QCOMPARE(list.CellType(0, 0), Listbox::TypeCheckbox);
        QCOMPARE(list.CellCheck(0, 0), !disabled);
        QVERIFY(list.RowPicture(0));
        // The tag holds the same shared pointer as DNGManager::Profiles, not a copy, so the
        // pointers compare equal.
        const DNGPtr record = list.CellTag(0, 0).value<DNGPtr>();
        QVERIFY(record);
        QCOMPARE(record, DNGManager::Profiles.at(0));
    }

    // The expected texts treat the columns differently. The model is trimmed. Illuminant 1 is
    // trimmed, and a leading Unknown in it becomes NA. Illuminant 2 becomes NA only when its whole
    // text is Unknown in any letter case. So " Unknown " and "D65 Unknown" are kept as given
    // there.
    void textsAreTrimmedAndUnknownShownAsNA_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("illuminant1");
        QTest::addColumn<QString>("illuminant2");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("blanks around Unknown") << " Velmora X1 " << " Unknown " << " Unknown "
                                               << QStringList { "Velmora X1", "NA", " Unknown " };
        QTest::newRow("Unknown exactly") << "Velmora X1" << "Unknown" << "Unknown"
                                         << QStringList { "Velmora X1", "NA", "NA" };
        QTest::newRow("other letter case") << "Velmora X1" << "UNKNOWN" << "unknown"
                                           << QStringList { "Velmora X1", "NA", "NA" };
        QTest::newRow("Unknown inside a text") << "Velmora X1" << "Unknown Tungsten Unknown" << "D65 Unknown"
                                               << QStringList { "Velmora X1", "NA Tungsten Unknown", "D65 Unknown" };
    }

    // The fixture adds no files. The single row therefore comes only from the GivenProfile put
    // into DNGManager::Profiles after the window opens.
    void textsAreTrimmedAndUnknownShownAsNA()
    {
        QFETCH(QString, model);
        QFETCH(QString, illuminant1);
        QFETCH(QString, illuminant2);
        QFETCH(QStringList, texts);
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        VelmoraWindow *w = fixture.open();

        // A file that has gone: no creation date, not enabled.
        DNGManager::Profiles = { std::make_shared<GivenProfile>(fixture.activeFolder() + "/Gone.dcp", "Gone",
                                                                model, illuminant1, illuminant2) };
        // Choosing a camera entry rebuilds the rows from DNGManager::Profiles as it is now.
        // Without this call the list would still show the empty list read at opening.
        w->CameraFilter->ListIndex(0);
        const Listbox &list = *w->ProfileList;
        QCOMPARE(list.ListCount(), 1);
        // The missing file has no birth time, so the created text is NA and its tag is invalid. It
        // is also unticked. It is not italic even though Gone matches the file name Gone.dcp.
        QCOMPARE(rowTexts(list, 0), QStringList({ "Gone" }) + texts + QStringList({ "NA" }));
        QVERIFY(!list.CellTag(0, 5).isValid());
        QVERIFY(!list.CellCheck(0, 0));
        QVERIFY(!list.CellItalic(0, 1));
    }

    // Typing in the search rebuilds the rows from the files as they are now,
    // also when the folders were read moments before.
    void searchShowsAFileRemovedBehindTheProgramAsGone()
    {
        // Rows are sorted by name, so Gone is row 0 and Kept is row 1. Both start ticked and
        // dated.
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        const QString kept = fixture.addProfile(fixture.activeFolder(), "Kept.dcp", "Velmora X1", "Kept");
        const QString gone = fixture.addProfile(fixture.activeFolder(), "Gone.dcp", "Velmora X1", "Gone");
        VelmoraWindow *w = fixture.open();
        const Listbox &list = *w->ProfileList;
        QCOMPARE(fixture.shownNames(), QStringList({ "Gone", "Kept" }));
        QVERIFY(list.CellCheck(0, 0));
        QVERIFY(list.CellTag(0, 5).isValid());

        // The file is removed behind the program's back. Typing a single letter, which both names
        // contain, rebuilds the rows. Gone stays listed but now shows no date and no tick, while
        // Kept is unchanged.
        QVERIFY(QFile::remove(gone));
        QTest::keyClicks(w->Filter, "e");
        QCOMPARE(fixture.shownNames(), QStringList({ "Gone", "Kept" }));
        QVERIFY(!list.CellCheck(0, 0));
        QCOMPARE(list.Cell(0, 5), QStringLiteral("NA"));
        QVERIFY(!list.CellTag(0, 5).isValid());
        QVERIFY(list.CellCheck(1, 0));
        QCOMPARE(list.CellTag(1, 5).toDateTime(), QFileInfo(kept).birthTime());
    }

    // A plain active row is expected in white text and a renamed one in yellow. The B row's name
    // differs from its file name. A disabled row is expected in grey. The check that nothing is
    // selected keeps the highlight from changing these colours.
    void rowsAreColouredByTheirState()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), "A plain.dcp", "Velmora X1", "A plain");
        fixture.addProfile(fixture.activeFolder(), "B file.dcp", "Velmora X1", "B renamed");
        fixture.addProfile(fixture.disabledFolder(), "C off.dcp", "Velmora X1", "C off");
        VelmoraWindow *w = fixture.open();
        Listbox &list = *w->ProfileList;
        QCOMPARE(fixture.shownNames(), QStringList({ "A plain", "B renamed", "C off" }));
        QCOMPARE(list.SelCount(), 0);

        const QRgb white = qRgb(255, 255, 255);
        const QRgb yellow = qRgb(255, 255, 0);
        const QRgb grey = qRgb(200, 200, 200);
        // One grab of the viewport is reused for all three rows. For each row, its text colour
        // must appear in columns 1 to 4 and the other rows' text colours must not. The pixel near
        // the right end of column 4 must equal a fixed grey on every row.
        const QImage shown = grabbed(*list.viewport());
        const struct
        {
            QRgb text;
            QList<QRgb> absent;
        } rows[] = { { white, { yellow } }, { yellow, { white } }, { grey, { white, yellow } } };
        for (int row = 0; row < 3; ++row) {
            const QRect texts = rowArea(list, row, 1, 4);
            QVERIFY2(countOf(shown, texts, rows[row].text) > 0, qPrintable(QString::number(row)));
            for (QRgb other : rows[row].absent)
                QCOMPARE(countOf(shown, texts, other), 0);
            const QRect lastCell = rowArea(list, row, 4, 4);
            QCOMPARE(shown.pixel(lastCell.right() - 2, lastCell.center().y()), qRgb(0x76, 0x76, 0x76));
        }
    }

    // A ring round the current row shows where the arrow keys and Space act
    // from, while the list has the focus alone: in the highlight colour, or
    // the highlighted text's on a selected row, which the highlight fills.
    void theCurrentRowIsMarkedWhileTheListHasTheFocus()
    {
        // The search field takes the focus first, so the list starts unfocused. Neither the ring
        // nor any highlight may then appear anywhere in the list.
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        for (const char *name : { "A", "B", "C" })
            fixture.addProfile(fixture.activeFolder(), QString(name) + ".dcp", "Velmora X1", name);
        VelmoraWindow *w = fixture.open();
        Listbox &list = *w->ProfileList;
        w->activateWindow();
        w->Filter->setFocus();
        QTRY_VERIFY(w->Filter->hasFocus());
        const QRgb highlight = list.palette().color(QPalette::Highlight).rgb();
        // The rows whose edges, left and top, show the ring.
        const auto marked = [&] {
            // Reads the screen rather than a fresh grab. A row counts as ringed when the middle
            // pixel of its left edge or of its top edge has the ring colour. That colour is the
            // highlighted-text colour on a selected row and the highlight colour otherwise. One
            // edge alone adds ", in part" to the report, so a half-drawn ring shows in the failure
            // message.
            const QImage shown = onScreen(*list.viewport());
            QStringList rows;
            for (int row = 0; row < list.ListCount(); ++row) {
                const QRect area = rowArea(list, row, 0, 5);
                const QPalette::ColorRole role = list.Selected(row) ? QPalette::HighlightedText : QPalette::Highlight;
                const QRgb ring = list.palette().color(role).rgb();
                const bool left = shown.pixel(area.left(), area.center().y()) == ring;
                const bool top = shown.pixel(area.center().x(), area.top()) == ring;
                if (left || top)
                    rows << QStringLiteral("row %1%2").arg(row).arg(left && top ? "" : ", in part");
            }
            return rows;
        };
        QCOMPARE(marked(), QStringList {});
        QCOMPARE(countOf(grabbed(*list.viewport()), list.viewport()->rect(), highlight), 0);

        // Tab moves the focus into the list. The ring appears on row 0 without selecting it.
        QTest::keyClick(w->Filter, Qt::Key_Tab);
        QTRY_VERIFY(list.hasFocus());
        QTRY_COMPARE(marked(), QStringList { "row 0" });
        QCOMPARE(list.SelCount(), 0);

        // A plain Down both moves the current row and selects it. B is row 1 once the rows are
        // sorted A, B, C.
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(fixture.selectedNames(), QStringList { "B" });
        QTRY_COMPARE(marked(), QStringList { "row 1" });

        // Moved without selecting, the ring leaves the whole of the row it was on.
        QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(fixture.selectedNames(), QStringList { "B" });
        QTRY_COMPARE(marked(), QStringList { "row 2" });

        // Tab leaves the list for the search field, and the ring must disappear entirely.
        QTest::keyClick(&list, Qt::Key_Tab);
        QTRY_VERIFY(w->Filter->hasFocus());
        QTRY_COMPARE(marked(), QStringList {});
    }

    void cameraPopupFiltersTheRows()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), "a.dcp", "Velmora X1", "A");
        fixture.addProfile(fixture.activeFolder(), "b.dcp", "Corvane Z7  ", "B");
        fixture.addProfile(fixture.disabledFolder(), "c.dcp", "velmora x1", "C");
        fixture.addProfile(fixture.disabledFolder(), "d.dcp", "All Cameras", "D");
        VelmoraWindow *w = fixture.open();
        // The popup lists All Cameras first, then one entry per model, trimmed and merged without
        // regard to letter case. The entries are not sorted by name, since Velmora X1 comes before
        // Corvane Z7. A profile whose model is itself All Cameras gets its own entry at the end.
        // Choosing that entry shows only D.
        cvPopupMenu &popup = *w->CameraFilter;
        QStringList rows;
        for (int i = 0; i < popup.ListCount(); ++i)
            rows.append(popup.List(i));
        QCOMPARE(rows, QStringList({ "All Cameras", "Velmora X1", "Corvane Z7", "All Cameras" }));

        const QList<QStringList> shown = { { "A", "B", "C", "D" }, { "A", "C" }, { "B" }, { "D" } };
        // Index 0 is chosen last, so returning to All Cameras must show every row again. Each
        // choice is stored under CameraSelection as the entry's text.
        for (int i : { 1, 2, 3, 0 }) {
            popup.ListIndex(i);
            QCOMPARE(fixture.shownNames(), shown[i]);
            QCOMPARE(fixture.prefs().StringValue("CameraSelection"), rows[i]);
        }
    }

    void searchFiltersByPartOfTheName_data()
    {
        // The search is trimmed and matched anywhere in the name without regard to letter case.
        // Empty and blank searches show every row. With camera 2, which is Corvane Z7 here, only
        // the disabled My canon look both matches and belongs to that camera.
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("camera");
        QTest::addColumn<QStringList>("shown");
        const QStringList all = { "Canon Standard", "My canon look", "Portrait" };
        QTest::newRow("blanks and capitals") << " CANON  " << 0 << QStringList { "Canon Standard", "My canon look" };
        QTest::newRow("empty") << "" << 0 << all;
        QTest::newRow("blank") << "   " << 0 << all;
        QTest::newRow("no match") << "zz" << 0 << QStringList {};
        QTest::newRow("with a camera") << "canon" << 2 << QStringList { "My canon look" };
    }

    void searchFiltersByPartOfTheName()
    {
        QFETCH(QString, search);
        QFETCH(int, camera);
        QFETCH(QStringList, shown);
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), "1.dcp", "Velmora X1", "Portrait");
        fixture.addProfile(fixture.activeFolder(), "2.dcp", "Velmora X1", "Canon Standard");
        fixture.addProfile(fixture.disabledFolder(), "3.dcp", "Corvane Z7", "My canon look");
        VelmoraWindow *w = fixture.open();
        w->CameraFilter->ListIndex(camera);
        QTest::keyClicks(w->Filter, search);
        QCOMPARE(fixture.shownNames(), shown);
    }

    // Rows 0, 1 and 3 are Canon A, Canon B and Nikon C. Nikon C is hidden by the search and loses
    // its selection, so clearing the search brings it back unselected. The rows that stayed shown
    // keep theirs.
    void selectionIsKeptAcrossSearches()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        for (const char *name : { "Canon A", "Canon B", "Nikon C", "Canon D" })
            fixture.addProfile(fixture.activeFolder(), QString::fromLatin1(name) + ".dcp", "Velmora X1", name);
        VelmoraWindow *w = fixture.open();
        Listbox &list = *w->ProfileList;
        QCOMPARE(fixture.shownNames(), QStringList({ "Canon A", "Canon B", "Canon D", "Nikon C" }));
        for (int row : { 0, 1, 3 })
            list.Selected(row, true);

        QTest::keyClicks(w->Filter, "canon");
        QCOMPARE(fixture.shownNames(), QStringList({ "Canon A", "Canon B", "Canon D" }));
        QCOMPARE(fixture.selectedNames(), QStringList({ "Canon A", "Canon B" }));
        w->Filter->clear();
        QCOMPARE(fixture.shownNames(), QStringList({ "Canon A", "Canon B", "Canon D", "Nikon C" }));
        QCOMPARE(fixture.selectedNames(), QStringList({ "Canon A", "Canon B" }));
    }

    // The expected order ignores letter case, puts Ä right after a and compares digits as numbers.
    // Profile 9 therefore precedes profile 10, whereas character by character "1" would sort
    // before "9".
    void namesSortAsAFileManagerSortsThem()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        // Alternately active and disabled; names equal but for letter case
        // keep the order of the folders, the active one first.
        const QStringList names = { "profile 10", "Profile 9", "b", "\u00c4", "a", "B" };
        for (int i = 0; i < names.size(); ++i)
            fixture.addProfile(i % 2 ? fixture.disabledFolder() : fixture.activeFolder(),
                               QString::number(i) + ".dcp", "Velmora X1", names[i].toUtf8());
        fixture.open();
        QCOMPARE(fixture.shownNames(), QStringList({ "a", "\u00c4", "b", "B", "Profile 9", "profile 10" }));
    }

    // The order is kept between rebuilds only while the names stay the same.
    void orderFollowsANameChangedSinceTheLastRebuild()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        for (const char *name : { "Alpha", "Beta", "Gamma" })
            fixture.addProfile(fixture.activeFolder(), QString::fromLatin1(name) + ".dcp", "Velmora X1", name);
        VelmoraWindow *w = fixture.open();
        QCOMPARE(fixture.shownNames(), QStringList({ "Alpha", "Beta", "Gamma" }));
        // The name is changed in memory only. The file is untouched, so the next rebuild must read
        // the record's current name.
        const auto alpha = std::find_if(DNGManager::Profiles.begin(), DNGManager::Profiles.end(),
                                        [](const DNGPtr &p) { return p->cameraProfileName() == "Alpha"; });
        QVERIFY(alpha != DNGManager::Profiles.end());
        (*alpha)->cameraProfileName(QStringLiteral("Zulu"));
        // Beta and Gamma contain an a, and Zulu does not, so the renamed row disappears. After
        // clearing the search, Zulu sorts last by its new name rather than first by the old one.
        QTest::keyClicks(w->Filter, "a");
        QCOMPARE(fixture.shownNames(), QStringList({ "Beta", "Gamma" }));
        w->Filter->clear();
        QCOMPARE(fixture.shownNames(), QStringList({ "Beta", "Gamma", "Zulu" }));
    }

    // The names sort a, b, c, d, while the birth order is c, a, d, b. Sorting by column 5 must
    // therefore follow the tagged times, not the created texts, which are alike to the minute.
    void checkBoxAndCreatedColumnsSortByTheirValues()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        // Born in this order, which is neither the order of the names nor
        // of the check boxes; the created texts are alike to the minute.
        const struct
        {
            const char *name;
            bool disabled;
        } births[] = { { "c", false }, { "a", true }, { "d", false }, { "b", true } };
        // Empty only before the first file, so the first file is created without waiting.
        QString last;
        for (const auto &birth : births) {
            if (!last.isEmpty())
                waitForALaterBirth(last);
            last = fixture.addProfile(birth.disabled ? fixture.disabledFolder() : fixture.activeFolder(),
                                      QString::fromLatin1(birth.name) + ".dcp", "Velmora X1", birth.name);
        }
        VelmoraWindow *w = fixture.open();
        Listbox &list = *w->ProfileList;
        QCOMPARE(fixture.shownNames(), QStringList({ "a", "b", "c", "d" }));

        list.HeadingIndex(5);
        QTRY_COMPARE(fixture.shownNames(), QStringList({ "c", "a", "d", "b" }));

        // Sorting by column 0 puts unticked rows first. a and b are disabled, so the expected
        // ticks are false, false, true, true.
        list.HeadingIndex(0);
        QList<bool> ticks;
        // The comma expression empties ticks before every retry. Without that, a failed poll would
        // leave its values behind, and the list would never equal the four expected ticks.
        QTRY_VERIFY((ticks.clear(), [&] {
            for (int row = 0; row < list.ListCount(); ++row)
                ticks.append(list.CellCheck(row, 0));
            return ticks == QList<bool>({ false, false, true, true });
        }()));
    }

    // Rows whose file has gone, so that they have no date, follow the dated
    // ones.
    void createdColumnPutsRowsWithoutADateLast()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        QString last;
        for (const char *name : { "c", "a", "d" }) {
            if (!last.isEmpty())
                waitForALaterBirth(last);
            last = fixture.addProfile(fixture.activeFolder(), QString::fromLatin1(name) + ".dcp", "Velmora X1", name);
        }
        VelmoraWindow *w = fixture.open();
        // These records are added after the window opens, and their files never exist. Choosing
        // index 0 then rebuilds the rows with them. Sorted by name, b lands in row 1 and shows NA.
        for (const char *name : { "e", "b" })
            DNGManager::Profiles.push_back(std::make_shared<GivenProfile>(
                fixture.activeFolder() + "/Gone " + name + ".dcp", name, "Velmora X1", "D65", "D65"));
        w->CameraFilter->ListIndex(0);
        QCOMPARE(fixture.shownNames(), QStringList({ "a", "b", "c", "d", "e" }));
        QCOMPARE(w->ProfileList->Cell(1, 5), QStringLiteral("NA"));

        // c, a and d keep their birth order, and the two undated rows follow. Those two appear as
        // b then e even though e was added first, so among themselves they follow the name order.
        w->ProfileList->HeadingIndex(5);
        QTRY_COMPARE(fixture.shownNames(), QStringList({ "c", "a", "d", "b", "e" }));
    }

    // Index 2 is Corvane Z7, since only a and b exist at first. Row 0 is then B, which gets
    // selected.
    void refreshKeepsTheCameraWhileItHasProfiles()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), "a.dcp", "Velmora X1", "A");
        const QString b = fixture.addProfile(fixture.activeFolder(), "b.dcp", "Corvane Z7", "B");
        VelmoraWindow *w = fixture.open();
        w->CameraFilter->ListIndex(2);
        w->ProfileList->Selected(0, true);

        fixture.addProfile(fixture.disabledFolder(), "c.dcp", "Corvane Z7", "C");
        // The reload keeps Corvane Z7 because it still has profiles, and it now also shows the
        // newly added disabled C. The selection made before the reload is cleared.
        w->FileReload_Action();
        QCOMPARE(w->CameraFilter->Text(), QStringLiteral("Corvane Z7"));
        QCOMPARE(fixture.shownNames(), QStringList({ "B", "C" }));
        QCOMPARE(w->ProfileList->SelCount(), 0);

        // Once both Corvane Z7 files are gone, the reload finds no profiles for that camera. It
        // falls back to index 0 and stores All Cameras as the preference.
        QVERIFY(QFile::remove(b));
        QVERIFY(QFile::remove(fixture.disabledFolder() + "/c.dcp"));
        w->FileReload_Action();
        QCOMPARE(w->CameraFilter->ListIndex(), 0);
        QCOMPARE(fixture.shownNames(), QStringList({ "A" }));
        QCOMPARE(fixture.prefs().StringValue("CameraSelection"), QStringLiteral("All Cameras"));
    }

    void refreshWithTheActiveFolderGoneEmptiesEverything()
    {
        MainWindowFixture fixture;
        fixture.makeProfileFolders();
        fixture.addProfile(fixture.activeFolder(), "a.dcp", "Velmora X1", "A");
        VelmoraWindow *w = fixture.open();
        // Removing the fixture's data folder takes the active profile folder with it. After the
        // reload, the popup has no entries, not even All Cameras, and the stored camera becomes a
        // null string.
        QVERIFY(QDir(fixture.dataPath("Adobe")).removeRecursively());
        w->FileReload_Action();
        QCOMPARE(w->ProfileList->ListCount(), 0);
        QCOMPARE(w->CameraFilter->ListCount(), 0);
        QVERIFY(DNGManager::Profiles.empty());
        QCOMPARE(fixture.prefs().StringValue("CameraSelection"), QString());
    }
};

// The generated moc file is included after this line because the Q_OBJECT test class is declared
// in this .cpp file, with no header for moc to process.
VELMORA_TEST_MAIN(TestVelmoraWindowList)
#include "tst_velmorawindowlist.moc"
