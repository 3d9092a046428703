/*
 * Runs posted jobs one at a time on a single thread. Post, WaitIdle and the worker share the queue
 * and two flags under one mutex. Destruction lets the queued jobs finish before it returns.
 */
#include "server/BackgroundWork.h"

#include <exception>
#include <utility>

namespace mw::server {

BackgroundWork::BackgroundWork(Storage& storage, const ServerSettings& settings, Logger& log,
                               size_t maxQueued)
    : storage_(storage), settings_(settings), log_(log), maxQueued_(maxQueued) {
    thread_ = std::thread([this] { Run(); });
}

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

bool BackgroundWork::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (jobs_.size() >= maxQueued_) {
            log_.Line("background work queue full: a job was dropped");
            return false;
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void BackgroundWork::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundWork::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return;  // stopping, with everything done
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set before unlocking; otherwise WaitIdle could see an empty queue while the last job
        // still runs.
        busy_ = true;
        // Jobs run unlocked, so Post need not wait for them.
        lock.unlock();
        try {
            job(storage_, settings_);
        } catch (const std::exception& e) {
            // An exception leaving the thread would end the process.
            log_.Line(std::string("background work failed: ") + e.what());
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
}

}  // namespace mw::server
