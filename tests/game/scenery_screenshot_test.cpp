/*
 * Draws race scenery off screen, saves the frames as pictures and probes a few pixels for the
 * colour expected there. The fixture builds a renderer, engine and world for each test; a test
 * generates scenery, places the camera, shoots, and then looks up the returned pixels by world
 * position. The colour checks are loose ranges, so they tell what kind of surface stands at a
 * spot, not that the picture matches exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/draw/SpriteRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "race_view/art/FinishLineArt.h"
#include "race_view/art/HoundSprite.h"
#include "race_view/art/RainEffect.h"
#include "race_view/art/StartingBoxArt.h"
#include "tests/game/scenery_fixture.h"
#include "tests/support/ScreenFile.h"

namespace mw {
namespace {

constexpr int kW = 1280, kH = 720;

// A track section with each background and its scenery, drawn headless at 1280x720.
class SceneryScreens : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        renderer_ = SoftwareRenderer::Create(kW, kH, &error);
        ASSERT_NE(renderer_, nullptr) << error;
        engine_ = std::make_unique<Engine>();
        engine_->SetRenderer(renderer_.get());
        world_ = std::make_unique<SceneryWorld>(*engine_);
        barrier_ = StartingBoxArt::Build(*engine_, nullptr);
        finish_ = FinishLineArt::Build(*engine_, nullptr);
        // Comes after the boxes are built, because the background takes the sprite renderer of
        // their Back child.
        world_->background = std::make_unique<RaceBackground>(
            *engine_, world_->camera, world_->ground, world_->container,
            barrier_->Find("Back")->GetComponent<SpriteRenderer>());
    }

    // Length is in metres at 180 world units each, so 480 puts the finish at x = 86400. The last
    // check confirms that the seed picked the background asked for; its failure ends this helper
    // but not the calling test.
    void Generate(int background, int32_t length) {
        world_->background->GenerateScenery(SceneryWorld::SeedFor(background), length);
        finish_->GetTransform().SetLocalPosition({static_cast<float>(length) * 180.0f, 0});
        ASSERT_EQ(world_->background->currentBackground, background);
    }

    std::vector<uint8_t> Shoot(const std::string& name) {
        for (int i = 0; i < 3; ++i) {
            engine_->Step();
        }
        return mw::testing::SaveScreen(*engine_, *renderer_, name);
    }
    // The screen pixel showing a world point of the current view.
    Color At(const std::vector<uint8_t>& px, float worldX, float worldY) const {
        Vec2 s = world_->camera->WorldToScreen({worldX, worldY}, kW, kH);
        // Four bytes per pixel, row by row: screen point (200, 100) starts at byte (100 * 1280 +
        // 200) * 4 = 512800. The index is not range checked, so the point must lie in view, and
        // the camera must still stand where it stood for the shot.
        const size_t i = (static_cast<size_t>(s.y) * kW + static_cast<size_t>(s.x)) * 4;
        return Color(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f);
    }

    // Members are destroyed in reverse order: the world goes before the engine it was built on,
    // and the engine before the renderer it was given as a raw pointer.
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SceneryWorld> world_;
    GameObject* barrier_ = nullptr;
    GameObject* finish_ = nullptr;
};

bool Greenish(Color c) {
    return c.g > c.r && c.g > c.b;
}
bool Sandy(Color c) {
    return c.r > c.g && c.g > c.b && c.r > 0.6f;
}

TEST_F(SceneryScreens, EachBackgroundMidRaceWithItsSceneryAndTheDistanceSign) {
    const std::string names[] = {"scenery_parkland", "scenery_turf", "scenery_highland"};
    for (int bg = 0; bg < 3; ++bg) {
        SCOPED_TRACE(names[bg]);
        Generate(bg, 600);
        // The 300 m sign stands at 54000: show it a third of the way into the view.
        const float left = 54000.0f - world_->ViewWidth() / 3;
        world_->PlaceCamera(left);
        EXPECT_EQ(world_->background->SignText(), "300");
        const auto px = Shoot(names[bg]);
        const Color surface = At(px, left + 200, 500);
        EXPECT_TRUE(bg == 1 ? Greenish(surface) : Sandy(surface))
            << surface.r << " " << surface.g << " " << surface.b;
        EXPECT_TRUE(Greenish(At(px, left + 200, 1100)));  // the field behind the far rail
        const Color sign = At(px, 54000.0f, TrackGeometry::kSignBase + 320);
        // The channels add up to 3.0 at most, so this asks for an average above 0.8.
        EXPECT_GT(sign.r + sign.g + sign.b, 2.4f);  // the white board
    }
}

TEST_F(SceneryScreens, StartWithTheBoxesAndFinishInTheRain) {
    Generate(0, 480);
    world_->PlaceCamera(0);
    // The field standing in the boxes, each hound between its own gate and the next box's.
    for (int box = 1; box <= 8; ++box) {
        GameObject* dog = engine_->CreateObject("Dog" + std::to_string(box));
        dog->GetTransform().SetLocalPosition(StartingBoxArt::BoxPosition(box));
        // Orders run 1, 4, 7 up to 22, leaving two free values between neighbouring hounds.
        HoundSprite::AddTo(*dog)->Renderer()->SetSortingOrder(1 + 3 * (box - 1));
    }
    const auto start = Shoot("scenery_start");
    // Box 1's roof beam behind the field, and box 8's pink number board in front.
    const Vec2 box1 = StartingBoxArt::BoxPosition(1);
    const Color beam = At(start, box1.x - 100, box1.y + 175);
    EXPECT_LT(beam.r, 0.4f);
    const Vec2 box8 = StartingBoxArt::BoxPosition(8);
    const Color board = At(start, box8.x + 125 + 62 - 20, box8.y - 24 + 58 + 18);
    EXPECT_GT(board.r, 0.8f);
    EXPECT_LT(board.g, 0.5f);

    auto* rain = engine_->CreateObject("Rain")->AddComponent<RainEffect>();
    rain->SetIntensity(0.4f);
    Generate(2, 480);
    const float line = 480.0f * 180.0f;
    // Half a view left of the line, so the finish at 86400 falls in the middle of the picture.
    world_->PlaceCamera(line - world_->ViewWidth() / 2);
    const auto finish = Shoot("scenery_finish_rain");
    const Color disc = At(finish, line, 1370 + 70);
    EXPECT_GT(disc.r, 0.7f);  // the red judge's disc
    EXPECT_LT(disc.g, 0.5f);
}

}  // namespace
}  // namespace mw
