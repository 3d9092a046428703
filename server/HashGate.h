#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

namespace mw::server {

// Bounds the password hashes running at once (each takes tens of MiB): registrations may fill
// only part of the slots and only a few may queue for them, so a flood of sign-ups neither
// exhausts memory nor keeps sign-ins waiting.
class HashGate {
public:
    enum class Use { SignIn, Registration };

    // slots: hashes at once; registrations get half of them (at least one).
    explicit HashGate(size_t slots);

    class Slot {
    public:
        explicit Slot(HashGate& gate) : gate_(&gate) {}
        Slot(Slot&& other) noexcept : gate_(other.gate_), use_(other.use_) {
            other.gate_ = nullptr;
        }
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        Slot& operator=(Slot&&) = delete;
        ~Slot();

    private:
        friend class HashGate;
        HashGate* gate_;
        Use use_ = Use::SignIn;
    };

    // A slot, or nothing when none came free within the wait (the caller asks to try again).
    std::optional<Slot> Enter(Use use, std::chrono::milliseconds wait);
    size_t Slots() const { return slots_; }
    // What the machine's memory allows: a quarter of it for hashes, at most one per processor.
    static size_t SlotsForMachine(size_t bytesPerHash);

private:
    void Leave(Use use);

    const size_t slots_;
    const size_t registrationSlots_;
    std::mutex mutex_;
    std::condition_variable freed_;
    size_t running_ = 0;
    size_t registrationsRunning_ = 0;
    size_t registrationsWaiting_ = 0;
};

}  // namespace mw::server
