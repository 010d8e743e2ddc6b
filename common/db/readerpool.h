#pragma once
// Connections to one file, each on a thread of its own, for reads that gain
// by running side by side: every connection reads and decrypts its own pages.

#include <QString>

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ruz::db {

class Database;

class ReaderPool {
public:
    using Job = std::function<void(Database&)>;

    // Opens the connections, each on its thread and all at once (each derives
    // the key). Failures to open are told by the first run().
    ReaderPool(const QString& path, const QString& password, int connections);
    ~ReaderPool();  // waits for the threads
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // Runs every job, each on whichever connection is free, in the order
    // given (the longest first, or one long job ends last), and meanwhile
    // the caller's own work on the calling thread; returns when all have
    // ended. Rethrows the first failure (of the caller's work, of a job or of
    // opening a connection); the jobs not begun by then are left out.
    void run(std::vector<Job> jobs, const std::function<void()>& meanwhile = {});
    int size() const { return int(m_threads.size()); }

    // As many connections as the machine's cores make worth it, at most limit.
    static int connectionsFor(int limit);

private:
    void work(const QString& path, const QString& password);
    void stop();
    void fail(std::exception_ptr failure);

    std::mutex m_mutex;
    std::condition_variable m_wake;  // jobs to run, or the end
    std::condition_variable m_idle;  // a thread finished its part of a run
    std::vector<Job> m_jobs;
    size_t m_next = 0;  // the first job not taken yet
    size_t m_round = 0;  // counts the runs, so that a thread takes part in each once
    int m_busy = 0;  // threads still working on the current run
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::vector<std::thread> m_threads;
};

}  // namespace ruz::db
