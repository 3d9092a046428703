#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/art/HoundArt.h"
#include "core/art/HoundArtCache.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/text/FontLibrary.h"
#include "race_view/art/HoundSprite.h"

namespace mw {
namespace {

HoundLook Look(int n) {
    return {Color::FromRGB(0xC8A06E + 0x030405 * static_cast<uint32_t>(n)),
            Color::FromRGB(0xD9342B), Color::FromRGB(0x1E2A3A), n};
}

// Every picture of one look, as the art cache bakes it for a hound new to it.
void BM_HoundBakeLook(benchmark::State& state) {
    auto fonts = FontLibrary::Load();
    const Font* font = fonts ? &fonts->Face(true, false) : nullptr;
    for (auto _ : state) {
        for (int f = 0; f < HoundArt::kGallopFrames; ++f) {
            benchmark::DoNotOptimize(HoundArt::Draw(Look(1), HoundPose::Gallop, f, font));
        }
        benchmark::DoNotOptimize(HoundArt::Draw(Look(1), HoundPose::Stand, 0, font));
        benchmark::DoNotOptimize(HoundArt::Draw(Look(1), HoundPose::Sit, 0, font));
    }
}
BENCHMARK(BM_HoundBakeLook)->Unit(benchmark::kMillisecond);

// Taking up a new field of eight looks, as the race scene's set-up does: the standing
// pictures are baked at once, the rest later a few per frame.
void BM_HoundNewField(benchmark::State& state) {
    auto renderer = SoftwareRenderer::Create(1280, 720);
    Engine engine;
    engine.SetRenderer(renderer.get());
    HoundArtCache& cache = HoundArtCache::For(engine);
    int race = 0;
    for (auto _ : state) {
        ++race;
        for (int i = 0; i < 8; ++i) {
            HoundLook look = Look(i + 1);
            look.color2 = Color::FromRGB(0x102030 * static_cast<uint32_t>(race % 7 + 1));
            look.number = 100 * race + i + 1;
            benchmark::DoNotOptimize(cache.Get(look));
        }
    }
}
BENCHMARK(BM_HoundNewField)->Unit(benchmark::kMillisecond);

// One frame of a field of eight galloping hounds drawn headless at 1280x720.
void BM_HoundFieldFrame(benchmark::State& state) {
    auto renderer = SoftwareRenderer::Create(1280, 720);
    Engine engine;
    engine.SetRenderer(renderer.get());
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->halfHeight = 817.0f;
    cam->GetTransform().SetLocalPosition({1452.0f, 817.0f});
    GameObject* hounds[8];
    for (int i = 0; i < 8; ++i) {
        hounds[i] = engine.CreateObject("hound" + std::to_string(i));
        HoundSprite* h = HoundSprite::AddTo(*hounds[i], Look(i + 1));
        h->SetPose(HoundPose::Gallop);
        h->speed = 1.0f;
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 56.0f;  // about racing speed at 60 frames a second
        for (int i = 0; i < 8; ++i) {
            hounds[i]->GetTransform().SetLocalPosition(
                {1400.0f + static_cast<float>(i) * 20.0f + std::fmod(x, 600.0f),
                 920.0f - 88.0f * static_cast<float>(i)});
        }
        engine.Step();
        engine.Draw();
    }
}
BENCHMARK(BM_HoundFieldFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mw
