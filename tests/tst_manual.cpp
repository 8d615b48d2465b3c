// The user manual that the build lays out into the bundle: a complete PDF
// whose page tree holds every page it draws.
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestManual : public QObject
{
    Q_OBJECT

private slots:
    void inBundle();
};

void TestManual::inBundle()
{
    QFile pdf(QStringLiteral(VELMORA_MANUAL_PDF));
    QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
    const QByteArray data = pdf.readAll();
    QVERIFY(data.startsWith("%PDF-"));
    QVERIFY(data.trimmed().endsWith("%%EOF"));

    const QString text = QString::fromLatin1(data);
    const qsizetype pages = text.count(QRegularExpression(QStringLiteral("/Type /Page(?!s)\\b")));
    const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("/Type /Pages\\s[^>]*/Count (\\d+)")).match(text);
    QVERIFY(count.hasMatch());
    QCOMPARE(count.captured(1).toLongLong(), pages);
    QVERIFY2(pages >= 2, "the manual's sections do not fit on one page");
}

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
