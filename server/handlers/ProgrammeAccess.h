#pragma once

#include <stdexcept>

#include "server/RaceProgramme.h"
#include "server/RequestContext.h"

namespace mw::server {

// The race programme of a script that cannot answer without it.
inline const RaceProgramme& ProgrammeOf(const RequestContext& ctx) {
    if (!ctx.programme) {
        throw std::logic_error("race programme missing");
    }
    return *ctx.programme;
}

}  // namespace mw::server
