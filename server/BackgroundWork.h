#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "server/Logger.h"
#include "server/ServerSettings.h"
#include "server/Storage.h"

namespace mw::server {

// Work done after the reply has gone (a reset mail), on one thread of its own, in order, so the
// reply's timing tells nothing of what the work found. A full queue drops new work with a log
// line rather than grow without bound.
class BackgroundWork {
public:
    using Job = std::function<void(Storage&, const ServerSettings&)>;

    BackgroundWork(Storage& storage, const ServerSettings& settings, Logger& log,
                   size_t maxQueued = 10'000);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // False when the queue is full (the job is dropped).
    bool Post(Job job);
    // Returns once everything posted so far is done.
    void WaitIdle();

private:
    void Run();

    Storage& storage_;
    const ServerSettings& settings_;
    Logger& log_;
    const size_t maxQueued_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace mw::server
