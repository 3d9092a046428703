#include "race/LocationNamer.h"

#include <algorithm>

#include "race/MersenneTwister.h"

namespace mw {

namespace {

// The top raw output maps one past the end: that rare draw takes the last part.
template <size_t Size>
const char* Pick(const std::array<const char*, Size>& names, MersenneTwister& mt) {
    uint32_t i = mt.MT_rand(0, static_cast<uint32_t>(Size - 1));
    return names[std::min<size_t>(i, Size - 1)];
}

}  // namespace

std::string LocationNamer::generate(MersenneTwister& mt) {
    std::string first = Pick(aNames1, mt);
    std::string second = Pick(aNames2, mt);
    std::string third = Pick(aNames3, mt);
    return first + second + " " + third;
}

}  // namespace mw
