#pragma once

#include <cstdint>
#include <functional>

namespace mw {

// The device's clock in whole seconds since 1970, and the client's view of the server's clock:
// the device's clock plus the offset learned from the last reply. One clock for the process,
// so that the game and its toolkit count down against the same time.
class WallClock {
public:
    // The system clock's UTC seconds since 1970.
    static int64_t SystemSeconds();

    // The device's clock: the system clock, or what a test set in its place.
    static int64_t DeviceSeconds();
    // The server's clock as the client knows it: DeviceSeconds() + Offset().
    static int64_t ServerSeconds();
    static int64_t Offset();
    static void SetOffset(int64_t offset);
    // Tests move the device clock; an empty function restores the system clock. Also resets
    // the offset, so each test starts unsynchronised.
    static void SetDeviceClock(std::function<int64_t()> secondsSince1970);
};

}  // namespace mw
