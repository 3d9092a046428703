/*
 * Derives the server's time from a replaceable device clock plus one stored offset: a device at
 * 1000 with offset 5 gives 1005.
 */
#include "base/WallClock.h"

#include <chrono>
#include <utility>

namespace mw {

namespace {

struct ClockState {
    std::function<int64_t()> deviceClock;
    int64_t offset = 0;
};

ClockState& State() {
    // Built on first use, so it is ready even for callers that run during static initialisation.
    static ClockState state;
    return state;
}

}  // namespace

int64_t WallClock::SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int64_t WallClock::DeviceSeconds() {
    const auto& clock = State().deviceClock;
    // An empty std::function tests false, which selects the system clock.
    return clock ? clock() : SystemSeconds();
}

int64_t WallClock::ServerSeconds() {
    return DeviceSeconds() + State().offset;
}

int64_t WallClock::Offset() {
    return State().offset;
}

void WallClock::SetOffset(int64_t offset) {
    State().offset = offset;
}

void WallClock::SetDeviceClock(std::function<int64_t()> secondsSince1970) {
    State().deviceClock = std::move(secondsSince1970);
    State().offset = 0;
}

}  // namespace mw
