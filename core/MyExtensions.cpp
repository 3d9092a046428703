#include "core/MyExtensions.h"

namespace mw {

std::mt19937& MyExtensions::Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

}  // namespace mw
