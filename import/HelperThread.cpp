/*
 * Runs tasks on one background thread: start() fills m_task and sets m_busy, loop() takes the task
 * and runs it, and wait() sleeps until m_busy clears. One mutex guards this state.
 */
#include "import/HelperThread.h"

#include <exception>
#include <system_error>

namespace qz {

HelperThread::HelperThread()
{
    try {
        m_thread = std::thread([this] { loop(); });
    } catch (const std::system_error&) {
        // No thread to spare: start() refuses every task, which the caller then runs itself.
    }
}

HelperThread::~HelperThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool HelperThread::start(std::function<void()> task)
{
    if (!m_thread.joinable())
        return false;
    {
        std::lock_guard lock(m_mutex);
        if (m_busy)
            return false;
        m_task = std::move(task);
        m_busy = true;
        m_failed = false;
        m_failure.clear();
    }
    m_changed.notify_all();
    return true;
}

bool HelperThread::wait(QString* error)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_busy; });
    if (m_failed && error)
        *error = m_failure;
    // The failure stays set until the next start(), so a repeated wait() reports it again.
    return !m_failed;
}

void HelperThread::loop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_task; });
        // A task handed over before the stop still runs, and the destructor's join waits for it.
        if (!m_task)
            return;
        std::function<void()> task = std::move(m_task);
        // A moved-from std::function has an unspecified state and might still test true.
        m_task = nullptr;
        lock.unlock();
        bool failed = false;
        QString failure;
        try {
            task();
        } catch (const std::exception& e) {
            failed = true;
            failure = QString::fromLocal8Bit(e.what());
        } catch (...) {
            failed = true;
            failure = QStringLiteral("An unknown error.");
        }
        // Destroys what the task captured before m_busy clears, so it is released when wait()
        // returns.
        task = nullptr;
        lock.lock();
        m_failed = failed;
        m_failure = failure;
        m_busy = false;
        m_changed.notify_all();
    }
}

} // namespace qz
