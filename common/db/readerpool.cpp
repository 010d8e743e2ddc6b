/*
 * Runs batches of read jobs on a fixed set of threads, each with its own database connection.
 * run() publishes a batch under the mutex and raises the round number; the threads then take jobs
 * from a shared index until none is left and sign off by lowering m_busy. The first failure is
 * kept for good: it ends the handing out of jobs and makes later runs throw at once. Runs must not
 * overlap, because they share one job list.
 */
#include "readerpool.h"

#include "database.h"

#include <algorithm>

namespace ruz::db {

ReaderPool::ReaderPool(const QString& path, const QString& password, int connections)
{
    m_threads.reserve(size_t(std::max(connections, 1)));
    try {
        for (int i = 0; i < std::max(connections, 1); ++i)
            m_threads.emplace_back([this, path, password] { work(path, password); });
    } catch (...) {
        // The destructor does not run when a constructor throws, and destroying a thread not yet
        // joined would end the program.
        stop();  // the threads started so far
        throw;
    }
}

ReaderPool::~ReaderPool()
{
    stop();
}

void ReaderPool::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
}

int ReaderPool::connectionsFor(int limit)
{
    const int cores = int(std::thread::hardware_concurrency());
    // The core count can be 0 when it is unknown, which the clamp raises to 1; 8 cores with a
    // limit of 4 give 4.
    return std::clamp(cores, 1, std::max(limit, 1));
}

void ReaderPool::fail(std::exception_ptr failure)
{
    std::lock_guard lock(m_mutex);
    if (!m_failure)
        m_failure = failure;
    m_next = m_jobs.size();  // the jobs left are not begun
}

void ReaderPool::run(std::vector<Job> jobs, const std::function<void()>& meanwhile)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_failure)
            std::rethrow_exception(m_failure);
        m_jobs = std::move(jobs);
        m_next = 0;
        // Counts the threads without a connection too: they take no job but still sign off.
        m_busy = int(m_threads.size());
        ++m_round;
    }
    m_wake.notify_all();
    if (meanwhile) {
        try {
            meanwhile();
        } catch (...) {
            fail(std::current_exception());
        }
    }
    std::unique_lock lock(m_mutex);
    // Waited for even after a failure, since running jobs still hold references into m_jobs.
    m_idle.wait(lock, [this] { return m_busy == 0; });
    m_jobs.clear();
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void ReaderPool::work(const QString& path, const QString& password)
{
    std::unique_ptr<Database> database;
    try {
        database = Database::open(path, password, Database::Access::Read, Database::Threads::One);
        // Reads that pass over each page once keep few of them: a page
        // cache at its size reuses its pages rather than allocating more.
        database->exec(QStringLiteral("PRAGMA cache_size = 64"));
    } catch (...) {
        fail(std::current_exception());
    }
    // A thread still opening its connection when a run starts finds the round above 0 and joins
    // late.
    size_t roundsDone = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_round > roundsDone; });
        if (m_stopping)
            return;
        roundsDone = m_round;
        while (database && m_next < m_jobs.size()) {
            Job& job = m_jobs[m_next++];
            lock.unlock();
            try {
                job(*database);
            } catch (...) {
                fail(std::current_exception());
            }
            lock.lock();
        }
        if (--m_busy == 0)
            m_idle.notify_all();
    }
}

}  // namespace ruz::db
