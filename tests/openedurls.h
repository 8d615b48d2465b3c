// While it lives, the desktop opener is replaced: what the program would open
// (a folder, a document, a web address) is noted here instead, and answered
// as opened, or as a desktop with no program for it would answer.
#pragma once

#include <QList>
#include <QUrl>

#include "framework/desktop.h"

class OpenedUrls
{
public:
    explicit OpenedUrls(bool opens = true)
    {
        Desktop::setOpener([this, opens](const QUrl &url) {
            m_urls.append(url);
            return opens;
        });
    }
    ~OpenedUrls() { Desktop::setOpener({}); }
    OpenedUrls(const OpenedUrls &) = delete;
    OpenedUrls &operator=(const OpenedUrls &) = delete;

    const QList<QUrl> &urls() const { return m_urls; }

private:
    QList<QUrl> m_urls;
};
