#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace qz {

// One thread beside the calling one, started when the object is made and stopped and joined
// when it goes, that runs the tasks handed to it one at a time while the caller goes on. A
// task that throws fails: its text comes back to the caller that waits for it. One thread
// hands the tasks over and waits for them.
class HelperThread {
public:
    HelperThread();
    ~HelperThread();
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    // Hands `task` over to run on the thread. False, the task not taken, when the system gave
    // no thread (the caller runs the task itself) or the last task was not waited for.
    bool start(std::function<void()> task);
    // Waits for the task handed over last (returns at once when there is none). False with
    // the text of what the task threw when it failed.
    bool wait(QString* error);

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_changed; // a task was handed over, one ended, or the thread is to stop
    std::function<void()> m_task;      // handed over and not yet taken by the thread
    bool m_busy = false;               // a task is handed over and has not ended
    bool m_stopping = false;
    bool m_failed = false; // the last task threw
    QString m_failure;
    std::thread m_thread; // started last, once everything it reads is there
};

} // namespace qz
