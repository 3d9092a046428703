// Text layout and sprite drawing costs: a rich paragraph laid out from scratch, and a frame of
// 300 sprites plus text drawn through SpriteBatch into the software renderer at 1280x720.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "engine/render/PixelCanvas.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace {

// About 200 visible characters with every kind of tag.
const char kParagraph[] =
    "<b>Race 42</b> at <color=#FFB000><link=track>Marrow Downs</link></color>: "
    "<i>eight hounds</i> over 480 m, going good. Favourite <link=hound7>Swift Bone</link> "
    "pays <sprite=0><b>1,250</b> for a win; place bets from <sprite name=bone>5. "
    "<size=80%>Bets close ten seconds before the start.</size>";

const mw::FontLibrary& Fonts() {
    static std::unique_ptr<mw::FontLibrary> fonts = [] {
        std::string error;
        auto f = mw::FontLibrary::Load({}, &error);
        if (!f) {
            std::cerr << error << "\n";
            std::exit(1);
        }
        return f;
    }();
    return *fonts;
}

void BM_LayoutRichParagraph(benchmark::State& state) {
    auto renderer = mw::SoftwareRenderer::Create(64, 64);
    mw::GlyphAtlas atlas(*renderer);
    mw::TextLayout layout(Fonts(), &atlas);
    mw::TextSettings settings;
    settings.width = 600;
    settings.pixelScale = 0.75f;
    for (auto _ : state) {
        layout.Invalidate();
        layout.Update(kParagraph, settings);
        benchmark::DoNotOptimize(layout.Glyphs().data());
    }
    state.counters["lines"] = static_cast<double>(layout.Lines().size());
    state.counters["glyphs"] = static_cast<double>(layout.Glyphs().size());
}
BENCHMARK(BM_LayoutRichParagraph)->Unit(benchmark::kMicrosecond);

void BM_LayoutUnchanged(benchmark::State& state) {
    mw::TextLayout layout(Fonts(), nullptr);
    mw::TextSettings settings;
    settings.width = 600;
    layout.Update(kParagraph, settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(layout.Update(kParagraph, settings));
}
BENCHMARK(BM_LayoutUnchanged);

void BM_Draw300SpritesAndText(benchmark::State& state) {
    auto renderer = mw::SoftwareRenderer::Create(1280, 720);
    // Three baked sprites of the kinds the game draws: a coin, a panel corner, a bone.
    std::vector<std::shared_ptr<mw::Texture>> textures;
    for (int k = 0; k < 3; ++k) {
        mw::PixelCanvas c(96, 96);
        if (k == 0)
            c.FillCircle({48, 48}, 44, mw::Color::FromRGB(0xF5C542));
        else if (k == 1)
            c.FillRoundedRect({4, 4, 88, 88}, 24, mw::Color::FromRGB(0x1E2A3A, 0.94f));
        else
            c.FillCapsule({20, 48}, {76, 48}, 14, mw::Color::White());
        textures.push_back(c.ToTexture(*renderer));
    }
    mw::GlyphAtlas atlas(*renderer);
    mw::TextLayout layout(Fonts(), &atlas);
    mw::TextSettings settings;
    settings.width = 600;
    layout.Update(kParagraph, settings);
    mw::SpriteBatch batch(*renderer);
    for (auto _ : state) {
        renderer->BeginFrame(mw::Color::FromRGB(0x4E9A3E));
        batch.Reset();
        // Sprites come in runs of one texture, as the sort order of a scene gives them.
        for (int i = 0; i < 300; ++i) {
            const float x = static_cast<float>((i * 97) % 1216),
                        y = static_cast<float>((i * 53) % 656);
            batch.DrawQuad(textures[static_cast<size_t>(i / 100)].get(), {x, y, 48, 48},
                           {0, 0, 1, 1}, mw::Color::White());
        }
        layout.Draw(batch, {40, 40}, 1.0f);
        batch.Flush();
        renderer->EndFrame();
    }
    state.counters["draw_calls"] = batch.DrawCalls() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Draw300SpritesAndText)->Unit(benchmark::kMillisecond);

}  // namespace
