/*
 * Hands out a limited number of slots for password hashing. Enter waits on a condition variable
 * until a slot is free or the time is up, and the Slot it returns gives its place back through
 * Leave when destroyed. One mutex guards the counters.
 */
#include "server/HashGate.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

namespace mw::server {

// Five slots leave two for registrations; a single slot serves both uses.
HashGate::HashGate(size_t slots)
    : slots_(std::max<size_t>(1, slots)), registrationSlots_(std::max<size_t>(1, slots_ / 2)) {}

HashGate::Slot::~Slot() {
    if (gate_) {
        gate_->Leave(use_);
    }
}

std::optional<HashGate::Slot> HashGate::Enter(Use use, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    const bool registration = use == Use::Registration;
    auto free = [&] {
        return running_ < slots_ && (!registration || registrationsRunning_ < registrationSlots_);
    };
    if (!free()) {
        // Registrations that queue hold a worker each: only a few may.
        if (registration && registrationsWaiting_ >= registrationSlots_) {
            return std::nullopt;
        }
        registrationsWaiting_ += registration ? 1 : 0;
        const bool got = freed_.wait_for(lock, wait, free);
        registrationsWaiting_ -= registration ? 1 : 0;
        if (!got) {
            return std::nullopt;
        }
    }
    ++running_;
    registrationsRunning_ += registration ? 1 : 0;
    Slot slot(*this);
    slot.use_ = use;
    return slot;
}

void HashGate::Leave(Use use) {
    {
        std::lock_guard lock(mutex_);
        --running_;
        registrationsRunning_ -= use == Use::Registration ? 1 : 0;
    }
    // Wakes every waiter, since a registration woken alone may still be over its own limit while a
    // sign-in could go.
    freed_.notify_all();
}

size_t HashGate::SlotsForMachine(size_t bytesPerHash) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    size_t byMemory = 1;
    if (pages > 0 && pageSize > 0 && bytesPerHash > 0) {
        // 8 GiB at 64 MiB per hash gives 32, cut to 8 at most below.
        byMemory = static_cast<size_t>(pages) * static_cast<size_t>(pageSize) / 4 / bytesPerHash;
    }
    const size_t processors = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<size_t>(std::min(byMemory, processors), 1, 8);
}

}  // namespace mw::server
