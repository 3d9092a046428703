/*
 * A player's sign-in session with its start and end, in seconds.
 */
#pragma once

#include <cstdint>

namespace mw::server {

struct SessionRecord {
    int64_t uid = 0;
    int64_t createdAt = 0;
    int64_t expiresAt = 0;
};

}  // namespace mw::server
