/*
 * Refuses to compile without a version macro, then returns it.
 */
#include "core/BuildVersion.h"

#ifndef MARROWIND_VERSION
#error "MARROWIND_VERSION is set by the build"
#endif

namespace mw {

std::string_view BuildVersion() {
    return MARROWIND_VERSION;
}

}  // namespace mw
