/*
 * Watches a folder with fanotify open-permission events on a worker thread. Each open blocks in
 * the kernel until serve() has passed its path to the test's action and written an allow reply. A
 * pipe wakes the thread for shutdown, and the destructor signals it, joins it and closes the
 * descriptors.
 */
#include "opengate.h"

#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <QFile>

OpenGate::OpenGate(const QString &folder, std::function<void(const std::string &)> beforeOpen, Folders folders)
    : m_beforeOpen(std::move(beforeOpen))
    , m_watch(::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_LARGEFILE | O_CLOEXEC))
{
    // On any failed step the thread is never started, which isValid() reports; descriptors already
    // opened are closed by the destructor.
    if (m_watch < 0 || ::pipe2(m_stop, O_CLOEXEC) != 0
        || ::fanotify_mark(m_watch, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD | (folders == Folders::Held ? FAN_ONDIR : 0),
                           AT_FDCWD,
                           QFile::encodeName(folder).constData())
            != 0)
        return;
    m_thread = std::thread([this] { serve(); });
}

OpenGate::~OpenGate()
{
    if (m_thread.joinable()) {
        [[maybe_unused]] const ssize_t written = ::write(m_stop[1], "x", 1);
        m_thread.join();
    }
    // Opens still waiting go on once the watch is closed.
    for (int fd : { m_watch, m_stop[0], m_stop[1] }) {
        if (fd >= 0)
            ::close(fd);
    }
}

void OpenGate::serve()
{
    for (;;) {
        pollfd waiting[2] = { { m_watch, POLLIN, 0 }, { m_stop[0], POLLIN, 0 } };
        // Blocks until an event or the stop byte arrives; a poll error or any activity on the stop
        // pipe ends the thread.
        if (::poll(waiting, 2, -1) < 0 || waiting[1].revents)
            return;
        alignas(fanotify_event_metadata) char buffer[4096];
        ssize_t length = ::read(m_watch, buffer, sizeof buffer);
        for (auto *event = reinterpret_cast<fanotify_event_metadata *>(buffer);
             FAN_EVENT_OK(event, length); event = FAN_EVENT_NEXT(event, length)) {
            if (event->fd < 0)
                continue;
            std::error_code error;
            // The path is read from the event descriptor's link under /proc; when that fails, the
            // action gets an empty path.
            m_beforeOpen(std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(event->fd), error));
            const fanotify_response allow { event->fd, FAN_ALLOW };
            [[maybe_unused]] const ssize_t answered = ::write(m_watch, &allow, sizeof allow);
            ::close(event->fd);
        }
    }
}
