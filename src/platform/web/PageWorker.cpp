/*
 * Runs jobs one after another on a background thread and gives their results back on the thread
 * that calls poll(). A job stays in jobs_ from post() until it is handed over, and lock_ guards
 * the queue and the jobs' flags. The callbacks run outside the lock. Budgets are atomic, so the
 * time of a job under way can be read while it runs.
 */
#include "platform/web/PageWorker.h"

#include <chrono>
#include <vector>

#include "platform/Runtime.h"

namespace rt {
namespace {

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The worker made last. The destructor clears it just when it still points to that worker, so a
// newer one stays registered.
PageWorker* current = nullptr;

}  // namespace

PageWorker::PageWorker() {
    current = this;
}

PageWorker* PageWorker::running() {
    return current;
}

double PageWorker::Budget::spentMs() const {
    // Read once into a local: the worker may reset it to 0 between the test and the subtraction,
    // which would then add the clock's whole value. With 3 ms spent and a job begun 2 ms ago, the
    // result is 5.
    const std::int64_t since = sinceNs;
    return static_cast<double>(spentNs + (since ? nowNs() - since : 0)) / 1e6;
}

PageWorker::~PageWorker() {
    if (current == this) current = nullptr;
    {
        const std::lock_guard hold(lock_);
        // Set under the lock so that run() cannot miss it between testing its condition and going
        // to sleep, which would leave join() waiting forever.
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PageWorker::post(Object& owner, std::shared_ptr<Budget> budget, double limitMs, std::function<void()> work,
                      std::function<void()> done, std::function<void()> overdue) {
    auto job = std::make_shared<Job>(
        Job{&owner, std::move(budget), limitMs, std::move(work), std::move(done), std::move(overdue)});
    {
        const std::lock_guard hold(lock_);
        jobs_.push_back(std::move(job));
        // Started under the lock, so it happens once; the new thread waits at the lock until this
        // block ends.
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void PageWorker::release(std::shared_ptr<void> held) {
    if (!held) return;
    auto job = std::make_shared<Job>();
    // The job does nothing but hold the object. run() destroys the closure after calling it, which
    // frees the object there if this was the last reference.
    job->work = [held = std::move(held)] {};
    {
        const std::lock_guard hold(lock_);
        if (!thread_.joinable()) return;  // nothing was ever made there
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void PageWorker::run() {
    std::unique_lock hold(lock_);
    while (true) {
        changed_.wait(hold, [this] {
            return stopping_ || std::ranges::any_of(jobs_, [](const auto& job) { return !job->finished; });
        });
        if (stopping_) return;
        const std::shared_ptr<Job> job = *std::ranges::find_if(jobs_, [](const auto& job) { return !job->finished; });
        // Moved out even when the job is skipped, so that its captures are destroyed on this
        // thread too.
        std::function<void()> work = std::move(job->work);
        Budget* budget = job->budget.get();
        const bool skipped = job->abandoned || (budget && (budget->dropped || budget->spentMs() > job->limitMs));
        // Unlocked while the job runs, so that post() and poll() are not held up by a slow page.
        hold.unlock();
        if (!skipped && work) {
            if (budget) budget->sinceNs = nowNs();
            try {
                work();
            } catch (...) {
                // A job reports its own failures; nothing may end the worker's thread.
            }
            if (budget) {
                budget->spentNs += nowNs() - budget->sinceNs;
                budget->sinceNs = 0;
            }
        }
        // Whatever the work held, such as a page, is let go here, on the thread that made it.
        work = nullptr;
        hold.lock();
        job->finished = true;
        // poll() has already handed over an abandoned job and left it queued, so it is removed
        // here.
        if (job->abandoned) std::erase(jobs_, job);
        changed_.notify_all();
    }
}

// The caller holds lock_. A job that has not begun can be overdue as well: if two jobs share a
// limit of 2000 ms and the first has run for 2001, both are.
bool PageWorker::isOverdue(const Job& job) const {
    return !job.finished && !job.abandoned && job.budget && job.budget->spentMs() > job.limitMs;
}

void PageWorker::waitOut() {
    std::unique_lock hold(lock_);
    while (true) {
        const bool waiting = std::ranges::any_of(
            jobs_, [this](const auto& job) { return !job->finished && !job->abandoned && !isOverdue(*job); });
        if (!waiting) return;
        // Wakes to see whether the job under way has run out of time.
        changed_.wait_for(hold, std::chrono::milliseconds(5));
    }
}

void PageWorker::poll() {
    // The limit on rounds stops callbacks that keep posting new jobs from holding the main thread
    // here forever.
    for (int rounds = 0; rounds < 100; ++rounds) {
        if (settling_) waitOut();
        std::vector<std::shared_ptr<Job>> handed;
        {
            const std::lock_guard hold(lock_);
            for (auto job = jobs_.begin(); job != jobs_.end();) {
                if ((*job)->finished) {
                    handed.push_back(std::move(*job));
                    job = jobs_.erase(job);
                } else if (isOverdue(**job)) {
                    // The worker skips it, or lets it go once it ends, should it be under way.
                    (*job)->abandoned = true;
                    handed.push_back(*job);
                    ++job;
                } else {
                    ++job;
                }
            }
        }
        if (handed.empty()) return;
        for (const auto& job : handed) {
            // The owner is a weak reference, empty once the object has gone; jobs from release()
            // have none.
            if (!job->owner) continue;
            auto& call = job->abandoned ? job->overdue : job->done;
            if (call) runtime().guarded(call);
        }
        if (!settling_ || !busy()) return;
    }
}

bool PageWorker::busy() const {
    const std::lock_guard hold(lock_);
    // Finished jobs count until poll() takes them, so callbacks still to run keep this true.
    return std::ranges::any_of(jobs_, [](const auto& job) { return !job->abandoned; });
}

}  // namespace rt
