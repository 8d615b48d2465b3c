// KeyString: typed characters as typed, letters with Control as the letter,
// and the control characters of the keys that type none.
#include <QKeyEvent>
#include <QtTest>

#include "framework/keystring.h"

class TestKeyString : public QObject
{
    Q_OBJECT

private slots:
    void text_data();
    void text();
};

// Each row gives a key, its modifiers and the text the event reports as typed, with the string
// KeyString must return for that event.
void TestKeyString::text_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << "a";
    QTest::newRow("capital") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << "A";
    QTest::newRow("reserved character") << int(Qt::Key_Less) << int(Qt::ShiftModifier) << "<" << "<";
    QTest::newRow("accented") << int(Qt::Key_Eacute) << 0 << "\u00e9" << "\u00e9";
    // With Control held the letter comes back, whether the event carries a control character, as
    // here, or no text at all, as in the next row.
    QTest::newRow("control w, control character typed") << int(Qt::Key_W) << int(Qt::ControlModifier)
                                                         << "\x17" << "w";
    QTest::newRow("control w, nothing typed") << int(Qt::Key_W) << int(Qt::ControlModifier) << "" << "w";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b" << "\x08";
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "\x7f" << "\x7f";
    QTest::newRow("return") << int(Qt::Key_Return) << 0 << "\r" << "\r";
    // Keypad Enter types the same "\r" as Return yet must give a different string, so KeyString
    // cannot go by the typed text alone for this key.
    QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << "\x03";
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << "\x1b";
    // Up types nothing yet gets a character of its own; Shift alone, the last row, gives the empty
    // string.
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << "" << "\x1e";
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << "" << "";
}

void TestKeyString::text()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    // The event carries the row's typed text, so KeyString sees exactly what a real key press
    // would report.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), typed);
    QCOMPARE(KeyString(event), expected);
}

QTEST_MAIN(TestKeyString)
#include "tst_keystring.moc"
