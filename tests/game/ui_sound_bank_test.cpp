/*
 * Checks the interface sounds from two sides: the clips themselves, and how starting one affects
 * another. The first test looks up each effect by name and compares lengths and samples. The
 * second plays clips through a NullAudioSystem, reading Sources() for what is sounding now and
 * Plays() for the latest request, then moves time forward with Update.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/services/NullAudioSystem.h"
#include "ui/SoundBank.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {
namespace {

TEST(SoundBankTest, EveryEffectHasItsOwnClip) {
    SoundBank bank;
    using P = SoundEffectPlayer;
    const std::string_view effects[] = {P::kBigTap,
                                        P::kTap,
                                        P::kClose,
                                        P::kClank,
                                        P::kCrafting,
                                        P::kCraftingSuccess,
                                        P::kCraftingEpicSuccess,
                                        P::kAchievementSuccess,
                                        P::kAchievementFail,
                                        P::kTrainingFail,
                                        P::kTrainingSuccess,
                                        P::kTrainingMiss,
                                        P::kSuccessDing,
                                        P::kScienceOpen,
                                        P::kScienceMatch,
                                        P::kScienceWrong,
                                        P::kScienceWin,
                                        P::kTick,
                                        P::kDigSuccess,
                                        P::kCaveIn,
                                        P::kShortCaveIn,
                                        P::kMiningDig,
                                        P::kFriendDing};
    // Whole sample vectors are compared, so two names sharing one sound collapse into a single
    // entry and the final size falls below the 23 names listed.
    std::set<std::vector<int16_t>> distinct;
    for (std::string_view name : effects) {
        const AudioClip* clip = bank.Clip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Seconds(), 0.005) << name;
        EXPECT_LT(clip->Seconds(), 2.0) << name;
        distinct.insert(clip->samples);
    }
    EXPECT_EQ(distinct.size(), std::size(effects));
}

TEST(SoundBankTest, SourceClipCutsTheLastOneAndStopsWhenPlayedOut) {
    SoundBank bank;
    NullAudioSystem audio;
    bank.Play(audio, "tap", false);
    ASSERT_EQ(audio.Sources().size(), 1u);
    bank.Play(audio, "close", false);  // the tap stops
    ASSERT_EQ(audio.Sources().size(), 1u);
    EXPECT_EQ(audio.Sources().begin()->second.clip, "close");
    // A one-shot adds nothing to Sources(): the count stays at one for the close clip, and the
    // tick shows only as the last entry in Plays().
    bank.Play(audio, "tick", true);  // over it
    EXPECT_EQ(audio.Sources().size(), 1u);
    EXPECT_EQ(audio.Plays().back().clip, "tick");
    EXPECT_FALSE(audio.Plays().back().loop);
    bank.Play(audio, "successDing", true, 1.05946f);  // one semitone up
    EXPECT_FLOAT_EQ(audio.Plays().back().pitch, 1.05946f);
    // Time is in seconds. Going 0.01 past the length of "close", the last clip started on the
    // source, is enough to empty Sources().
    bank.Update(audio, bank.Clip("close")->Seconds() + 0.01);
    EXPECT_TRUE(audio.Sources().empty());
}

}  // namespace
}  // namespace mw
