/*
 * Draws small scenes through the software, null and window renderers and compares what can be read
 * back with colours worked out by hand. Pixel data is built by Solid and vertices by Quad, then
 * drawn after BeginFrame; ReadPixels fills a packed RGBA vector that At indexes for ExpectPixel.
 * Other tests look at texture lifetime, memory counters and refused sizes. The window test skips
 * itself where no window can be opened.
 */
#include <gtest/gtest.h>

#include "engine/render/NullRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WindowRenderer.h"

namespace mw {
namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& px, int width, int x, int y) {
    // Rows follow each other without padding, four bytes a pixel: in a 64 wide image, (5, 5)
    // starts at byte (5 * 64 + 5) * 4 = 1300. The index is not checked, so x and y must lie inside
    // the image.
    const uint8_t* p = &px[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The default tolerance of 2 allows for rounding in tinting and blending. Each channel is compared
// on its own, so a failure names both the channel and the position.
void ExpectPixel(const std::vector<uint8_t>& px, int width, int x, int y, Pixel want,
                 int tolerance = 2) {
    Pixel got = At(px, width, x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.a, want.a, tolerance) << "at " << x << "," << y;
}

// Corners run from the top left by way of the top right, with y growing downwards. The texture
// coordinates go from 0 to 1, so the whole texture is stretched over the rectangle. The index list
// kQuad depends on this corner order.
std::vector<Vertex> Quad(Rect r, Color c) {
    return {{{r.x, r.y}, c, {0, 0}},
            {{r.x + r.w, r.y}, c, {1, 0}},
            {{r.x + r.w, r.y + r.h}, c, {1, 1}},
            {{r.x, r.y + r.h}, c, {0, 1}}};
}
// Two triangles that share the diagonal from corner 0 to corner 2. Tests that write their own four
// vertices must list them around the outline to use it.
const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};

std::vector<uint8_t> Solid(int w, int h, Pixel p) {
    std::vector<uint8_t> out;
    for (int i = 0; i < w * h; ++i)
        out.insert(out.end(), {static_cast<uint8_t>(p.r), static_cast<uint8_t>(p.g),
                               static_cast<uint8_t>(p.b), static_cast<uint8_t>(p.a)});
    return out;
}

TEST(SoftwareRendererTest, DrawsColouredAndTexturedTrianglesAndReadsThemBack) {
    std::string error;
    auto r = SoftwareRenderer::Create(64, 48, &error);
    ASSERT_NE(r, nullptr) << error;
    EXPECT_TRUE(r->Draws());
    const auto green = Solid(4, 4, {0, 255, 0, 255});
    auto texture = r->CreateTexture(4, 4, green.data());
    ASSERT_NE(texture, nullptr);

    r->BeginFrame(Color::FromRGB(0x000080));
    // A red triangle over the top left corner.
    std::vector<Vertex> tri = {
        {{0, 0}, Color(1, 0, 0), {}}, {{32, 0}, Color(1, 0, 0), {}}, {{0, 32}, Color(1, 0, 0), {}}};
    // The slanted edge follows x + y = 32, so (5, 5) is inside and (28, 28), with a sum of 56,
    // keeps the clear colour.
    r->DrawGeometry(nullptr, tri, std::vector<int>{0, 1, 2});
    // The green texture on the right half, then half-transparent white over the bottom row.
    r->DrawGeometry(texture.get(), Quad({32, 0, 32, 48}, Color::White()), kQuad);
    r->DrawGeometry(nullptr, Quad({0, 40, 64, 8}, Color(1, 1, 1, 0.5f)), kQuad);
    r->EndFrame();

    std::vector<uint8_t> px;
    ASSERT_TRUE(r->ReadPixels(px));
    ASSERT_EQ(px.size(), 64u * 48 * 4);
    ExpectPixel(px, 64, 5, 5, {255, 0, 0, 255});
    ExpectPixel(px, 64, 28, 28, {0, 0, 128, 255});  // outside the triangle: clear colour
    ExpectPixel(px, 64, 40, 10, {0, 255, 0, 255});
    // White at half alpha over the clear colour (0, 0, 128) gives 127.5 in red and green and 127.5
    // + 64 = 191.5 in blue. Over the green texture below, green stays 255 while red and blue rise
    // to about 128. The strip has to be drawn last for both results.
    ExpectPixel(px, 64, 10, 44, {128, 128, 192, 255}, 3);
    ExpectPixel(px, 64, 50, 44, {128, 255, 128, 255}, 3);
}

TEST(SoftwareRendererTest, ClipsTintsAndUpdatesTextures) {
    auto r = SoftwareRenderer::Create(32, 32);
    ASSERT_NE(r, nullptr);
    const auto white = Solid(2, 2, {255, 255, 255, 255});
    auto texture = r->CreateTexture(2, 2, white.data());
    r->BeginFrame(Color::Black());
    r->SetClip(ClipRect{8, 8, 8, 8});
    r->DrawGeometry(texture.get(), Quad({0, 0, 32, 32}, Color(1, 0.5f, 0)), kQuad);
    r->SetClip(ClipRect{0, 0, 0, 0});  // an empty clip draws nothing, not everything
    r->DrawGeometry(nullptr, Quad({0, 0, 32, 32}, Color::White()), kQuad);
    r->SetClip(std::nullopt);
    r->EndFrame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(r->ReadPixels(px));
    // The clip covers x and y from 8 to 15: (10, 10) is inside, (4, 4) lies before it and (20, 10)
    // beyond its right edge. The tint halves the green of the white texture, 255 to about 128.
    ExpectPixel(px, 32, 10, 10, {255, 128, 0, 255});
    ExpectPixel(px, 32, 4, 4, {0, 0, 0, 255});
    ExpectPixel(px, 32, 20, 10, {0, 0, 0, 255});

    const auto blue = Solid(2, 2, {0, 0, 255, 255});
    // No size is passed, so the buffer must match the size the texture was created with, here 2 *
    // 2 * 4 = 16 bytes.
    ASSERT_TRUE(r->UpdateTexture(*texture, blue.data()));
    r->BeginFrame(Color::Black());
    r->DrawGeometry(texture.get(), Quad({0, 0, 32, 32}, Color::White()), kQuad);
    r->EndFrame();
    ASSERT_TRUE(r->ReadPixels(px));
    // This point lies just outside the earlier 8 to 15 clip, so it also shows that nullopt lifted
    // that clip.
    ExpectPixel(px, 32, 16, 16, {0, 0, 255, 255});
}

TEST(SoftwareRendererTest, ResizeKeepsTexturesAndTexturesMayOutliveIt) {
    auto r = SoftwareRenderer::Create(16, 16);
    ASSERT_NE(r, nullptr);
    const auto red = Solid(1, 1, {255, 0, 0, 255});
    auto texture = r->CreateTexture(1, 1, red.data());
    // The texture was made at the old size and must still draw afterwards. Pixel (39, 19), the
    // last one of the new surface, is checked below to show that drawing reaches the added area.
    r->Resize(40, 20);
    EXPECT_EQ(r->Width(), 40);
    EXPECT_EQ(r->Height(), 20);
    r->BeginFrame(Color::Black());
    r->DrawGeometry(texture.get(), Quad({0, 0, 40, 20}, Color::White()), kQuad);
    r->EndFrame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(r->ReadPixels(px));
    ASSERT_EQ(px.size(), 40u * 20 * 4);
    ExpectPixel(px, 40, 39, 19, {255, 0, 0, 255});

    // Another renderer's texture is refused, not drawn from freed memory.
    auto other = SoftwareRenderer::Create(8, 8);
    other->BeginFrame(Color::Black());
    other->DrawGeometry(texture.get(), Quad({0, 0, 8, 8}, Color::White()), kQuad);
    other->EndFrame();
    ASSERT_TRUE(other->ReadPixels(px));
    ExpectPixel(px, 8, 4, 4, {0, 0, 0, 255});

    r.reset();
    // The size must still be readable once the renderer is gone, so a texture cannot ask its
    // renderer for it.
    EXPECT_EQ(texture->Width(), 1);
    texture.reset();  // after its renderer: must not touch freed SDL state (ASan checks)
}

TEST(SoftwareRendererTest, TrianglesSharingAnEdgeCoverItOnce) {
    // Colours differ per corner, so this goes through the general triangle path; the shared
    // diagonal runs through pixel centres.
    auto r = SoftwareRenderer::Create(32, 32);
    ASSERT_NE(r, nullptr);
    // The corners differ by only 0.02 and only in red, so green is the same at each corner and can
    // be checked against one value over the whole square.
    const Color c0(1, 1, 1, 0.5f), c1(0.98f, 1, 1, 0.5f);
    const std::vector<Vertex> v = {
        {{0, 0}, c0, {}}, {{32, 0}, c1, {}}, {{32, 32}, c0, {}}, {{0, 32}, c1, {}}};
    r->BeginFrame(Color::Black());
    r->DrawGeometry(nullptr, v, kQuad);
    r->EndFrame();
    std::vector<uint8_t> px;
    ASSERT_TRUE(r->ReadPixels(px));
    // One layer of half alpha over black gives about 128 in green. A pixel drawn by both triangles
    // would reach about 191 and one missed by both would stay 0, far outside the tolerance of 2.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_NEAR(At(px, 32, x, y).g, 128, 2) << x << "," << y;

    // A rotated, textured quad samples the texture and leaves the corners alone.
    const auto green = Solid(4, 4, {0, 255, 0, 255});
    auto texture = r->CreateTexture(4, 4, green.data());
    // The corners sit on the middle of each side of the surface. A point is inside while |x - 16|
    // + |y - 16| is below 16; (2, 2) gives 28 and must stay black.
    const std::vector<Vertex> diamond = {{{16, 0}, Color::White(), {0, 0}},
                                         {{32, 16}, Color::White(), {1, 0}},
                                         {{16, 32}, Color::White(), {1, 1}},
                                         {{0, 16}, Color::White(), {0, 1}}};
    r->BeginFrame(Color::Black());
    r->DrawGeometry(texture.get(), diamond, kQuad);
    // The pixels are read without a call to EndFrame, so ReadPixels must also deliver what has
    // been drawn in a frame that is still open.
    ASSERT_TRUE(r->ReadPixels(px));
    ExpectPixel(px, 32, 16, 16, {0, 255, 0, 255});
    ExpectPixel(px, 32, 2, 2, {0, 0, 0, 255});
}

TEST(SoftwareRendererTest, TexturedQuadsSharingAnEdgeMeetWithoutGapOrOverlap) {
    // Nine-slice cells end on fractional coordinates; pixel snapping must keep them joined.
    auto r = SoftwareRenderer::Create(8, 1);
    // With alpha 128 over black, a pixel drawn once ends at 128. Drawn twice it would be about
    // 192, and in a gap 0, so the exact comparison below catches both mistakes.
    const auto half = Solid(1, 1, {255, 255, 255, 128});
    auto texture = r->CreateTexture(1, 1, half.data());
    r->BeginFrame(Color::Black());
    // Pixel centres lie at 0.5, 1.5 and so on up to 7.5, all between 0.4 and 7.6, so each of the
    // eight pixels has to be covered. The edge at 2.5 falls exactly on a centre, where two
    // neighbouring quads could both claim the pixel or both leave it out.
    const float edges[] = {0.4f, 1.8f, 2.5f, 5.3f, 7.6f};
    for (int i = 0; i + 1 < 5; ++i)
        r->DrawGeometry(texture.get(),
                        Quad({edges[i], 0, edges[i + 1] - edges[i], 1}, Color::White()), kQuad);
    std::vector<uint8_t> px;
    ASSERT_TRUE(r->ReadPixels(px));
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(At(px, 8, x, 0).r, 128) << x;
}

TEST(SoftwareRendererTest, ScaledSpritesAreFilteredFromSmallerLevels) {
    // A 64x64 checkerboard of single texels drawn at 8x8 averages to grey, as a filtered
    // downscale should, instead of picking whole black or white texels.
    std::vector<uint8_t> checker;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Each drawn pixel stands for 8 by 8 texels, 32 white and 32 black, with a mean of
            // 127.5. Picking single texels would give 0 or 255, well beyond the tolerance of 8.
            const uint8_t c = (x + y) % 2 ? 255 : 0;
            checker.insert(checker.end(), {c, c, c, 255});
        }
    auto r = SoftwareRenderer::Create(8, 8);
    auto texture = r->CreateTexture(64, 64, checker.data());
    r->BeginFrame(Color::Black());
    r->DrawGeometry(texture.get(), Quad({0, 0, 8, 8}, Color::White()), kQuad);
    std::vector<uint8_t> px;
    ASSERT_TRUE(r->ReadPixels(px));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_NEAR(At(px, 8, x, y).r, 128, 8) << x << "," << y;
}

