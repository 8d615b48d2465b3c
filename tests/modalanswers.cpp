/*
 * Polls every few milliseconds for the visible modal widget on top. ModalAnswers records what each
 * new one shows and answers it from the event loop, with the next queued answer or, once those run
 * out, as by default. A file-wide count of live ModalAnswers lets UnexpectedModals, polling at the
 * same period, tell whether modals were announced. When none were, it closes the modal as by
 * default and fails the test once per modal.
 */
#include "modalanswers.h"

#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

constexpr int LookEvery = 5; // milliseconds
// Raised by each ModalAnswers constructor and lowered by its destructor; announced() reads it.
int liveAnswers = 0;

// The modal window on top, once it shows.
QWidget *shownModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A modal widget not yet visible is skipped, so it is recorded and answered only once it
    // shows.
    return modal && modal->isVisible() ? modal : nullptr;
}

ModalAnswers::Seen seenOn(QWidget *modal)
{
    ModalAnswers::Seen one;
    one.modality = modal->windowModality();
    one.parent = modal->parentWidget();
    // Windows other than message boxes keep their title here; a message box replaces it with its
    // text.
    one.text = modal->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        one.message = true;
        one.text = box->text();
        one.details = box->detailedText();
    } else if (auto *chooser = qobject_cast<QFileDialog *>(modal)) {
        one.accept = chooser->labelText(QFileDialog::Accept);
        if (auto *prompt = chooser->findChild<QLabel *>(QStringLiteral("prompt")))
            one.prompt = prompt->text();
        one.directory = chooser->directory().absolutePath();
    }
    return one;
}

} // namespace

ModalAnswers::ModalAnswers(QList<Answer> answers)
    : m_answers(std::move(answers))
{
    ++liveAnswers;
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswers::look);
    m_timer.start(LookEvery);
}

ModalAnswers::~ModalAnswers()
{
    --liveAnswers;
}

QStringList ModalAnswers::messages() const
{
    QStringList texts;
    for (const Seen &one : seen) {
        if (one.message)
            texts.append(one.text);
    }
    return texts;
}

void ModalAnswers::byDefault(QWidget *modal)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->defaultButton())
        box->defaultButton()->click();
    else if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

bool ModalAnswers::announced()
{
    return liveAnswers > 0;
}

void ModalAnswers::look()
{
    QWidget *modal = shownModal();
    // m_answered holds the modal last answered, so timer ticks before it closes do not answer it
    // twice; the QPointer clears itself once that widget is destroyed.
    if (!modal || modal == m_answered)
        return;
    m_answered = modal;
    seen.append(seenOn(modal));
    // Answered from the event loop, so that a window the answer brings up
    // is looked at in turn.
    const Answer answer = m_answers.isEmpty() ? Answer(&ModalAnswers::byDefault) : m_answers.takeFirst();
    // The modal is the timer's context object, so the queued answer is dropped if the modal is
    // destroyed first.
    QTimer::singleShot(0, modal, [answer, modal] { answer(modal); });
}

ModalAnswers::Answer press(const QString &caption)
{
    return [caption](QWidget *modal) {
        for (QAbstractButton *button : modal->findChildren<QAbstractButton *>()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        QFAIL(qPrintable("no button " + caption));
    };
}

ModalAnswers::Answer chooseFolder(const QString &folder)
{
    return [folder](QWidget *modal) {
        auto *chooser = qobject_cast<QFileDialog *>(modal);
        QVERIFY(chooser);
        chooser->setDirectory(folder);
        static_cast<QDialog *>(chooser)->accept();
    };
}

UnexpectedModals::UnexpectedModals()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget *modal = shownModal();
        if (!modal || ModalAnswers::announced())
            return;
        // std::exchange stores this modal and yields the previous one, so a modal still shown over
        // several ticks fails the test only once.
        const bool first = std::exchange(m_reported, modal) != modal;
        const QString what = QStringLiteral("unexpected modal %1 \"%2\"")
                                 .arg(QString::fromLatin1(modal->metaObject()->className()), seenOn(modal).text);
        ModalAnswers::byDefault(modal);
        if (first)
            QTest::qFail(qPrintable(what), __FILE__, __LINE__);
    });
    m_timer.start(LookEvery);
}
