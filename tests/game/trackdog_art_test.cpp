/*
 * Checks the drawn hounds from single pixels up to a whole screen. HoundArt draws a look in a pose
 * into a pixel canvas, HoundArtCache keeps those pictures per engine and bakes missing ones as the
 * engine steps, and HoundSprite picks the picture to show from its pose and from the ground it has
 * covered. The tests follow that order, and the last one renders a full scene and reads one pixel
 * back. The cache tests set a renderer on the engine before asking for its cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "core/art/HoundArt.h"
#include "core/art/HoundArtCache.h"
#include "core/art/HoundRig.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Material.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/FontLibrary.h"
#include "race/RunnerData.h"
#include "race_view/TrackDog.h"
#include "race_view/art/HoundSprite.h"
#include "tests/game/trackdog_fixture.h"
#include "tests/support/ScreenFile.h"

namespace mw {
namespace {

// Picture pixels per canvas unit: points from CanvasPoint are multiplied by it before they index a
// picture.
constexpr float kScale = HoundArt::kScale;

// The picture's pixel at a point of the pose's rig.
Color Pixel(const PixelCanvas& c, HoundPose pose, int frame, Vec2 rigPoint) {
    // The pose and frame must be the ones the picture was drawn with, or the point lands on
    // another part of the hound. The casts below truncate to the pixel that contains the point.
    const Vec2 p = HoundArt::CanvasPoint(pose, frame, rigPoint) * kScale;
    return c.At(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Which of red, green and blue clearly leads in the colour (-1: none).
int Dominant(Color c) {
    // A ratio is used so that shading does not matter: (0.8, 0.1, 0.1) gives 0, and so does the
    // same red at half brightness, while white gives -1 because no channel is twice another. Two
    // channels can't both pass, so the order of the loop has no effect.
    const float v[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        if (v[i] > 0.3f && v[i] > 2.0f * v[(i + 1) % 3] && v[i] > 2.0f * v[(i + 2) % 3]) {
            return i;
        }
    }
    return -1;
}

// Counts nearly opaque pixels whose three channels each lie within the tolerance of the wanted
// colour. Half-transparent edge pixels are skipped, as their colour is less certain.
int CountNear(const PixelCanvas& c, Color want, float tolerance) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Color p = c.At(x, y);
            if (p.a > 0.9f && std::fabs(p.r - want.r) < tolerance &&
                std::fabs(p.g - want.g) < tolerance && std::fabs(p.b - want.b) < tolerance) {
                ++n;
            }
        }
    }
    return n;
}

class HoundArtTest : public ::testing::Test {
protected:
    // The library is loaded on the first call and kept for the rest of the program, so the
    // returned pointer stays valid across tests. It is null when loading fails, which a caller has
    // to check.
    static const Font* NumberFont() {
        static std::unique_ptr<FontLibrary> fonts = FontLibrary::Load();
        return fonts ? &fonts->Face(true, false) : nullptr;
    }
    // Coat, blanket and collar each lead in a different channel, so the index from Dominant tells
    // which part a sampled pixel belongs to.
    const HoundLook rgb{Color(0.8f, 0.1f, 0.1f), Color(0.1f, 0.85f, 0.1f), Color(0.1f, 0.1f, 0.9f),
                        5};
};

TEST_F(HoundArtTest, CoatBlanketAndCollarCarryTheirOwnColoursAndTheNumberTheInverse) {
    ASSERT_NE(NumberFont(), nullptr);
    for (HoundPose pose : {HoundPose::Stand, HoundPose::Gallop, HoundPose::Sit}) {
        const PixelCanvas art = HoundArt::Draw(rgb, pose, 3, NumberFont());
        // The rig is built for the same pose and frame as the picture, so body and neck points
        // given in rest coordinates follow the hound into each pose.
        const HoundRig rig = HoundRig::For(pose, 3);
        EXPECT_EQ(Dominant(Pixel(art, pose, 3, rig.Body({46, 47}))), 0)
            << "coat, pose " << int(pose);
        EXPECT_EQ(Dominant(Pixel(art, pose, 3, rig.Body({77, 36}))), 1)
            << "blanket, pose " << int(pose);
        // Both ends go through Neck before the point 0.7 of the way from a to b is taken, so the
        // sample moves with the neck.
        const Vec2 a = rig.Neck({120, 38}), b = rig.Neck({136, 23});
        EXPECT_EQ(Dominant(Pixel(art, pose, 3, a + (b - a) * 0.7f)), 2)
            << "collar, pose " << int(pose);
        // The number stands out in the blanket colour's inverse.
        const Color inverse = Utils::PickInverseColor(rgb.color2);
        EXPECT_GT(CountNear(art, inverse, 0.08f), 150) << "pose " << int(pose);
    }
    // The same look with number 0 must have no pixel at all in the inverse colour, which shows
    // that the pixels counted above came from the digits.
    HoundLook plain = rgb;
    plain.number = 0;
    EXPECT_EQ(CountNear(HoundArt::Draw(plain, HoundPose::Stand, 0, NumberFont()),
                        Utils::PickInverseColor(rgb.color2), 0.08f),
              0);
}

TEST_F(HoundArtTest, GallopFramesAllDifferAndFitTheirPicture) {
    std::vector<PixelCanvas> frames;
    for (int f = 0; f < HoundArt::kGallopFrames; ++f) {
        frames.push_back(HoundArt::Draw(rgb, HoundPose::Gallop, f, nullptr));
    }
    // Stand and Sit follow the gallop frames, so in a failure message index kGallopFrames means
    // Stand and the one after it Sit.
    frames.push_back(HoundArt::Draw(rgb, HoundPose::Stand, 0, nullptr));
    frames.push_back(HoundArt::Draw(rgb, HoundPose::Sit, 0, nullptr));
    for (size_t i = 0; i < frames.size(); ++i) {
        for (size_t j = i + 1; j < frames.size(); ++j) {
            EXPECT_NE(frames[i].Pixels(), frames[j].Pixels()) << i << " and " << j;
        }
    }
    // Nothing is cut off at the picture's edges in any pose: the tail and the reaching head
    // and legs stay inside.
    for (size_t i = 0; i < frames.size(); ++i) {
        const PixelCanvas& c = frames[i];
        // Holds the highest alpha met on the left and right columns and then on row 0; the last
        // row is not part of the check. The limit of 0.05 leaves room for a faint smoothed fringe.
        float edge = 0.0f;
        for (int y = 0; y < c.Height(); ++y) {
            edge = std::max({edge, c.At(0, y).a, c.At(c.Width() - 1, y).a});
        }
        for (int x = 0; x < c.Width(); ++x) {
            edge = std::max(edge, c.At(x, 0).a);
        }
        EXPECT_LT(edge, 0.05f) << "picture " << i;
    }
}

TEST(HoundArtCacheTest, KeepsEachRecentLookOnce) {
    Engine engine;
    NullRenderer renderer;
    engine.SetRenderer(&renderer);
    HoundArtCache& cache = HoundArtCache::For(engine);
    // The cache belongs to the engine: asking again with the same engine gives the same object.
    EXPECT_EQ(&HoundArtCache::For(engine), &cache);

    HoundLook look;
    look.number = 1;
    auto first = cache.Get(look);
    EXPECT_EQ(cache.Get(look), first);
    // Looks goes up when a look has to be built and not when it is found, whereas Count below is
    // how many are held now.
    EXPECT_EQ(cache.Looks(), 1);
    EXPECT_TRUE(first->Complete());  // nothing to draw: every picture at once
    EXPECT_EQ(first->stand->pivot, HoundArt::Pivot());
    EXPECT_NE(first->Slot(HoundPose::Gallop, 0), first->Slot(HoundPose::Gallop, 1));
    // Frame numbers wrap round: 12 is one full turn and lands on frame 0 again.
    EXPECT_EQ(first->Slot(HoundPose::Gallop, 12), first->Slot(HoundPose::Gallop, 0));

    // This adds kCapacity looks to the one already held, one more than fits, so exactly one has to
    // go.
    for (int n = 2; n <= static_cast<int>(HoundArtCache::kCapacity) + 1; ++n) {
        look.number = n;
        cache.Get(look);
    }
    EXPECT_EQ(cache.Count(), HoundArtCache::kCapacity);
    look.number = HoundArtCache::kCapacity + 1;  // still there
    cache.Get(look);
    const int looks = cache.Looks();
    look.number = 1;  // the oldest went
    EXPECT_NE(cache.Get(look), first);
    EXPECT_EQ(cache.Looks(), looks + 1);
}

TEST(HoundArtCacheTest, BakesTheStandingPictureAtOnceAndTheRestOverTheNextFrames) {
    auto renderer = SoftwareRenderer::Create(64, 64);
    ASSERT_NE(renderer, nullptr);
    Engine engine;
    engine.SetRenderer(renderer.get());
    HoundArtCache& cache = HoundArtCache::For(engine);
    // Get bakes the standing picture within the call and leaves the other slots empty, so a hound
    // can be shown before its gallop frames exist.
    auto frames = cache.Get({});
    ASSERT_TRUE(frames->stand);
    EXPECT_TRUE(frames->stand->texture);
    EXPECT_FALSE(frames->Slot(HoundPose::Gallop, 5));
    EXPECT_EQ(cache.Pictures(), 1);
    // Asked for before its turn: baked there and then, and only once.
    auto five = cache.Picture(*frames, HoundPose::Gallop, 5);
    ASSERT_TRUE(five);
    EXPECT_EQ(cache.Picture(*frames, HoundPose::Gallop, 5), five);
    EXPECT_EQ(cache.Pictures(), 2);
    // The limit of 30 steps makes stalled background baking fail the check below instead of
    // looping for ever.
    for (int i = 0; i < 30 && !frames->Complete(); ++i) {
        engine.Step();
    }
    EXPECT_TRUE(frames->Complete());
    // The gallop frames plus Stand and Sit. Baking frame 5 a second time in the background would
    // make this one higher.
    EXPECT_EQ(cache.Pictures(), HoundArt::kGallopFrames + 2);
}

// A portrait shows one pose: its look bakes that picture alone, and a race taking up the same
// look later gets the rest in the background.
TEST(HoundArtCacheTest, APortraitBakesOnlyItsPose) {
    auto renderer = SoftwareRenderer::Create(64, 64);
    ASSERT_NE(renderer, nullptr);
    Engine engine;
    engine.SetRenderer(renderer.get());
    HoundArtCache& cache = HoundArtCache::For(engine);
    auto sit = cache.Still({}, HoundPose::Sit);
    ASSERT_TRUE(sit && sit->texture);
    EXPECT_EQ(cache.Still({}, HoundPose::Sit), sit);
    // Runs the full 30 steps with no early exit, to give any background baking the chance to show
    // up in the count.
    for (int i = 0; i < 30; ++i) {
        engine.Step();
    }
    EXPECT_EQ(cache.Pictures(), 1);
    auto frames = cache.Get({});
    // The set takes over the picture already baked for the portrait, which is why the final count
    // is no higher than for a look that started from nothing.
    EXPECT_EQ(frames->sit, sit);
    for (int i = 0; i < 30 && !frames->Complete(); ++i) {
        engine.Step();
    }
    EXPECT_TRUE(frames->Complete());
    EXPECT_EQ(cache.Pictures(), HoundArt::kGallopFrames + 2);
}

using HoundMotionTest = test::TrackDogFixture;

TEST_F(HoundMotionTest, GallopTurnsOverWithTheGroundCovered) {
    GameObject* o = engine->CreateObject("hound");
    HoundSprite* hound = HoundSprite::AddTo(*o);
    hound->SetPose(HoundPose::Gallop);
    hound->SetCycle(0.0f);
    hound->speed = 1.0f;
    // A step before the move settles the starting position, so the quarter stride below is the
    // whole distance measured.
    Step();
    o->GetTransform().SetLocalPosition({HoundSprite::kStrideUnits * 0.25f, 0.0f});
    Step();
    // A quarter of a stride is a quarter of the cycle, and 0.25 of 12 frames is frame 3.
    EXPECT_NEAR(hound->Cycle(), 0.25f, 1e-4f);
    EXPECT_EQ(hound->Frame(), 3);
    EXPECT_EQ(hound->Renderer()->sprite,
              HoundArtCache::For(*engine).Get({})->Slot(HoundPose::Gallop, 3));
    hound->speed = 0.0f;  // held
    o->GetTransform().SetLocalPosition({HoundSprite::kStrideUnits, 0.0f});
    Step();
    EXPECT_NEAR(hound->Cycle(), 0.25f, 1e-4f);
}

TEST_F(HoundMotionTest, HoundWaitsStandingInItsColoursThenGallops) {
    auto entry = Entry(0.3f, 10.0f, 4);
    entry->runnerData->color1 = {0.2f, 0.3f, 0.4f, 1.0f};
    entry->runnerData->color2 = {0.9f, 0.1f, 0.1f, 1.0f};
    entry->runnerData->color3 = {0.1f, 0.9f, 0.1f, 1.0f};
    // The colours are set on the entry before this call because Setup, run inside Dog, hands them
    // to the material and the sprite.
    TrackDog* dog = Dog(6, entry, 300);
    const auto& material = dog->spriteRenderer->material;
    ASSERT_TRUE(material);
    EXPECT_EQ(material->GetColor("_Color1"), Color(0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material->GetColor("_Color2"), Color(0.9f, 0.1f, 0.1f));
    EXPECT_EQ(material->GetColor("_Color3"), Color(0.1f, 0.9f, 0.1f));
    HoundSprite* hound = dog->Owner().GetComponent<HoundSprite>();
    EXPECT_EQ(hound->Look().number, 6);
    EXPECT_EQ(hound->Look().color2, Color(0.9f, 0.1f, 0.1f));
    EXPECT_EQ(hound->Pose(), HoundPose::Stand);
    EXPECT_EQ(hound->speed, 0.0f);

    dog->StartJump();
    // The entry's jump is 0.3 s: at 0.2 s the hound still waits, and by 1 s it is running.
    StepTo(0.2f);
    EXPECT_EQ(hound->Pose(), HoundPose::Stand);
    StepTo(1.0f);
    EXPECT_EQ(hound->Pose(), HoundPose::Gallop);
    EXPECT_EQ(hound->speed, 1.0f);
}

// Eight hounds in their colours: standing in the boxes, gallop frames in two rows, and the
// sitting portraits.
TEST(HoundScreenshotTest, EightHoundsInTheirPoses) {
    std::string error;
    auto renderer = SoftwareRenderer::Create(1280, 720, &error);
    ASSERT_NE(renderer, nullptr) << error;
    Engine engine;
    engine.SetRenderer(renderer.get());
    // The view is 1634 units high and about 2905 wide. With the camera at its centre, world (0, 0)
    // is the bottom left corner of the screen.
    const float height = 1634.0f, width = height * 1280.0f / 720.0f;
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->halfHeight = height * 0.5f;
    cam->GetTransform().SetLocalPosition({width * 0.5f, height * 0.5f});

    auto strip = [&](float y0, float y1, uint32_t rgb, int order) {
        GameObject* o = engine.CreateObject("strip");
        auto* r = o->AddComponent<SpriteRenderer>();
        auto s = std::make_shared<Sprite>();
        s->size = {width, y1 - y0};
        s->pixelsPerUnit = 1.0f;
        // With the pivot in the corner and one pixel per unit, the strip spans the full width from
        // y0 up to y1.
        s->pivot = {0, 0};
        r->sprite = s;
        r->color = Color::FromRGB(rgb);
        r->SetSortingOrder(order);
        o->GetTransform().SetLocalPosition({0, y0});
    };
    // Overlapping strips take rising orders, and all stay below the hounds, whose orders start at
    // 1.
    strip(0, 1000, 0xD8B27A, -5);
    strip(1000, 1634, 0x4E9A3E, -5);
    strip(1250, 1330, 0x58A847, -4);
    strip(995, 1010, 0xFFFFFF, -3);

    const HoundLook looks[8] = {
        {Color::FromRGB(0xC8A06E), Color::FromRGB(0xD9342B), Color::FromRGB(0x1E2A3A), 1},
        {Color::FromRGB(0x2B2B2E), Color::FromRGB(0x2F6FD6), Color::FromRGB(0xFFB000), 2},
        {Color::FromRGB(0xF2EEE6), Color::FromRGB(0xFFFFFF), Color::FromRGB(0xD9534F), 3},
        {Color::FromRGB(0x7A5A3A), Color::FromRGB(0x151515), Color::FromRGB(0x3FB950), 4},
        {Color::FromRGB(0x8E9AA6), Color::FromRGB(0xF28C28), Color::FromRGB(0x6E4423), 5},
        {Color::FromRGB(0xB5651D), Color::FromRGB(0x2E8B3D), Color::FromRGB(0xF5C542), 6},
        {Color::FromRGB(0x4A3B2F), Color::FromRGB(0xF2D541), Color::FromRGB(0x2F6FD6), 7},
        {Color::FromRGB(0xE0C9A0), Color::FromRGB(0xE45CA8), Color::FromRGB(0x151515), 8}};
    auto place = [&](const HoundLook& look, HoundPose pose, int frame, Vec2 at, int order) {
        GameObject* o = engine.CreateObject("hound");
        HoundSprite* h = HoundSprite::AddTo(*o, look);
        h->SetPose(pose);
        // The extra 0.01 puts the cycle just inside its frame, so rounding can't drop it to the
        // one before: frame 3 gives 0.26, and 0.26 of 12 is 3.12.
        h->SetCycle(static_cast<float>(frame) / 12.0f + 0.01f);
        h->Renderer()->SetSortingOrder(order);
        o->GetTransform().SetLocalPosition(at);
        return h;
    };
    for (int i = 0; i < 8; ++i) {
        const float fi = static_cast<float>(i);
        // Box 1 stands at (368, 920) and box 8 at (193, 304). The order rises with the box, so
        // hounds lower on the screen cover those behind them.
        place(looks[i], HoundPose::Stand, 0, {368.0f - 25.0f * fi, 920.0f - 88.0f * fi}, 1 + 3 * i);
        place(looks[i], HoundPose::Sit, 0, {870.0f + 270.0f * fi, 60.0f}, 30);
    }
    for (int f = 0; f < 12; ++f) {
        // Whole-number division pairs the frames into columns: frame 7 goes to column 3 of the
        // lower row, at x = 900 + 990 + 150 = 2040.
        const float col = static_cast<float>(f / 2);
        const bool top = f % 2 == 0;
        place(looks[top ? 0 : 1], HoundPose::Gallop, f,
              {900.0f + 330.0f * col + (top ? 0.0f : 150.0f), top ? 1340.0f : 1030.0f}, 40);
    }
    // Called before the capture so that the picture does not depend on how far background baking
    // has got.
    HoundArtCache::For(engine).Finish();
    for (int i = 0; i < 3; ++i) {
        engine.Step();
    }
    const std::vector<uint8_t> px = mw::testing::SaveScreen(engine, *renderer, "trackdog_hounds");
    ASSERT_FALSE(px.empty());

    // Box 1's blanket shows up in its colour on the sand.
    const Camera& camera = *cam->GetComponent<Camera>();
    const Vec2 at = camera.WorldToScreen({368.0f, 920.0f}, 1280, 720);
    const float ppu = camera.PixelsPerUnit(1280, 720);
    const Vec2 pivot{HoundArt::kMarginLeft + HoundArt::kPivotX, HoundRig::kGround};
    // The offset from the pivot is in canvas units: kScale turns it into picture pixels,
    // kPixelsPerUnit into world units and ppu into screen pixels. No flip is needed, as y grows
    // downwards in both picture and screen.
    const Vec2 blanket = at + (HoundArt::CanvasPoint(HoundPose::Stand, 0, {77.0f, 34.0f}) - pivot) *
                                  (ppu / HoundArt::kPixelsPerUnit * kScale);
    // Four bytes a pixel, row after row from the top, 1280 pixels to a row.
    const uint8_t* p =
        &px[(static_cast<size_t>(blanket.y) * 1280 + static_cast<size_t>(blanket.x)) * 4];
    EXPECT_EQ(Dominant(Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f)), 0);
}

}  // namespace
}  // namespace mw