TEST(SoftwareRendererTest, StretchedTexelFillsAndScaledCopiesLastWhileDrawn) {
    auto r = SoftwareRenderer::Create(200, 100);
    const std::vector<uint8_t> texel = {255, 128, 0, 128};
    auto one = r->CreateTexture(1, 1, texel.data());
    const auto green = Solid(8, 8, {0, 255, 0, 255});
    auto small = r->CreateTexture(8, 8, green.data());
    // Draws one complete frame. The flag leaves out only the 8x8 sprite, so its scaled copy can
    // age while the renderer keeps working and both textures stay alive.
    auto frame = [&](bool drawSmall) {
        r->BeginFrame(Color::Black());
        // A half-transparent orange texel tinted half grey over the whole frame: a plain fill.
        r->DrawGeometry(one.get(), Quad({0, 0, 200, 100}, Color(0.5f, 0.5f, 0.5f, 1.0f)), kQuad);
        if (drawSmall)
            r->DrawGeometry(small.get(), Quad({0, 0, 40, 40}, Color::White()), kQuad);
        r->EndFrame();
    };
    frame(true);
    std::vector<uint8_t> px;
    ASSERT_TRUE(r->ReadPixels(px));
    // Red is 255 * 0.5 for the tint, then about half of that for alpha 128, which makes 64; green
    // goes from 128 to 64 to 32. The result is opaque because the frame was cleared to opaque
    // black.
    ExpectPixel(px, 200, 150, 70, {64, 32, 0, 255});
    ExpectPixel(px, 200, 20, 20, {0, 255, 0, 255});
    // Only the 8x8 texture drawn at 40x40 keeps a copy.
    EXPECT_EQ(r->Memory().copyBytes, 40u * 40u * 4u);
    EXPECT_EQ(r->Memory().textures, 2);
    // The sprite's texture is still held during these frames, so only its scaled copy may be
    // dropped. The next frame that draws it has to build the copy again, at the same 40 * 40 * 4 =
    // 6400 bytes.
    for (int i = 0; i < 600; ++i)
        frame(false);
    EXPECT_EQ(r->Memory().copyBytes, 0u);  // not drawn for long: gone
    frame(true);
    EXPECT_EQ(r->Memory().copyBytes, 40u * 40u * 4u);
    // Letting go of the handle is enough to take the texture out of the renderer's count.
    one.reset();
    EXPECT_EQ(r->Memory().textures, 1);
}

