#pragma once

#include <string>

#include "server/LoadedHound.h"
#include "server/RequestContext.h"

namespace mw::server {

// The checks a hound passes before it races, in a programme race or a private one.
class RaceEligibility {
public:
    // Refuses (true), with a message, a hound that is retired, not yet aged 1, away from the
    // kennels or has 10 energy or less.
    static bool RefuseHound(RequestContext& ctx, const LoadedHound& hound);
    // "Grade 3", or "Maiden" for grade 6.
    static std::string GradeName(int32_t grade);
};

}  // namespace mw::server
