/*
 * Tests Extensions::XMLFileToDict, which reads a "dictionary" XML file of "entry" key/value
 * elements into a Dictionary. Each test case first writes its fixture into a temporary directory
 * through fixture(). The other tests check the pieces that do the reverse: DictToXML with
 * PrettyText for the written layout, DictToFile for the write-then-read round trip, and padTab for
 * indentation. Files that are malformed, too deep, too large, missing or nil must give an empty
 * optional, not a partial dictionary.
 */
#include <QTemporaryDir>
#include <QTest>

#include "core/xmldictionary.h"
#include "hostilesettings.h"
#include "testutil.h"

class XmlDictionaryTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Writes the bytes under the given name, replacing any earlier fixture of that name, and
    // returns a FolderItem pointing at that file.
    FolderItem fixture(const QString &name, const QByteArray &content)
    {
        writeFile(m_dir.filePath(name), content);
        return FolderItem::fromQString(m_dir.filePath(name));
    }

private Q_SLOTS:
    void readsEntries_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<Dictionary>("expected");

        QTest::newRow("plain") << QByteArray(R"(<?xml version="1.0"?><dictionary>
            <entry key="cameraselection" value="Canon EOS 5D"/><entry key="n" value="5"/></dictionary>)")
                               << Dictionary { { "cameraselection", "Canon EOS 5D" }, { "n", "5" } };
        // Element names match in any case, and each key is stored in lower case.
        QTest::newRow("names in any case, keys lowered")
            << QByteArray(R"(<Dictionary><ENTRY key="CameraSelection" value="x"/></Dictionary>)")
            << Dictionary { { "cameraselection", "x" } };
        // Both keys lower to "key", so the entry read later replaces the first one.
        QTest::newRow("later duplicate wins")
            << QByteArray(R"(<dictionary><entry key="Key" value="first"/><entry key="KEY" value="second"/></dictionary>)")
            << Dictionary { { "key", "second" } };
        // A value made only of blanks counts as missing, as does a missing key attribute; either
        // way the whole entry is dropped.
        QTest::newRow("blank value and missing key skipped")
            << QByteArray(R"(<dictionary><entry key="a" value="   "/><entry value="v"/><entry key="b" value="kept"/></dictionary>)")
            << Dictionary { { "b", "kept" } };
        // The blank check does not trim the stored value, so non-blank values keep their padding.
        QTest::newRow("value keeps its blanks")
            << QByteArray(R"(<dictionary><entry key="a" value="  padded  "/></dictionary>)")
            << Dictionary { { "a", "  padded  " } };
        QTest::newRow("other elements ignored")
            << QByteArray(R"(<dictionary><other key="x" value="y"/><entry key="a" value="1"/></dictionary>)")
            << Dictionary { { "a", "1" } };
        QTest::newRow("empty dictionary") << QByteArray("<dictionary/>") << Dictionary {};
        const Dictionary hostileEntry { { "cameraselection", "Phase One" } };
        // The generated document, nested 16 levels deep, must still give its single entry; 17
        // levels is refused below.
        QTest::newRow("nested to the depth limit") << HostileSettings::nested(16) << hostileEntry;
        // 64 × 1024 = 65536 bytes is accepted, and one byte more is refused below.
        QTest::newRow("as large as the size cap") << HostileSettings::ofSize(64 * 1024) << hostileEntry;
    }

    void readsEntries()
    {
        QFETCH(QByteArray, xml);
        QFETCH(Dictionary, expected);
        const std::optional<Dictionary> read = Extensions::XMLFileToDict(fixture("prefs", xml));
        QVERIFY(read.has_value());
        QCOMPARE(*read, expected);
    }

    void refusesWhatIsNoDictionary_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("other root") << QByteArray(R"(<settings><entry key="a" value="1"/></settings>)");
        QTest::newRow("not XML") << QByteArray("key=value\n");
        QTest::newRow("truncated") << QByteArray(R"(<dictionary><entry key="a" value="1")");
        QTest::newRow("empty file") << QByteArray();
        // Far deeper, the document parser took minutes.
        QTest::newRow("nested past the depth limit") << HostileSettings::nested(17);
        QTest::newRow("a byte past the size cap") << HostileSettings::ofSize(64 * 1024 + 1);
    }

    void refusesWhatIsNoDictionary()
    {
        QFETCH(QByteArray, content);
        QVERIFY(!Extensions::XMLFileToDict(fixture("bad", content)).has_value());
    }

    void refusesMissingAndNilFiles()
    {
        QVERIFY(!Extensions::XMLFileToDict(FolderItem::fromQString(m_dir.filePath("absent"))));
        // A default FolderItem refuses in the same way as a path with no file behind it.
        QVERIFY(!Extensions::XMLFileToDict(FolderItem()));
    }

    void laysOutTheDocument()
    {
        const Dictionary dictionary { { "cameraselection", "Canon EOS 5D" }, { "n", 5 } };
        // Attributes stand apart by carriage returns; a self-closing element
        // lowers the indentation level like a closing tag does.
        const QString expected = QStringLiteral(
            "<?xml\rversion=\"1.0\"\rencoding=\"UTF-8\"?>\n"
            "\t\n"
            "\t\n"
            "\t<dictionary>\n"
            "\t\t\n"
            "\t\t<entry\rkey=\"cameraselection\"\rvalue=\"Canon EOS 5D\"/>\n"
            "\t\n"
            "\t<entry\rkey=\"n\"\rvalue=\"5\"/>\n"
            "\n"
            "</dictionary>\n"
            "\n");
        // DictToXML is given an empty second argument here.
        QCOMPARE(Extensions::PrettyText(Extensions::DictToXML(dictionary, {})), expected);
    }

    void roundTripsThroughAFile()
    {
        // The mixed-case key, the inner blanks, the XML special characters and the non-string
        // values all test how writing and reading undo each other.
        const Dictionary dictionary { { "CameraSelection", "  Nikon  D850 " },
                                      { "quote", "say \"cheese\" & <smile>" },
                                      { "flag", true },
                                      { "ratio", 0.1 } };
        const FolderItem file = FolderItem::fromQString(m_dir.filePath("roundtrip"));
        QVERIFY(Extensions::DictToFile(dictionary, file));
        const std::optional<Dictionary> read = Extensions::XMLFileToDict(file);
        QVERIFY(read.has_value());
        QCOMPARE(read->value("cameraselection").toString(), QStringLiteral("  Nikon  D850 "));
        QCOMPARE(read->value("quote").toString(), QStringLiteral("say \"cheese\" & <smile>"));
        // A true value comes back as the text "True", not as a bool.
        QCOMPARE(read->value("flag").toString(), QStringLiteral("True"));
        // The ratio is compared after converting it back to a number, so any text form that parses
        // back to 0.1 passes.
        QCOMPARE(read->value("ratio").toString().toDouble(), 0.1);
    }

    void padTab_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << 0 << QString();
        // A negative count gives an empty string, the same as zero.
        QTest::newRow("negative") << -1 << QString();
        QTest::newRow("three") << 3 << QStringLiteral("\t\t\t");
    }

    void padTab()
    {
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(Extensions::padTab(count), expected);
    }
};

QTEST_GUILESS_MAIN(XmlDictionaryTest)
#include "tst_xmldictionary.moc"