TEST(SoftwareRendererTest, RefusesAnEmptySurface) {
    std::string error;
    // One zero side is enough for a refusal. The caller gets a null pointer, with the reason in
    // the error string; other tests leave that argument out.
    EXPECT_EQ(SoftwareRenderer::Create(0, 10, &error), nullptr);
    EXPECT_EQ(error, "cannot create a 0x10 drawing surface");
}

TEST(NullRendererTest, RemembersSizesAndDrawsNothing) {
    NullRenderer r(320, 200);
    EXPECT_FALSE(r.Draws());
    // Null pixels are accepted here because only the size is kept, and it must still be reported
    // correctly.
    auto t = r.CreateTexture(12, 7, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 12);
    EXPECT_EQ(t->Height(), 7);
    r.BeginFrame(Color::Black());
    r.DrawGeometry(t.get(), Quad({0, 0, 4, 4}, Color::White()), kQuad);
    // The call is counted although nothing is drawn, which lets tests without a screen see that
    // drawing was asked for. ReadPixels then returns false, as there is no picture to give.
    EXPECT_EQ(r.DrawCalls(), 1);
    std::vector<uint8_t> px;
    EXPECT_FALSE(r.ReadPixels(px));
    r.Resize(100, 50);
    EXPECT_EQ(r.Width(), 100);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

TEST(WindowRendererTest, ReadsBackTheLastPresentedFrame) {
    std::string error;
    auto w = WindowRenderer::Create("Window test", 48, 32, &error);
    // A machine without a display cannot open a window, which says nothing about the renderer, so
    // the test is skipped and not failed.
    if (!w)
        GTEST_SKIP() << "no window here: " << error;
    EXPECT_EQ(w->Width(), 48);
    EXPECT_EQ(w->Height(), 32);
    const std::vector<Vertex> quad = {{{0, 0}, Color(0, 1, 0), {}},
                                      {{24, 0}, Color(0, 1, 0), {}},
                                      {{24, 32}, Color(0, 1, 0), {}},
                                      {{0, 32}, Color(0, 1, 0), {}}};
    w->BeginFrame(Color::FromRGB(0x102030));
    w->DrawGeometry(nullptr, quad, std::vector<int>{0, 1, 2, 0, 2, 3});
    w->EndFrame();
    std::vector<uint8_t> px;
    // Reading comes after EndFrame on purpose: the frame has been presented by then and its pixels
    // must still be available.
    ASSERT_TRUE(w->ReadPixels(px));
    ASSERT_EQ(px.size(), 48u * 32 * 4);
    // Row 10, column 5 lies in the green left half, and + 1 selects its green byte. Column 40 is
    // beyond the quad's edge at 24, so it shows the clear colour 0x102030, with red 0x10 at + 0
    // and blue 0x30 at + 2.
    EXPECT_EQ(px[(10 * 48 + 5) * 4 + 1], 255);
    EXPECT_EQ(px[(10 * 48 + 40) * 4 + 0], 0x10);
    EXPECT_EQ(px[(10 * 48 + 40) * 4 + 2], 0x30);
}

}  // namespace
}  // namespace mw
