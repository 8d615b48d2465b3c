/*
 * Collects rename events for one folder through an inotify descriptor, which the constructor opens
 * non-blocking and sets to watch only moves out of and into that folder. renames() drains every
 * queued event and pairs each move-out with the move-in that carries the same cookie. An unmatched
 * half is reported with "?" on the missing side. A failed setup leaves the descriptor at -1:
 * isValid() then answers false, and renames() answers an empty list because the first read fails.
 */
#include "renamewatch.h"

#include <map>

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>

RenameWatch::RenameWatch(const QString &folder)
    : m_watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_watch >= 0
        && ::inotify_add_watch(m_watch, QFile::encodeName(folder).constData(), IN_MOVED_FROM | IN_MOVED_TO) < 0) {
        ::close(m_watch);
        m_watch = -1;
    }
}

RenameWatch::~RenameWatch()
{
    if (m_watch >= 0)
        ::close(m_watch);
}

QStringList RenameWatch::renames() const
{
    QStringList renames;
    std::map<uint32_t, QString> leaving; // by the cookie that pairs the two halves
    alignas(inotify_event) char buffer[4096];
    // The descriptor is non-blocking, so an empty queue ends the loop with a failed read instead
    // of waiting for more events.
    for (ssize_t length; (length = ::read(m_watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            const QString name = QFile::decodeName(event->len ? event->name : "");
            if (event->mask & IN_MOVED_FROM)
                leaving[event->cookie] = name;
            else if (const auto from = leaving.extract(event->cookie))
                renames << from.mapped() + QStringLiteral(" -> ") + name;
            else
                renames << QStringLiteral("? -> ") + name;
            // Each record is the fixed header followed by `len` bytes of padded name, so this
            // steps to the start of the next record in the same buffer.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    // Move-outs still waiting here had no matching move-in before the queue ran dry, so the name
    // left the folder.
    for (const auto &[cookie, name] : leaving)
        renames << name + QStringLiteral(" -> ?");
    return renames;
}
