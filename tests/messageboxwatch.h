// Answers every message box that comes up while it lives with its default
// button, as a user pressing Return would, and keeps the texts shown, in
// order. Boxes run their own event loop, so the watch looks for them on a
// short timer.
#pragma once

#include <QStringList>
#include <QTimer>

class MessageBoxWatch
{
public:
    MessageBoxWatch();
    MessageBoxWatch(const MessageBoxWatch &) = delete;
    MessageBoxWatch &operator=(const MessageBoxWatch &) = delete;

    const QStringList &texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};
