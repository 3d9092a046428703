/*
 * Checks that race scenery is a pure function of seed and race length, by repeating the
 * generator's draws and comparing layers, positions, flips and scales with what RaceBackground
 * made. Generation draws the background, sky, object kinds and spacings and then the list of
 * positions; moving the camera takes positions off the lists and draws a flip and a scale for each
 * object placed. All of this comes from one random sequence, so one draw more, fewer or in another
 * order shifts everything after it. Distance signs, sky tint and the reuse of loaded tiles are
 * checked on the same world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SpriteRenderer.h"
#include "race/MersenneTwister.h"
#include "race_view/art/StartingBoxArt.h"
#include "tests/game/scenery_fixture.h"

namespace mw {
namespace {

// The draws of a generation as another client makes them, for comparing positions.
struct Expected {
    // Kinds are the numbers in the scenery names, and the two position lists hold world x in
    // ascending order. `near` stays empty for background 2, but `nearLoc` does not.
    int background = 0;
    int sky = 0;
    std::vector<int> far, near;
    std::vector<float> farLoc, nearLoc;
};

// The order of calls is the contract here: do not reorder, merge or drop a draw, even one whose
// value goes unused.
Expected Replay(int32_t seed, int32_t length) {
    MersenneTwister mt(seed);
    Expected e;
    const uint32_t a = mt.MT_rand(0, 100);
    // A draw of 0 to 44 gives background 0, 45 to 74 gives 1, and 75 to 100 gives 2.
    e.background = a <= 44 ? 0 : (a <= 74 ? 1 : 2);
    e.sky = static_cast<int>(mt.MT_rand(0, 100));
    for (int i = 0; i < 3; ++i) {
        // Background 1 has a single far kind and takes no draw for it, so its sequence runs three
        // draws shorter here.
        e.far.push_back(e.background == 2   ? static_cast<int>(mt.MT_rand(10, 11))
                        : e.background == 1 ? 6
                                            : static_cast<int>(mt.MT_rand(1, 2)));
    }
    // Background 2 has no near objects and takes no draws for them.
    for (int i = 0; i < 4 && e.background != 2; ++i) {
        e.near.push_back(e.background == 0 ? static_cast<int>(mt.MT_rand(3, 5))
                                           : static_cast<int>(mt.MT_rand(7, 9)));
    }
    uint32_t g = mt.MT_rand(2000, 5000);
    // The second draw replaces the first, which still has to be made because it moves the sequence
    // on.
    if (e.background == 2) {
        g = mt.MT_rand(2000, 3000);
    }
    const uint32_t h = mt.MT_rand(1500, 4000);
    // A metre is 180 units and the positions run 300 past the line: 600 metres gives 108300.
    const float end = static_cast<float>(length) * 180 + 300;
    // Each position is the previous one plus a drawn gap, so from -300 the first is at 1200 or
    // later. The loop ends after the first position at or past the end, which is kept. All far
    // positions are drawn before any near one.
    for (float x = -300; x < end;) {
        e.farLoc.push_back(x += static_cast<float>(mt.MT_rand(1500, g)));
    }
    for (float x = -300; x < end;) {
        e.nearLoc.push_back(x += static_cast<float>(mt.MT_rand(1400, h)));
    }
    return e;
}

class SceneryGeneration : public ::testing::Test {
protected:
    SceneryGeneration() : world(engine) {
        // Built before the background, which is given the renderer of the box's back part and
        // changes its sprite to match the scenery.
        barrier = StartingBoxArt::Build(engine, nullptr);
        world.background =
            std::make_unique<RaceBackground>(engine, world.camera, world.ground, world.container,
                                             barrier->Find("Back")->GetComponent<SpriteRenderer>());
    }
    RaceBackground& bg() { return *world.background; }
    // An empty slot reads as "-", so filled and empty slots can be compared in the same way.
    static std::string NameOf(const WeakRef<GameObject>& o) { return o ? o->Name() : "-"; }

    // Declared before the world, which creates its objects in it while being constructed; members
    // are destroyed in reverse, so the engine also outlasts the world.
    Engine engine;  // no renderer: art carries sizes only
    SceneryWorld world;
    GameObject* barrier = nullptr;
};

TEST_F(SceneryGeneration, EachBackgroundLoadsItsOwnLayersFromTheSeed) {
    for (int wanted = 0; wanted < 3; ++wanted) {
        const int32_t seed = SceneryWorld::SeedFor(wanted, 1000);
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Expected e = Replay(seed, 600);
        bg().GenerateScenery(seed, 600);
        // A step lets the engine finish removing the previous background's objects before the new
        // ones are looked at.
        engine.Step();

        EXPECT_EQ(bg().currentBackground, wanted);
        EXPECT_EQ(bg().SkyType(), e.sky);
        ASSERT_TRUE(bg().bg1 && bg().bg2);
        EXPECT_EQ(bg().bg1->Name(), "HD/racetrack" + std::to_string(wanted));
        EXPECT_EQ(bg().bg1->Parent(), world.ground);
        // The second tile sits one tile width to the right of the first, under the same ground
        // object.
        EXPECT_EQ(bg().bg2->GetTransform().LocalPosition().x, 4096.0f);
        EXPECT_EQ(barrier->Find("Back")->GetComponent<SpriteRenderer>()->sprite->name,
                  "HD/barrier-back" + std::to_string(wanted));
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(NameOf(bg().scenPool1[i]), "scenery" + std::to_string(e.far[i]));
        }
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(NameOf(bg().scenPool2[i]),
                      wanted == 2 ? "-" : "scenery" + std::to_string(e.near[i]));
        }
        // The view at the start has taken the positions up to its centre plus its width.
        const float c = world.ViewWidth() * 1.5f;
        // A position exactly at the limit counts as taken, so only those strictly beyond it are
        // still pending.
        auto pending = [c](const std::vector<float>& all) {
            std::vector<float> rest;
            std::copy_if(all.begin(), all.end(), std::back_inserter(rest),
                         [c](float x) { return x > c; });
            return rest;
        };
        EXPECT_EQ(std::vector<float>(bg().scen1Loc.begin(), bg().scen1Loc.end()),
                  pending(e.farLoc));
        EXPECT_EQ(std::vector<float>(bg().scen2Loc.begin(), bg().scen2Loc.end()),
                  pending(e.nearLoc));
    }
}

TEST_F(SceneryGeneration, TheSkyTintFollowsTheSkyType) {
    struct Case {
        int sky;
        Color tint;
    };
    // The values stand at both ends of each band: 0 to 14, 15 to 29, 30 to 44, and from 45 up no
    // tint at all.
    const Case cases[] = {{0, {0.02f, 0, 0.4f, 0.5f}},
                          {14, {0.02f, 0, 0.4f, 0.5f}},
                          {15, {0.8f, 0.8f, 0.8f, 0.35f}},
                          {29, {0.8f, 0.8f, 0.8f, 0.35f}},
                          {30, {1, 0.5f, 0, 0.35f}},
                          {44, {1, 0.5f, 0, 0.35f}},
                          {45, {0, 0, 0, 0}},
                          {100, {0, 0, 0, 0}}};
    std::set<int> seen;
    // Seeds are tried until each listed sky has come up once; the bound of 20000 keeps the search
    // finite.
    for (int32_t seed = 1; seen.size() < std::size(cases) && seed < 20000; ++seed) {
        const int sky = Replay(seed, 300).sky;
        for (const Case& k : cases) {
            // The insertion succeeds only the first time a sky is seen, so each case generates
            // scenery once.
            if (k.sky == sky && seen.insert(sky).second) {
                bg().GenerateScenery(seed, 300);
                EXPECT_EQ(bg().sky->color, k.tint) << "sky " << sky;
            }
        }
    }
    // Without this, a sky that no seed produced would go untested unnoticed.
    EXPECT_EQ(seen.size(), std::size(cases));
    // The tint covers the camera's view exactly.
    const Vec2 size =
        bg().sky->sprite->WorldSize().Scale(bg().sky->Owner().GetTransform().LocalScale());
    EXPECT_FLOAT_EQ(size.x, world.ViewWidth());
    EXPECT_FLOAT_EQ(size.y, 1634.0f);
    // As a child of the camera object, the tint moves with the view.
    EXPECT_EQ(bg().sky->Owner().Parent(), &world.camera->Owner());
}

TEST_F(SceneryGeneration, BackgroundTwoDrawsItsFarSpacingTwiceAndPlacesNoNearObjects) {
    const int32_t seed = SceneryWorld::SeedFor(2);
    const Expected e = Replay(seed, 1000);
    bg().GenerateScenery(seed, 1000);
    // Comparing the last position is enough to tell the spacing, since it is the sum of all the
    // gaps.
    EXPECT_EQ(std::vector<float>(bg().scen1Loc.begin(), bg().scen1Loc.end()).back(),
              e.farLoc.back());  // spaced with the second draw
    // Driving the camera to the line consumes every position; the near ones place nothing.
    for (float x = 0; x < 1000 * 180.0f; x += 1500) {
        world.PlaceCamera(x);
    }
    EXPECT_TRUE(bg().scen1Loc.empty());
    for (const auto& slot : bg().scenPool1) {
        // The slots are used in turn, so after the drive they hold the last far objects, near the
        // line.
        EXPECT_GT(slot->GetTransform().LocalPosition().x, 1000 * 180.0f - 5000);
    }
    EXPECT_TRUE(bg().scen2Loc.empty());
    for (const auto& slot : bg().scenPool2) {
        EXPECT_FALSE(slot);
    }
}

TEST_F(SceneryGeneration, PlacementDrawsFlipAndScaleByObjectAsTheCameraReachesIt) {
    const int32_t seed = SceneryWorld::SeedFor(0, 500);
    bg().GenerateScenery(seed, 800);
    // Replay the placement draws: everything up to the first view, then the next far object.
    MersenneTwister mt(seed);
    Expected e = Replay(seed, 800);
    // Skip the generation draws: background, sky, 3 far, 4 near, g, h, and both lists.
    mt.MT_rand(0, 100);
    mt.MT_rand(0, 100);
    // Three far and four near kinds. Only the number of calls matters when skipping, so the ranges
    // here need not match the real ones. Background 0 is chosen because each of its seven kinds
    // takes a draw.
    for (int i = 0; i < 7; ++i) {
        mt.MT_rand(1, 5);
    }
    mt.MT_rand(2000, 5000);
    mt.MT_rand(1500, 4000);
    // One draw was made for each position in either list.
    for (size_t i = 0; i < e.farLoc.size() + e.nearLoc.size(); ++i) {
        mt.MT_rand(1, 2);
    }
    const float c = world.ViewWidth() * 1.5f;
    const size_t farShown = static_cast<size_t>(
        std::count_if(e.farLoc.begin(), e.farLoc.end(), [c](float x) { return x <= c; }));
    const size_t nearShown = static_cast<size_t>(
        std::count_if(e.nearLoc.begin(), e.nearLoc.end(), [c](float x) { return x <= c; }));
    // Takes two values from the shared generator, flip first and then scale, so it must be called
    // once per object and in placement order. Objects that hang from the top use other ranges than
    // those on the ground.
    auto check = [&](GameObject& o, float x, bool hangs) {
        const bool mirrored = mt.MT_rand(0, hangs ? 100 : 75) > 50;
        const float r = hangs ? static_cast<float>(mt.MT_rand(80, 100))
                              : static_cast<float>(mt.MT_rand(65, 120));
        // A negative x scale mirrors the object; y keeps the plain size.
        EXPECT_EQ(o.GetTransform().LocalScale(), Vec2(mirrored ? -r : r, r)) << o.Name();
        EXPECT_EQ(o.GetTransform().LocalPosition().x, x);
    };
    // Each object shows its last placement; replaying the draws in order checks them all.
    for (size_t i = 0; i < farShown; ++i) {
        GameObject* o = bg().scenPool1[i % 3].Get();
        const bool mirrored = mt.MT_rand(0, 100) > 50;
        const float r = static_cast<float>(mt.MT_rand(80, 100));
        // Three slots are used in rotation, so only the last three placements can still be seen.
        // With five placed, numbers 2, 3 and 4 sit in slots 2, 0 and 1. The draws of the earlier
        // ones are still made above to stay in step.
        if (i + 3 >= farShown) {
            EXPECT_EQ(o->GetTransform().LocalScale(), Vec2(mirrored ? -r : r, r));
            EXPECT_EQ(o->GetTransform().LocalPosition(), Vec2(e.farLoc[i], 1634.0f));
        }
    }
    // Near objects drew after all the far ones in the first view, so this loop carries on with the
    // same generator.
    for (size_t i = 0; i < nearShown; ++i) {
        GameObject* o = bg().scenPool2[i % 4].Get();
        const std::string& name = o->Name();
        const bool mirrored = mt.MT_rand(0, 75) > 50;
        const float r = static_cast<float>(mt.MT_rand(65, 120));
        if (i + 4 >= nearShown) {
            // The height depends on the kind, as a share of the view's 1634: scenery3 stands at
            // about 997, scenery4 at about 1013, the rest at about 1005.
            const float height = name == "scenery3"   ? 1634 * 0.61f
                                 : name == "scenery4" ? 1634 * 0.62f
                                                      : 1634 * 0.615f;
            EXPECT_EQ(o->GetTransform().LocalScale(), Vec2(mirrored ? -r : r, r)) << name;
            EXPECT_EQ(o->GetTransform().LocalPosition(), Vec2(e.nearLoc[i], height)) << name;
        }
    }
    // Objects not reached yet wait out of sight; the next far object draws as it comes in.
    ASSERT_LT(farShown, e.farLoc.size());
    // The sum comes to one view width before the object, which puts it at the right edge of the
    // view.
    world.PlaceCamera(e.farLoc[farShown] - world.ViewWidth() * 1.5f + world.ViewWidth() / 2);
    GameObject* next = bg().scenPool1[farShown % 3].Get();
    check(*next, e.farLoc[farShown], true);
}

TEST_F(SceneryGeneration, DistanceSignsCountDownTheLastMetres) {
    struct Case {
        int32_t length;
        std::vector<float> at;
        std::vector<std::string> texts;
    };
    // A mark lies at (length - remaining) * 180. For 600 metres the 300 sign is at 300 * 180 =
    // 54000; for 480 it is at 180 * 180 = 32400. A 300 metre race would have its 300 sign on the
    // start, and gets none.
    const Case cases[] = {
        {600, {54000, 72000, 90000}, {"300", "200", "100"}},
        {300, {18000, 36000}, {"200", "100"}},
        {480, {32400, 50400, 68400}, {"300", "200", "100"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.length);
        // The previous case left the camera near its last mark, so it goes back to the start
        // before new signs are laid out.
        world.PlaceCamera(0);
        bg().GenerateScenery(77, k.length);
        ASSERT_EQ(std::vector<float>(bg().signLoc.begin(), bg().signLoc.end()), k.at);
        for (size_t i = 0; i < k.at.size(); ++i) {
            // Just before the camera reaches the mark the sign is still at the last one.
            world.PlaceCamera(k.at[i] - world.ViewWidth() * 1.5f + world.ViewWidth() / 2 - 1);
            world.PlaceCamera(k.at[i] - world.ViewWidth() * 1.5f + world.ViewWidth() / 2);
            EXPECT_EQ(bg().SignText(), k.texts[i]);
            // There is a single post, moved on to each mark as its text changes.
            EXPECT_EQ(bg().SignPost()->GetTransform().LocalPosition().x, k.at[i]);
        }
        EXPECT_TRUE(bg().signLoc.empty());
    }
}

TEST_F(SceneryGeneration, TheSameBackgroundStaysLoadedUntilDestroyed) {
    const int32_t seed = SceneryWorld::SeedFor(1);
    bg().GenerateScenery(seed, 500);
    // Kept only to compare addresses; it must not be dereferenced once the background has been
    // destroyed.
    GameObject* tile = bg().bg1.Get();
    bg().GenerateScenery(seed, 500);
    engine.Step();
    EXPECT_EQ(bg().bg1.Get(), tile);  // loaded once

    // Forgetting the background loads it again; a different one replaces the tiles.
    bg().Destroy();
    // -1 stands for no background loaded, so the next generation cannot match it and has to load.
    EXPECT_EQ(bg().currentBackground, -1);
    bg().GenerateScenery(seed, 500);
    engine.Step();
    EXPECT_NE(bg().bg1.Get(), tile);
    GameObject* reloaded = bg().bg1.Get();
    bg().GenerateScenery(SceneryWorld::SeedFor(0), 500);
    // The step comes before the children are counted, so that tiles marked for removal are really
    // gone.
    engine.Step();
    EXPECT_NE(bg().bg1.Get(), reloaded);
    EXPECT_EQ(world.ground->ChildCount(), 2u);  // the old tiles are gone
    // The pools are rebuilt each race: still 3 far and 4 near objects, plus the sign.
    EXPECT_EQ(world.container->ChildCount(), 3u + 4u + 1u);
}

}  // namespace
}  // namespace mw
