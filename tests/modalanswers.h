// Answering modal windows from a test: message boxes, file choosers and the
// import report each run their own event loop, so a short timer looks for
// the one on top and answers it from the event loop. Every suite answers
// modal windows through this helper; while none lives, a modal window that
// comes up over the main-window fixture is unexpected and fails the test.
#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget *)>;
    struct Seen
    {
        QString text;   // a message's text, a chooser's or a window's title
        QString accept; // a chooser's accept caption
        QString prompt;
        QString directory;
        QString details; // a message's details
        bool message = false;
        Qt::WindowModality modality = Qt::NonModal;
        QWidget *parent = nullptr;
    };

    // Each modal window in turn takes the next of `answers`; once they are
    // used up, each is answered as by default().
    explicit ModalAnswers(QList<Answer> answers = {});
    ~ModalAnswers() override;
    ModalAnswers(const ModalAnswers &) = delete;
    ModalAnswers &operator=(const ModalAnswers &) = delete;

    QList<Seen> seen;
    // The texts of the message boxes seen, in order.
    QStringList messages() const;

    // As a user pressing Return would: a message box's default button; any
    // other dialog is cancelled and any other window closed.
    static void byDefault(QWidget *modal);
    // Whether some test announced modal windows by a ModalAnswers that lives.
    static bool announced();

private:
    void look();

    QList<Answer> m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_answered;
};

// Clicks the button captioned `caption`; fails the test when there is none.
ModalAnswers::Answer press(const QString &caption);
// Has a folder chooser choose `folder`.
ModalAnswers::Answer chooseFolder(const QString &folder);

// Watches for modal windows that no test announced: each is closed at once
// and fails the running test, so that it never waits for a user.
class UnexpectedModals
{
public:
    UnexpectedModals();
    UnexpectedModals(const UnexpectedModals &) = delete;
    UnexpectedModals &operator=(const UnexpectedModals &) = delete;

private:
    QTimer m_timer;
    QPointer<QWidget> m_reported;
};
