#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Object.h"

namespace rt {

/// Lays out and paints the web views' pages and decodes their pictures on a thread of its own, so that no page holds
/// up a frame. Jobs run one at a time, in the order given; what they made is handed over between frames on the main
/// thread, through poll(). The thread starts with the first job.
class PageWorker {
public:
    /// The time that the worker has spent on the jobs of one load, shared by them.
    struct Budget {
        std::atomic<std::int64_t> spentNs = 0;
        std::atomic<std::int64_t> sinceNs = 0;  ///< when the job under way began; 0 while none runs
        /// Set by the main thread when the load is given up: its jobs that have not begun are skipped.
        std::atomic<bool> dropped = false;

        double spentMs() const;
    };

    PageWorker();
    /// Ends after the job under way; the others are dropped.
    ~PageWorker();
    /// The runtime's, while there is one.
    static PageWorker* running();
    PageWorker(const PageWorker&) = delete;
    PageWorker& operator=(const PageWorker&) = delete;

    /// `work` runs on the worker, then `done` on the main thread in a later poll(), unless `owner` has gone by then.
    /// Should the budget's jobs take longer than `limitMs` in all, `overdue` runs in place of `done`, once for each
    /// job that was not done, and the job is not waited for.
    void post(Object& owner, std::shared_ptr<Budget> budget, double limitMs, std::function<void()> work,
              std::function<void()> done, std::function<void()> overdue);
    /// Lets go of something on the worker's thread, such as a page whose fonts belong to it.
    void release(std::shared_ptr<void> held);

    /// Hands over what is done. While it settles, it first waits until the jobs are done or overdue, and hands over
    /// what those hand over next too.
    void poll();
    /// Whether poll() waits out the jobs, as on a manual clock, so that a run plays the same each time.
    void setSettling(bool settling) { settling_ = settling; }
    bool busy() const;

private:
    struct Job {
        Weak<Object> owner;
        std::shared_ptr<Budget> budget;
        double limitMs = 0;
        std::function<void()> work;
        std::function<void()> done;
        std::function<void()> overdue;
        bool finished = false;
        bool abandoned = false;
    };

    void run();
    bool isOverdue(const Job& job) const;
    /// Waits until every job is finished or overdue.
    void waitOut();

    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> jobs_;  ///< in order, the finished ones too until they are handed over
    bool stopping_ = false;
    bool settling_ = false;
    std::thread thread_;
};

}  // namespace rt
