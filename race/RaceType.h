#pragma once

namespace mw {

enum class RaceType {
    PVE = 0,
    PVP_2P = 1,  // two-player challenge
};

}  // namespace mw
