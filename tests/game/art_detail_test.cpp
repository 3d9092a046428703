#include <gtest/gtest.h>

#include <memory>

#include "core/art/ArtDetail.h"
#include "core/art/HoundArtCache.h"
#include "core/art/RaceIconArt.h"
#include "core/art/TrackGeometry.h"
#include "engine/core/Engine.h"
#include "engine/draw/Sprite.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "race_view/art/TrackArt.h"

namespace mw {
namespace {

TEST(ArtDetail, ScreenScaleStepsUpAndHasAFloor) {
    struct Case {
        int height;
        float scale;
    };
    for (const Case& c : {Case{720, 8.0f / 12}, Case{1080, 1.0f}, Case{1440, 16.0f / 12},
                          Case{1000, 1.0f}, Case{1081, 13.0f / 12}, Case{100, 0.25f}}) {
        EXPECT_FLOAT_EQ(ArtDetail::ScreenScaleForHeight(c.height), c.scale) << c.height;
    }
}

// Race art is baked at what the screen shows of it, so the race camera draws it texel for
// pixel; a larger screen gets it baked again, and art never goes above its full density.
TEST(ArtDetail, RaceArtFollowsTheScreenItIsShownOn) {
    auto renderer = SoftwareRenderer::Create(1280, 720);
    ASSERT_NE(renderer, nullptr);
    Engine engine;
    engine.SetRenderer(renderer.get());
    const float shown720 = 720.0f / TrackGeometry::kViewHeight;

    auto track = TrackArt::Segment(engine, 0);
    ASSERT_TRUE(track && track->texture);
    EXPECT_NEAR(track->pixelsPerUnit, shown720, 1e-4f);
    EXPECT_EQ(TrackArt::Segment(engine, 0), track);  // kept while the screen stays
    auto hound = HoundArtCache::For(engine).Get({})->stand;
    ASSERT_TRUE(hound && hound->texture);
    EXPECT_NEAR(hound->pixelsPerUnit, shown720, 1e-4f);
    // Interface art follows the canvas (1080 units high), not the race camera.
    EXPECT_NEAR(RaceIconArt::Wet(engine)->pixelsPerUnit, 720.0f / 1080.0f, 1e-4f);

    renderer->Resize(3840, 2160);
    auto big = TrackArt::Segment(engine, 0);
    EXPECT_NE(big, track);
    EXPECT_FLOAT_EQ(big->pixelsPerUnit, TrackArt::kDensity);  // its full density, no more
    EXPECT_GT(big->texture->Width(), track->texture->Width() * 2);
    EXPECT_TRUE(track->texture);  // holders of the old art keep it
    auto bigHound = HoundArtCache::For(engine).Get({})->stand;
    EXPECT_NEAR(bigHound->pixelsPerUnit, HoundArt::kPixelsPerUnit, 1e-4f);
}

TEST(ArtDetail, WithoutDrawingArtKeepsItsFullDensity) {
    NullRenderer renderer(1280, 720);
    Engine engine;
    engine.SetRenderer(&renderer);
    EXPECT_FLOAT_EQ(ArtDetail::ScreenScale(engine), 0.0f);
    auto track = TrackArt::Segment(engine, 1);
    EXPECT_FLOAT_EQ(track->pixelsPerUnit, TrackArt::kDensity);
    EXPECT_FALSE(track->texture);
}

}  // namespace
}  // namespace mw
