// A puppy's genetics and name: the same parents and seed always make the same puppy, in range.
#include <gtest/gtest.h>

#include "race/MersenneTwister.h"
#include "server/HoundGenetics.h"
#include "server/HoundNames.h"

namespace mw::server {
namespace {

// Fields go in by position: gender, six stats, weight, three colours. The expected puppies are
// built with it too, so both sides of a comparison have one shape.
HoundTraits Parent(int32_t gender, std::array<int32_t, 6> stats, int32_t weight,
                   std::array<int64_t, 3> colors) {
    return {gender, stats, weight, colors};
}

TEST(HoundGenetics, ParentsAndSeedMakeThePuppy) {
    const HoundTraits sire =
        Parent(1, {30, 40, 50, 60, 70, 80}, 32, {0xFF0000, 0x00FF00, 0x123456});
    // The pair is picked for its odd sums. Endurance 40 and 31 has the mean 35, halves dropped.
    // The third colours add up to 0x77 in each channel, and half of that is 0x3B. Halving the
    // colour as one number would give 0x3BBBBB instead, so the mean has to be taken channel by
    // channel.
    const HoundTraits dam = Parent(2, {20, 31, 40, 50, 61, 70}, 27, {0x0000FF, 0xFFFFFF, 0x654321});
    // Both parents sit on the ceilings, 70 for the first two stats and 100 for the rest, so a roll
    // above the mean is cut off. A low roll still shows: the 96 in the expected puppy is 100 + 0 -
    // 4.
    const HoundTraits top = Parent(1, {70, 70, 100, 100, 100, 100}, 36, {0xFFFFFF, 0, 0});
    const HoundTraits low = Parent(2, {1, 1, 1, 1, 1, 1}, 24, {0, 0xFFFFFF, 0});
    struct Row {
        const char* what;
        HoundTraits sire, dam;
        int32_t seed;
        HoundTraits puppy;
    };
    // Seed 1 by hand: gender MT_rand(1, 2) from 2488671945 is 2; strength 25 + MT_rand(0, 8)
    // (30435847 gives 0) - 4 = 21; endurance 35 + 6 - 4 = 37, focus 45 + 8 - 4 = 49, ...
    // Seed 42's third colour is the parents' mean, 0x3B3B3B.
    const Row rows[] = {
        {"first case", sire, dam, 1,
         Parent(2, {21, 37, 49, 59, 68, 77}, 31, {0x0000FF, 0xFFFFFF, 0x654321})},
        {"second case", sire, dam, 42,
         Parent(2, {28, 39, 48, 53, 63, 74}, 28, {0xFF0000, 0xFFFFFF, 0x3B3B3B})},
        {"the top clamps at 70 and 100", top, top, 7,
         Parent(2, {70, 70, 100, 100, 96, 100}, 36, {0xFFFFFF, 0, 0})},
        {"the bottom clamps at 1", low, low, 123456,
         Parent(2, {1, 5, 5, 1, 1, 5}, 25, {0, 0xFFFFFF, 0})},
        {"a negative seed", top, low, -5, Parent(1, {36, 31, 46, 51, 51, 50}, 28, {0, 0, 0})},
    };
    for (const Row& row : rows) {
        const HoundTraits got = HoundGenetics::Breed(row.sire, row.dam, row.seed);
        // The whole puppy is compared, so a draw added, dropped or moved in Breed shows up here
        // even if the result is still in range.
        EXPECT_EQ(got, row.puppy) << row.what;
    }
}

TEST(HoundGenetics, EveryPuppyIsInRangeOver10000Breedings) {
    // The fixed seed repeats one series of breedings, so the two counts at the end don't wobble
    // from run to run.
    MersenneTwister mt(2024);
    // 0 to 120 goes past both ends of what a puppy may have, so the clamps are at work and not
    // just the plain mean.
    auto stat = [&mt] { return static_cast<int32_t>(mt.MT_rand(0, 120)); };
    auto color = [&mt] { return static_cast<int64_t>(mt.MT_rand(0, 0xFFFFFE)); };
    int males = 0, means = 0;
    for (int i = 0; i < 10'000; ++i) {
        const HoundTraits sire =
            Parent(1, {stat(), stat(), stat(), stat(), stat(), stat()},
                   static_cast<int32_t>(mt.MT_rand(20, 40)), {color(), color(), color()});
        const HoundTraits dam =
            Parent(2, {stat(), stat(), stat(), stat(), stat(), stat()},
                   static_cast<int32_t>(mt.MT_rand(20, 40)), {color(), color(), color()});
        const HoundTraits p =
            HoundGenetics::Breed(sire, dam, static_cast<int32_t>(mt.MT_rand(0, 0x7FFFFFFE)));
        ASSERT_TRUE(p.gender == 1 || p.gender == 2);
        males += p.gender == 1;
        for (size_t s = 0; s < p.stats.size(); ++s) {
            const int32_t mean = (sire.stats[s] + dam.stats[s]) / 2;
            // Both bounds are clamped as the puppy is. Parents of 120 and 110 have the mean 115,
            // and on a ceiling of 70 both bounds become 70. With a mean of 2 the lower bound is 1,
            // not -2.
            ASSERT_GE(p.stats[s], std::min(std::max(1, mean - 4), HoundGenetics::Ceiling(s))) << s;
            ASSERT_LE(p.stats[s], std::min(mean + 5, HoundGenetics::Ceiling(s))) << s;
            ASSERT_GE(p.stats[s], 1);
        }
        // The parents weigh 20 to 40, wider than the puppy's range, so this needs a clamp as well.
        ASSERT_GE(p.weight, 24);
        ASSERT_LE(p.weight, 36);
        for (size_t c = 0; c < 3; ++c) {
            ASSERT_GE(p.colors[c], 0);
            ASSERT_LE(p.colors[c], 0xFFFFFF);
            const bool inherited = p.colors[c] == sire.colors[c] || p.colors[c] == dam.colors[c];
            means += inherited ? 0 : 1;
        }
    }
    // About half are males, and about one colour in ten is a mean of both parents'.
    EXPECT_NEAR(males, 5'000, 300);
    // Three colours for each of 10,000 puppies are 30,000, and a tenth of them is 3,000.
    EXPECT_NEAR(means, 3'000, 300);
}

TEST(HoundNames, PuppyNamesAndChosenNames) {
    // " Jr" takes three characters of the 20 allowed: 17 letters just fit, 18 lose the "r", and 20
    // leave no room for a suffix.
    EXPECT_EQ(HoundNames::PuppyName("Test Hound"), "Test Hound Jr");
    EXPECT_EQ(HoundNames::PuppyName("Seventeen Letters"), "Seventeen Letters Jr");
    EXPECT_EQ(HoundNames::PuppyName("Eighteen Letters!!"), "Eighteen Letters!! J");
    EXPECT_EQ(HoundNames::PuppyName("Twenty characters!!!"), "Twenty characters!!!");
    // Cut after 20 characters, not 20 bytes: "é" is two bytes.
    EXPECT_EQ(HoundNames::PuppyName("Éclair Étoile Élan"), "Éclair Étoile Élan J");
    const std::pair<const char*, bool> names[] = {
        {"Rex", true},
        {"Bo", true},
        {"B", false},
        {"Twenty characters!!!", true},
        {"Twenty-one characters", false},
        {"Ünïcödé Ünïcödé Ünïc", true},  // 20 characters, 30 bytes
        {"Rex<b>", false},
        {"Rex>", false},
        {"Re\tx", false},
        {"Re\x01x", false},
        {"Re\x7Fx", false},
        {"Re\xC2\x85x", false},  // NEL, a C1 control
        {"Re\xC2\xA0x", true},   // no-break space
    };
    for (const auto& [name, ok] : names) {
        // Check returns a value when it objects to the name, so an accepted name is one without a
        // value.
        EXPECT_EQ(!HoundNames::Check(name).has_value(), ok) << name;
    }
}

}  // namespace
}  // namespace mw::server
