/*
 * A watcher thread, started at construction and joined at destruction, tries every five seconds to
 * open the FIFO for writing, noting any success.
 */
#include "fifounblocker.h"

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>

// m_watcher is declared last, so the thread starts only once the path, lock and flags already
// exist.
FifoUnblocker::FifoUnblocker(const QString &fifo)
    : m_fifo(QFile::encodeName(fifo))
    , m_watcher([this] { watch(); })
{
}

FifoUnblocker::~FifoUnblocker()
{
    {
        const std::lock_guard guard(m_lock);
        m_stopping = true;
    }
    m_stop.notify_all();
    m_watcher.join();
}

void FifoUnblocker::watch()
{
    std::unique_lock guard(m_lock);
    // The predicate lets the destructor's notify end the wait at once, not after five seconds.
    while (!m_stop.wait_for(guard, std::chrono::seconds(5), [this] { return m_stopping; })) {
        // Succeeds only while a reader has the FIFO open, or waits in its open.
        const int writer = ::open(m_fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            m_released = true;
            ::close(writer);
        }
    }
}
