/*
 * Draws small scenes through a recording renderer and checks the resulting vertices, colours,
 * textures and clips. The fixture connects the renderer, a camera and a canvas whose units match
 * pixels; tests add world sprites or canvas boxes, call Draw and read the record of that frame.
 * Text tests also query the layout directly and send clicks through the event system, which
 * deliver on the next Step. The particle test needs no renderer and advances its emitter by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Material.h"
#include "engine/draw/ParticleEmitter.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/input/EventSystem.h"
#include "engine/input/LinkClickHandler.h"
#include "tests/engine/draw_recording_renderer.h"

namespace mw {
namespace {

using test::RecordingRenderer;

class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetRenderer(&renderer);
        engine.CreateObject("camera")->AddComponent<Camera>()->halfHeight = 3.6f;
        canvas = engine.CreateCanvas("canvas");
        // Equal to the recording renderer's default size, so the scale is 1 and one canvas unit is
        // one pixel.
        canvas->scaler.referenceResolution = {1280, 720};
    }
    GameObject* Box(GameObject* parent, const char* name, Rect r, Color c) {
        GameObject* o = parent->CreateUIChild(name);
        // With anchors and pivot at the lower left corner, r gives the box's position in its
        // parent directly, y up.
        o->GetRect()->SetAnchors({0, 0}, {0, 0});
        o->GetRect()->SetPivot({0, 0});
        o->GetRect()->SetAnchoredPosition({r.x, r.y});
        o->GetRect()->SetSizeDelta({r.w, r.h});
        o->AddComponent<UIImage>()->color = c;
        return o;
    }
    // Each call makes its own sprite and texture, so sprites in a test share nothing unless it
    // copies one.
    SpriteRenderer* WorldSprite(Color c, int order) {
        auto* r = engine.CreateObject("s")->AddComponent<SpriteRenderer>();
        auto s = std::make_shared<Sprite>();
        s->texture = renderer.CreateTexture(100, 100, nullptr);
        s->size = {100, 100};
        r->sprite = s;
        r->color = c;
        r->SetSortingOrder(order);
        return r;
    }
    // First vertex colour of every quad drawn, in order.
    std::vector<Color> QuadColours() {
        std::vector<Color> out;
        auto v = renderer.AllVertices();
        // A quad is two triangles, so six indexed vertices. The stride is right only for frames
        // made of plain quads.
        for (size_t i = 0; i < v.size(); i += 6) {
            out.push_back(v[i].color);
        }
        return out;
    }
    // Declared before the engine so that it is destroyed after it, as the engine keeps a pointer
    // to it.
    RecordingRenderer renderer;
    Engine engine;
    Canvas* canvas = nullptr;
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// Things are created in the reverse of their drawing order, so creation order alone cannot pass.
// The canvas box has half alpha to tell it from the green world sprite.
TEST_F(Drawing, WorldBySortingOrderThenCanvasesBySortOrder) {
    Canvas* over = engine.CreateCanvas("over", 5);
    over->scaler.referenceResolution = {1280, 720};
    Box(&over->Owner(), "top", {0, 0, 10, 10}, kBlue);
    Box(&canvas->Owner(), "under", {0, 0, 10, 10}, kGreen.WithAlpha(0.5f));
    WorldSprite(kRed, 5);
    WorldSprite(kGreen, 1);
    engine.Draw();
    EXPECT_EQ(QuadColours(), (std::vector<Color>{kGreen, kRed, kGreen.WithAlpha(0.5f), kBlue}));
    // Changing a sorting order reorders the cached list.
    WorldSprite(kBlue, -1);
    engine.Draw();
    EXPECT_EQ(QuadColours().front(), kBlue);
}

TEST_F(Drawing, CanvasUnitsAreYUpAndScaledToPixels) {
    // The scale is 1280 / 2560 = 0.5, so the 200 by 100 box covers 100 by 50 pixels. Pixels count
    // y downwards, so the canvas's bottom edge is at 720 and the box's top at 720 - 50 = 670.
    canvas->scaler.referenceResolution = {2560, 1440};  // half scale
    Box(&canvas->Owner(), "corner", {0, 0, 200, 100}, kRed);
    engine.Draw();
    auto v = renderer.AllVertices();
    ASSERT_EQ(v.size(), 6u);
    float minY = 1e9f, maxY = -1e9f, maxX = -1e9f;
    for (const Vertex& p : v) {
        minY = std::min(minY, p.position.y);
        maxY = std::max(maxY, p.position.y);
        maxX = std::max(maxX, p.position.x);
    }
    EXPECT_FLOAT_EQ(minY, 670);
    EXPECT_FLOAT_EQ(maxY, 720);
    EXPECT_FLOAT_EQ(maxX, 100);
}

TEST_F(Drawing, GroupsMultiplyOpacityAndMasksClip) {
    GameObject* outer = Box(&canvas->Owner(), "outer", {0, 0, 400, 400}, kRed);
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    outer->AddComponent<RectMask>();
    // It reaches from x 100 to 700, past the mask's edge at 400, so it really needs the clip. Its
    // opacity is 0.5 * 0.5 = 0.25.
    GameObject* inner = Box(outer, "inner", {100, 100, 600, 50}, kGreen);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* hidden = Box(&canvas->Owner(), "hidden", {0, 0, 10, 10}, kBlue);
    hidden->AddComponent<CanvasGroup>()->alpha = 0.0f;
    engine.Draw();
    auto colours = QuadColours();
    // A fully transparent group is left out of the draw list altogether, so two quads remain
    // instead of three.
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_FLOAT_EQ(colours[0].a, 0.5f);
    EXPECT_FLOAT_EQ(colours[1].a, 0.25f);
    bool clipped = false;
    for (const auto& call : renderer.calls) {
        if (call.clip) {
            // The mask covers canvas y 0 to 400; in pixels its top is 720 - 400 = 320.
            EXPECT_EQ(*call.clip, (ClipRect{0, 320, 400, 400}));
            clipped = true;
        }
    }
    // Without this flag the loop would also pass when no call carried a clip.
    EXPECT_TRUE(clipped);
}

TEST_F(Drawing, MaterialTintsTheBaseAndEachLayer) {
    // White at half alpha keeps the tints readable: each quad shows its material colour unchanged,
    // with the alpha of 0.5 coming from the sprite. The base is drawn first, then the layers in
    // the order they were added.
    SpriteRenderer* r = WorldSprite(Color{1, 1, 1, 0.5f}, 0);
    auto mask = std::make_shared<Sprite>(*r->sprite);
    r->material = std::make_shared<Material>();
    r->material->SetColor(Material::kMainColor, kRed);
    r->material->SetColor("color2", kGreen);
    r->material->AddLayer(mask, "color2");
    r->material->AddLayer(mask, "color3");  // unset: white
    engine.Draw();
    EXPECT_EQ(QuadColours(),
              (std::vector<Color>{{1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {1, 1, 1, 0.5f}}));
}

TEST_F(Drawing, FilledImageShowsItsShare) {
    GameObject* bar = Box(&canvas->Owner(), "bar", {0, 0, 200, 20}, kRed);
    UIImage* img = bar->GetComponent<UIImage>();
    img->type = UIImage::Type::Filled;
    // A quarter of 200 is 50, measured from the left edge.
    img->fillAmount = 0.25f;
    engine.Draw();
    float maxX = 0;
    for (const Vertex& v : renderer.AllVertices()) {
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_FLOAT_EQ(maxX, 50);
    // An empty bar must give no geometry at all, not a quad of zero width.
    img->fillAmount = 0;
    engine.Draw();
    EXPECT_TRUE(renderer.AllVertices().empty());
}

TEST_F(Drawing, TextLinksAreHitTestableAndInlineSpritesDrawFromTheRegistry) {
    ASSERT_NE(engine.Fonts(), nullptr) << "the Lato fonts are installed with the build deps";
    Sprite icon;
    icon.texture = renderer.CreateTexture(32, 32, nullptr);
    icon.size = {32, 32};
    // This is the only sprite registered here, and the text below asks for it as number 0.
    engine.Sprites().Add("cash", icon);
    GameObject* o = canvas->Owner().CreateUIChild("text");
    o->GetRect()->Place({0, 0}, {0, 0}, {1000, 100});
    Text* t = o->AddComponent<Text>();
    t->fontSize = 40;
    t->SetText("<link=left>Left</link> middle <link=right>Right</link> <sprite=0>");
    const TextLayout* layout = t->Layout();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->Links().size(), 2u);
    // The first rectangle of each link is enough, as both links fit on one line; at() throws if a
    // link has none.
    Rect left = layout->Links()[0].rects.at(0), right = layout->Links()[1].rects.at(0);
    // Box space is y down from the top of the 100-high box at canvas y 0..100.
    EXPECT_EQ(t->LinkAt({left.Center().x, 100 - left.Center().y}), "left");
    EXPECT_EQ(t->LinkAt({right.Center().x, 100 - right.Center().y}), "right");
    // Halfway across the gap between the links, which lies in the plain text.
    EXPECT_EQ(t->LinkAt({(left.x + left.w + right.x) / 2, 100 - left.Center().y}), "");
    // A click on the right link reaches the handler with its id; one between links does not.
    std::vector<std::string> clicked;
    o->AddComponent<LinkClickHandler>()->onLink = [&](const std::string& id) {
        clicked.push_back(id);
    };
    // Clicks use screen pixels with y down, so the box's y is flipped twice. A link centred 20
    // below the top of the box is at canvas y 80 and screen y 640.
    engine.Events().Click({right.Center().x, 720 - (100 - right.Center().y)});
    engine.Events().Click({(left.x + left.w + right.x) / 2, 720 - (100 - left.Center().y)});
    // Clicks wait in a queue, so the handler is called here.
    engine.Step();
    EXPECT_EQ(clicked, (std::vector<std::string>{"right"}));
    engine.Draw();
    bool iconDrawn = std::any_of(renderer.calls.begin(), renderer.calls.end(),
                                 [&](const auto& c) { return c.texture == icon.texture.get(); });
    EXPECT_TRUE(iconDrawn);
    EXPECT_GE(renderer.calls.size(), 2u);  // glyph page and icon
}

TEST_F(Drawing, TextSurvivesARendererChange) {
    GameObject* o = canvas->Owner().CreateUIChild("text");
    o->GetRect()->Place({0, 0}, {0, 0}, {400, 60});
    Text* t = o->AddComponent<Text>();
    t->SetText("Hello");
    engine.Draw();
    ASSERT_FALSE(renderer.calls.empty());
    RecordingRenderer other;
    engine.SetRenderer(&other);  // the old glyph atlas goes with the old renderer
    engine.Draw();               // a layout still holding it would read freed memory
    EXPECT_FALSE(other.calls.empty());
    // The other renderer is a local and dies at the end of this test, before the fixture's engine,
    // so the engine must let go of it first.
    engine.SetRenderer(&renderer);
}

// A text with a smallest size shrinks just enough to fit its box, and no further than that.
TEST_F(Drawing, TextShrinksToFitDownToItsSmallestSize) {
    GameObject* o = canvas->Owner().CreateUIChild("text");
    Text* t = o->AddComponent<Text>();
    t->fontSize = 40;
    // With wrapping off, the words cannot move to a second line, so width is what forces the
    // shrinking.
    t->wrap = false;
    t->overflow = TextOverflow::Truncate;
    t->minFontSize = 20;
    t->SetText("Bartholomew Quickfoot XV");
    o->GetRect()->Place({0, 0}, {0, 0}, {2000, 60});
    EXPECT_FLOAT_EQ(t->LaidOutSize(), 40.0f);  // room enough: its own size
    // The width at full size 40, from which the narrower boxes are derived.
    const float wide = t->ContentSize().x;
    struct Case {
        float width;
        bool fits;
    };
    // At 0.75 of the width the text needs a size of about 30, which is allowed. At 0.4 it would
    // need about 16, below the minimum of 20, so it stays at 20 and is cut.
    for (const Case& c : {Case{wide * 0.75f, true}, Case{wide * 0.4f, false}}) {
        o->GetRect()->Place({0, 0}, {0, 0}, {c.width, 60});
        const float size = t->LaidOutSize();
        EXPECT_EQ(t->Layout()->Truncated(), !c.fits) << c.width;
        if (c.fits) {
            EXPECT_LT(size, 40.0f);
            // The ideal is 40 * 0.75 = 30; the allowance of 2 leaves room for glyph rounding and
            // size steps, but catches a text that shrinks much too far.
            EXPECT_GT(size, 40.0f * 0.75f - 2.0f);  // the largest size that fits
            EXPECT_LE(t->ContentSize().x, c.width + 0.5f);
        } else {
            EXPECT_FLOAT_EQ(size, 20.0f);  // never below the smallest, cut there
        }
    }
    // Drawn at other pixel sizes (a window turned, a panel scaled), where glyphs round
    // otherwise: fitted anew each time, so never cut.
    o->GetRect()->Place({0, 0}, {0, 0}, {wide * 0.75f, 60});
    for (float scale : {0.25f, 0.3f, 0.5f, 1.5f}) {
        // Scaling leaves the box's own units alone, so the content is compared with the same width
        // at each scale.
        o->GetRect()->SetLocalScale({scale, scale});
        EXPECT_FALSE(t->Layout()->Truncated()) << scale;
        EXPECT_LE(t->ContentSize().x, wide * 0.75f + 0.5f) << scale;
    }
    o->GetRect()->SetLocalScale({1, 1});
    // Taller lines in the same box and the same words: fitted again, smaller.
    t->SetText("Bartholomew\nQuickfoot");
    o->GetRect()->Place({0, 0}, {0, 0}, {2000, 110});
    const float single = t->LaidOutSize();
    // A plain field with no setter, so the next LaidOutSize call has to notice the change by
    // itself.
    t->lineSpacing = 2.0f;
    EXPECT_LT(t->LaidOutSize(), single);
    EXPECT_LE(t->ContentSize().y, 110.5f);
}

TEST_F(Drawing, MissingImageIsAClearError) {
    std::string error;
    // A failed load returns -1 and names the path in the error, and nothing is left registered
    // under the name.
    EXPECT_EQ(engine.Sprites().LoadFile("x", "/nonexistent/art.png", &error), -1);
    EXPECT_NE(error.find("/nonexistent/art.png"), std::string::npos) << error;
    EXPECT_EQ(engine.Sprites().Get("x"), nullptr);
}

TEST(Particles, EmitAtTheirRateLiveTheirLifeAndStayWithinCapacity) {
    Engine engine;
    auto* em = engine.CreateObject("rain")->AddComponent<ParticleEmitter>(50, 3);
    em->rate = 60;
    em->lifetime = 0.5f;
    // One second is twice the lifetime, so births and deaths have balanced: 60 a second for 0.5
    // seconds leaves about 30 alive. The tolerance of 1 covers a particle expiring right on a
    // step.
    for (int i = 0; i < 60; ++i) {
        em->Simulate(1.0f / 60.0f);
    }
    EXPECT_NEAR(em->AliveCount(), 30, 1);
    em->intensity = 10;  // 600 a second would overflow
    for (int i = 0; i < 60; ++i) {
        em->Simulate(1.0f / 60.0f);
    }
    // Without the limit there would be 600 * 0.5 = 300 alive; the capacity of 50 holds them back.
    EXPECT_EQ(em->AliveCount(), 50);
    em->playing = false;
    // 31 steps are about 0.517 seconds, just longer than the lifetime, so even the youngest
    // particle has expired.
    for (int i = 0; i < 31; ++i) {
        em->Simulate(1.0f / 60.0f);
    }
    EXPECT_EQ(em->AliveCount(), 0);
}

}  // namespace
}  // namespace mw
