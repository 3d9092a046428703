#pragma once

#include <cstdint>

namespace mw::server {

// The server's notion of now, in whole seconds since 1970 (UTC). Handlers and the race programme
// read time only through this, so tests and scripted runs can move it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual int64_t Now() const = 0;
};

}  // namespace mw::server
