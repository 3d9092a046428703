/*
 * Pins the exact number sequence of the generator with fixed values, then compares it with a
 * second implementation that renews all 624 state words at once. The sequence differs from
 * standard MT19937, so std::mt19937 cannot supply expected values. The other tests cover the
 * mapping of an output to a range, including its ends and the ranges that are refused.
 */
#include "race/MersenneTwister.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace mw {
namespace {

// Starts a new generator per call, so the list begins with the first output of the seed.
std::vector<uint32_t> Raw(int32_t seed, size_t count) {
    MersenneTwister mt(seed);
    std::vector<uint32_t> out;
    for (size_t i = 0; i < count; ++i)
        out.push_back(mt.GenerateUInt32());
    return out;
}

TEST(MersenneTwisterTest, RawOutputsDifferFromReferenceTwist) {
    EXPECT_EQ(Raw(1, 5), (std::vector<uint32_t>{2488671945u, 30435847u, 3093770124u, 4005303368u,
                                                4270887955u}));
    EXPECT_EQ(Raw(5489, 3), (std::vector<uint32_t>{772166064u, 3694752794u, 427167746u}));
    // A negative seed seeds with its two's-complement pattern.
    EXPECT_EQ(Raw(-1, 3), (std::vector<uint32_t>{419326371u, 3792022478u, 3918654476u}));
}

// The generator written as whole-state passes, to check the word-by-word one against.
class WholeStateTwister {
public:
    explicit WholeStateTwister(uint32_t seed) {
        mt_[0] = seed;
        for (uint32_t i = 1; i < 624; ++i)
            mt_[i] = 1812433253u * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + i;
    }
    uint32_t Next() {
        // mti_ starts at 624, so the first call renews the state before a word is read.
        if (mti_ >= 624) {
            // The pass works in place and must run upwards. From k = 227 the index k + 397 wraps
            // round to words this pass has already renewed, and k = 623 combines with the new word
            // 0.
            for (int k = 0; k < 624; ++k) {
                uint32_t y = (mt_[k] & 0x80000000u) | (mt_[(k + 1) % 624] & 0x7FFFFFFFu);
                // The low bit tested is that of mt_[k], where the standard algorithm tests y,
                // whose low bit comes from the next word. This is what makes the sequence differ.
                mt_[k] = mt_[(k + 397) % 624] ^ (y >> 1) ^ ((mt_[k] & 1u) ? 0x9908B0DFu : 0u);
            }
            mti_ = 0;
        }
        uint32_t y = mt_[mti_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        return y ^ (y >> 18);
    }

private:
    uint32_t mt_[624];
    int mti_ = 624;
};

TEST(MersenneTwisterTest, MatchesWholeStatePassesOverSeveralRegenerations) {
    for (int32_t seed : {1, 0, -1, 5489, 123456, 2147483647}) {
        MersenneTwister mt(seed);
        WholeStateTwister reference(static_cast<uint32_t>(seed));
        // 1877 outputs cross three block boundaries, so four passes are compared, the last for
        // five outputs.
        for (int i = 0; i < 624 * 3 + 5; ++i)
            ASSERT_EQ(mt.GenerateUInt32(), reference.Next()) << "seed " << seed << " output " << i;
    }
}

TEST(MersenneTwisterTest, RangeSequenceForSeed12345) {
    MersenneTwister mt(12345);
    std::vector<uint32_t> got;
    for (int i = 0; i < 8; ++i)
        got.push_back(mt.MT_rand(0, 12));
    // Both 0 and 12 occur, so the upper bound is part of the range.
    EXPECT_EQ(got, (std::vector<uint32_t>{0, 1, 8, 11, 2, 12, 2, 2}));
}

TEST(MersenneTwisterTest, RangeMappingAtTheExtremes) {
    struct Case {
        uint32_t raw, min, max, expected;
    };
    // Output 0 lands on min, and 2147483648, halfway through the 32-bit span, falls in the upper
    // half of 0..1.
    const Case cases[] = {
        {4294967295u, 0, 99, 100},  // the top output lands one past the end
        {4294967295u, 0, 1, 2},
        {4294967295u, 10000, 1000000, 1000001},
        {4294967295u, 0, 12, 12},  // ...but not for every range
        {0u, 0, 99, 0},
        {0u, 50, 250, 50},
        {2147483648u, 0, 1, 1},
        {4294967295u, 0, 0xFFFFFFFFu, 0},  // full range: divisor is infinite
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MersenneTwister::MapToRange(c.raw, c.min, c.max), c.expected)
            << c.raw << " in " << c.min << ".." << c.max;
    }
}

TEST(MersenneTwisterTest, EmptyOrReversedRangeFailsWithoutDrawing) {
    MersenneTwister mt(1);
    EXPECT_THROW(mt.MT_rand(5, 5), std::out_of_range);
    EXPECT_THROW(mt.MT_rand(6, 5), std::out_of_range);
    EXPECT_THROW(mt.MT_rand(0, 0), std::out_of_range);
    EXPECT_EQ(mt.GenerateUInt32(), 2488671945u);  // still the first output
    // The full range consumes one output.
    EXPECT_EQ(mt.MT_rand(0, 0xFFFFFFFFu), 0u);
    // The full-range call used up the second output, 30435847, so this is the third one for seed
    // 1.
    EXPECT_EQ(mt.GenerateUInt32(), 3093770124u);
}

}  // namespace
}  // namespace mw
