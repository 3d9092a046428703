/*
 * Checks the list shuffles and the fade-in helper of MyExtensions. The seeded shuffle takes its
 * generator as a parameter, so a scripted one can fix each draw and record the ranges asked for,
 * while the real generator shows that equal seeds give equal orders. The fade is driven by calling
 * Update on a local TweenManager, so no real time passes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/MyExtensions.h"
#include "engine/tween/TweenManager.h"
#include "race/MersenneTwister.h"

namespace mw {
namespace {

// Answers MT_rand from a script and records the ranges asked for.
struct ScriptedGenerator {
    // Answers are handed out in order, so a script needs at least as many as the shuffle makes
    // draws.
    std::vector<int> answers;
    std::vector<std::pair<int, int>> asked;
    int MT_rand(int min, int max) {
        asked.emplace_back(min, max);
        // The request was stored just above, so its index is also the index of the answer. The
        // range is not applied to the answer, which lets a script return values outside it.
        return answers[asked.size() - 1];
    }
};

TEST(UtilsShuffle, SeededShuffleDrawsInTheServersOrder) {
    struct Case {
        std::vector<int> list;
        std::vector<int> answers;
        std::vector<std::pair<int, int>> asked;
        std::vector<int> want;
    };
    // The last case in full: draw 1 from 0..3 swaps places 1 and 3, giving 1 4 3 2; draw 2 from
    // 0..2 swaps place 2 with itself; draw 0 from 0..1 swaps places 0 and 1, giving 4 1 3 2.
    const Case cases[] = {
        {{}, {}, {}, {}},
        {{7}, {}, {}, {7}},  // one element: nothing drawn
        {{1, 2}, {0}, {{0, 1}}, {2, 1}},
        {{1, 2}, {1}, {{0, 1}}, {1, 2}},
        // n becomes 2: k=mt(0,2)=0 swaps 0 and 2; n becomes 1: k=mt(0,1)=1 swaps 1 with itself.
        {{1, 2, 3}, {0, 1}, {{0, 2}, {0, 1}}, {3, 2, 1}},
        {{1, 2, 3, 4}, {1, 2, 0}, {{0, 3}, {0, 2}, {0, 1}}, {4, 1, 3, 2}},
    };
    for (const Case& c : cases) {
        ScriptedGenerator mt{c.answers, {}};
        std::vector<int> list = c.list;
        MyExtensions::ShuffleMT(list, mt);
        // The ranges matter as much as the result: one draw more or fewer would leave a shared
        // generator in another state for whatever draws next.
        EXPECT_EQ(mt.asked, c.asked);
        EXPECT_EQ(list, c.want);
    }
}

TEST(UtilsShuffle, SameSeedSameOrderWithTheSharedGenerator) {
    std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    // Drawing advances a generator, so each list gets its own from the same seed.
    MersenneTwister mtA(1234), mtB(1234);
    MyExtensions::ShuffleMT(a, mtA);
    MyExtensions::ShuffleMT(b, mtB);
    EXPECT_EQ(a, b);
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(UtilsShuffle, SeededShuffleIgnoresAnOutOfRangeDraw) {
    // For three elements the ranges are 0..2 and 0..1. An answer of 5 or -1 would index outside
    // the list, so that swap is skipped.
    ScriptedGenerator mt{{5, -1}, {}};
    std::vector<int> list = {1, 2, 3};
    MyExtensions::ShuffleMT(list, mt);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(UtilsShuffle, UnseededShuffleIsAPermutationAndMovesThings) {
    std::vector<int> sorted(20);
    for (int i = 0; i < 20; ++i)
        sorted[i] = i;
    bool moved = false;
    for (int round = 0; round < 5; ++round) {
        std::vector<int> list = sorted;
        MyExtensions::Shuffle(list);
        // Compared before the sort below, which puts the list back in order.
        moved = moved || list != sorted;
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, sorted);
    }
    EXPECT_TRUE(moved);  // five identity shuffles of 20 elements: odds of 1 in 20!^5
    std::vector<int> one = {9};
    MyExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(UtilsFadeIn, LinearOpacityUnderTheObjectsName) {
    TweenManager tweens;
    float opacity = -1;
    MyExtensions::FadeIn(
        tweens, 7, "Panel", [&](float v) { opacity = v; }, 2.0f);
    // A tween is found by the object's id together with its name followed by fadeIn.
    EXPECT_TRUE(tweens.IsRunning(7, "PanelfadeIn"));
    tweens.Update(0.5f);
    // Half a second of a two-second fade: 0.5 / 2 = 0.25.
    EXPECT_FLOAT_EQ(opacity, 0.25f);
    // Fading again restarts rather than stacking a second tween.
    MyExtensions::FadeIn(
        tweens, 7, "Panel", [&](float v) { opacity = v; }, 1.0f);
    EXPECT_EQ(tweens.RunningCount(), 1u);
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(opacity, 0.5f);
    // This runs past the end of the one-second fade. The value stops at 1 and the tween is
    // dropped.
    tweens.Update(1.0f);
    EXPECT_FLOAT_EQ(opacity, 1.0f);
    EXPECT_FALSE(tweens.IsRunning(7, "PanelfadeIn"));
}

}  // namespace
}  // namespace mw
