/*
 * Checks that Utilities::confirm asks its question in a message box with a fixed informative line,
 * no title and exactly two buttons, OK and a default Cancel, and returns true only when OK is
 * clicked. Each answer built by answerShown receives the shown box, copies what it shows into a
 * Seen, then presses a key or a button to close it. Run once with a shown parent window and once
 * without, the box must be window-modal and parented, or application-modal with no parent.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "core/utilities.h"
#include "modalanswers.h"

namespace {

// Matches the caption exactly and returns null when no button carries it.
QPushButton *buttonCaptioned(QMessageBox *box, const QString &caption)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == caption)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

struct Seen
{
    QString text, informativeText, title;
    int buttons = 0;
    bool hasOK = false;
    bool cancelIsDefault = false;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *parent = nullptr;
};

// Notes what the dialog shows and answers it by `press`.
ModalAnswers::Answer answerShown(Seen &seen, const QString &press)
{
    // Seen is captured by reference, so it must outlive the answer; press is copied.
    return [&seen, press](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        // cancelIsDefault holds only when a default button exists and is the one captioned Cancel.
        seen = { box->text(), box->informativeText(), box->windowTitle(), int(box->buttons().size()),
                 buttonCaptioned(box, "OK") != nullptr,
                 box->defaultButton() && box->defaultButton() == buttonCaptioned(box, "Cancel"),
                 box->windowModality(), box->parentWidget() };
        // Return and Escape are sent as keys; any other value is taken as a button caption.
        if (press == "Return")
            QTest::keyClick(box, Qt::Key_Return);
        else if (press == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            buttonCaptioned(box, press)->click();
    };
}

} // namespace

class ConfirmTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersTheButtonChosen_data()
    {
        QTest::addColumn<bool>("withParent");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("expected");
        for (const bool withParent : { true, false }) {
            const char *form = withParent ? "sheet" : "application-modal";
            QTest::addRow("%s, OK", form) << withParent << "OK" << true;
            QTest::addRow("%s, Cancel", form) << withParent << "Cancel" << false;
            // Return picks the default button, Cancel, so the answer is false.
            QTest::addRow("%s, Return takes the default", form) << withParent << "Return" << false;
            QTest::addRow("%s, Escape", form) << withParent << "Escape" << false;
        }
    }

    void answersTheButtonChosen()
    {
        QFETCH(bool, withParent);
        QFETCH(QString, press);
        QWidget window;
        // The parent is shown only when it is used, so the box has an exposed window to attach to.
        if (withParent) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        Seen seen;
        const ModalAnswers answers({ answerShown(seen, press) });
        QTEST(Utilities::confirm("Delete these?", withParent ? &window : nullptr), "expected");
        QCOMPARE(seen.text, QStringLiteral("Delete these?"));
        QCOMPARE(seen.informativeText, QStringLiteral("This action cannot be undone."));
        QCOMPARE(seen.title, QString());
        QCOMPARE(seen.buttons, 2);
        QVERIFY(seen.hasOK);
        QVERIFY(seen.cancelIsDefault);
        QCOMPARE(seen.modality, withParent ? Qt::WindowModal : Qt::ApplicationModal);
        QCOMPARE(seen.parent, withParent ? &window : nullptr);
    }
};

QTEST_MAIN(ConfirmTest)
#include "tst_confirm.moc"
