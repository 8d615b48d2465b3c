// Keeps a test that opens a FIFO from hanging the suite: every few seconds,
// until the object goes, it opens the FIFO's writing end, which lets a reader
// blocked in its open go on (to read nothing). released() then tells the
// test that the code under test blocked.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <QByteArray>
#include <QString>

class FifoUnblocker
{
public:
    explicit FifoUnblocker(const QString &fifo);
    ~FifoUnblocker();
    FifoUnblocker(const FifoUnblocker &) = delete;
    FifoUnblocker &operator=(const FifoUnblocker &) = delete;

    bool released() const { return m_released; }

private:
    void watch();

    const QByteArray m_fifo;
    std::mutex m_lock;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::atomic<bool> m_released = false;
    std::thread m_watcher;
};
