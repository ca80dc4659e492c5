/*
 * Runs the reader on a detached thread that shares its state with the queue object through a
 * shared pointer. Pushing adds a job and wakes the worker, which reads it, stores the result and
 * calls back; the owner then collects the results. One mutex guards the job list, the results and
 * both flags, and one condition variable serves the worker as well as those waiting for idleness.
 */
#include "session/PlateReadingQueue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zerlok {

struct PlateReadingQueue::Shared {
    struct Job {
        std::uint64_t photo = 0;
        std::shared_ptr<const Bytes> jpeg;
    };

    // Both functions are set before the thread starts and not changed afterwards, so the worker
    // can call the reader without the lock.
    Reader read;
    std::function<void()> finished;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Job> waiting;
    std::vector<Reading> done;
    bool busy = false;
    bool stopping = false;

    // The caller must hold the mutex. An empty list is not enough, since the job being read has
    // already left it.
    bool idle() const { return waiting.empty() && !busy; }
    void run();
};

void PlateReadingQueue::Shared::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (stopping)
            return;
        const Job job = std::move(waiting.front());
        waiting.pop_front();
        // Set before the lock is released; otherwise the queue would look idle while the last job
        // is still being read.
        busy = true;
        // Reading without the lock lets the owner push jobs and take results during a slow plug-in
        // call.
        lock.unlock();
        QString text = read(*job.jpeg);
        lock.lock();
        busy = false;
        // Stored under the same lock that clears the busy flag, so whoever sees the queue idle can
        // already take this result.
        done.push_back({job.photo, std::move(text)});
        changed.notify_all();
        // The callback must not call back into the queue: the mutex is held and is not recursive,
        // so that would deadlock.
        if (!stopping)
            finished(); // under the lock: the owner cannot be going away meanwhile
    }
}

PlateReadingQueue::PlateReadingQueue(Reader read, std::function<void()> finished)
    : shared_(std::make_shared<Shared>())
{
    shared_->read = std::move(read);
    shared_->finished = std::move(finished);
    std::thread([shared = shared_] { shared->run(); }).detach();
}

PlateReadingQueue::~PlateReadingQueue()
{
    std::unique_lock lock(shared_->mutex);
    shared_->stopping = true;
    shared_->waiting.clear();
    shared_->changed.notify_all();
    // Waiting releases the mutex, which the worker needs to clear the busy flag. If the time runs
    // out, the worker's own pointer keeps the state alive until its reading returns.
    shared_->changed.wait_for(lock, kStopWait, [this] { return !shared_->busy; });
}

void PlateReadingQueue::push(std::uint64_t photo, std::shared_ptr<const Bytes> jpeg)
{
    const std::lock_guard lock(shared_->mutex);
    shared_->waiting.push_back({photo, std::move(jpeg)});
    shared_->changed.notify_all();
}

std::vector<PlateReadingQueue::Reading> PlateReadingQueue::takeFinished()
{
    const std::lock_guard lock(shared_->mutex);
    // Swapping in an empty list hands each reading out once.
    return std::exchange(shared_->done, {});
}

bool PlateReadingQueue::waitUntilIdle(std::chrono::milliseconds limit)
{
    std::unique_lock lock(shared_->mutex);
    return shared_->changed.wait_for(lock, limit, [this] { return shared_->idle(); });
}

bool PlateReadingQueue::idle()
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->idle();
}

} // namespace zerlok
