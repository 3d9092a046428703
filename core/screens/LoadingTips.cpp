/*
 * Hands out random tips from a fixed table. The constructor seeds a Mersenne Twister once and each
 * Pick advances it, so draws are independent and the same tip can come up twice in a row.
 */
#include "core/screens/LoadingTips.h"

namespace mw {

namespace {

// A nonzero seed is used as given, which makes the order of picks repeatable. Zero is therefore
// not usable as a fixed seed.
uint32_t SeedOrDevice(uint32_t seed) {
    if (seed != 0) {
        return seed;
    }
    std::random_device device;
    return device();
}

}  // namespace

// The table has static storage, so the returned reference and the views into it stay valid for the
// whole run. kCount must match the entries: too few would leave empty tips at the end that Pick
// could draw.
const std::array<std::string_view, LoadingTips::kCount>& LoadingTips::All() {
    static constexpr std::array<std::string_view, kCount> kTips = {
        "Lighter hounds (<30kg) perform better on dry tracks",
        "Heavier hounds (>30kg) perform better on wet tracks",
        "Turn off background noise by tapping settings (cogwheel)",
        "Wheel prize money goes up the more you spin!",
        "Your rank increases with your cash balance",
        "You can watch a replay of a race after it has run",
        "Help keep chat a nice and friendly place!",
        "Have you played Canterbeck yet?",
        "Hounds perform worse in the middle boxes unless they have high focus",
        "Different breeders produce hounds with different strengths/weaknesses",
        "Some hounds recover quicker from racing",
        "Hounds with high strength perform better on short tracks (<450m)",
        "Hounds with high endurance perform better on longer tracks (>450m)",
        "Win multiple races in a row to advance to the next grade",
        "Find us on Facebook...search Marrowind!",
        "The largest bets on each race will display in results at the end",
        "Help keep chat a pleasant place, be polite!",
        "Rain indicates a wet track which helps heavier hounds perform better",
        "Hounds start off as Maidens until they win a race",
        "Some hounds train more successfully than others",
        "Your hound's energy will recover over time",
        "Icons on the kennel indicate when your hound is ready to train, feed or play",
        "Hounds who stay under 50% health will retire earlier than healthy hounds",
        "Racing hounds with poor health uses more energy",
    };
    return kTips;
}

LoadingTips::LoadingTips(uint32_t seed) : random_(SeedOrDevice(seed)) {}

std::string_view LoadingTips::Pick() {
    // Both bounds are inclusive, so with 24 tips the index runs from 0 to 23.
    std::uniform_int_distribution<size_t> pick(0, kCount - 1);
    return All()[pick(random_)];
}

}  // namespace mw
