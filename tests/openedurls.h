// While it lives, the desktop opener is replaced: what the program would open
// (a folder, a document, a web address) is noted here instead, and answered
// as opened, or as a desktop with no program for it would answer. The answer
// comes from the event loop, as the desktop's opener program gives it.
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include "framework/desktop.h"

class OpenedUrls
{
public:
    explicit OpenedUrls(bool opens = true)
    {
        Desktop::setOpener([this, opens](const QUrl &url, const Desktop::Answer &answer) {
            m_urls.append(url);
            QTimer::singleShot(0, &m_answering, [this, opens, answer] {
                answer(opens);
                ++m_answered;
            });
        });
    }
    ~OpenedUrls() { Desktop::setOpener({}); }
    OpenedUrls(const OpenedUrls &) = delete;
    OpenedUrls &operator=(const OpenedUrls &) = delete;

    const QList<QUrl> &urls() const { return m_urls; }
    // How many answers were given: those the program took are dealt with.
    int answered() const { return m_answered; }

private:
    QList<QUrl> m_urls;
    int m_answered = 0;
    QObject m_answering;
};
