/*
 * Checks the geometry that SpriteBatch sends to a renderer and the meshes that NineSlice builds.
 * The batch tests draw quads and triangles under pushed opacities and clips, flush, and then
 * examine the draw calls kept by a recording renderer. The flush has to come first, since a batch
 * holds back its current run in the hope of merging more into it. The nine-slice tests need no
 * renderer: they read the vertex and index vectors directly.
 */
#include <gtest/gtest.h>

#include "engine/render/NineSlice.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteBatch.h"

namespace mw {
namespace {

// Keeps what reaches the backend, in order.
class RecordingRenderer : public NullRenderer {
public:
    // One draw call as the backend saw it. The vectors hold copies, because the spans passed in
    // only view the caller's buffers.
    struct Call {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<ClipRect> clip;
    };
    void DrawGeometry(const Texture* t, std::span<const Vertex> v,
                      std::span<const int> i) override {
        // Stores the clip set most recently before this call, so each record shows the clip that
        // its geometry was drawn under.
        calls.push_back({t, {v.begin(), v.end()}, {i.begin(), i.end()}, clip});
    }
    void SetClip(std::optional<ClipRect> c) override { clip = c; }
    std::vector<Call> calls;
    std::optional<ClipRect> clip;
};

TEST(SpriteBatchTest, MergesRunsOfOneTextureAndKeepsOrder) {
    RecordingRenderer r;
    auto a = r.CreateTexture(8, 8, nullptr), b = r.CreateTexture(8, 8, nullptr);
    SpriteBatch batch(r);
    for (int i = 0; i < 100; ++i)
        batch.DrawQuad(a.get(), {float(i), 0, 4, 4}, {0, 0, 1, 1}, Color::White());
    batch.DrawQuad(b.get(), {0, 0, 4, 4}, {0, 0, 1, 1}, Color::White());
    batch.DrawQuad(a.get(), {0, 0, 4, 4}, {0, 0, 1, 1}, Color::White());
    batch.Flush();
    // The runs are a, b, a. The last quad can't join the first run although the texture is the
    // same, because it would then be drawn beneath b.
    ASSERT_EQ(r.calls.size(), 3u);
    EXPECT_EQ(r.calls[0].texture, a.get());
    EXPECT_EQ(r.calls[0].vertices.size(), 400u);
    EXPECT_EQ(r.calls[0].indices.size(), 600u);
    // Each quad has 4 vertices and 6 indices, and indices are shifted by the vertices already in
    // the run: the hundredth quad starts at 396 and ends at 399.
    EXPECT_EQ(r.calls[0].indices.back(), 399);
    EXPECT_EQ(r.calls[1].texture, b.get());
    EXPECT_EQ(r.calls[2].texture, a.get());
    EXPECT_EQ(batch.DrawCalls(), 3);
}

TEST(SpriteBatchTest, TintAndNestedOpacityMultiply) {
    RecordingRenderer r;
    SpriteBatch batch(r);
    batch.PushOpacity(0.5f);
    batch.PushOpacity(0.5f);
    batch.DrawQuad(nullptr, {0, 0, 1, 1}, {}, Color(1, 0.5f, 1, 0.8f));
    batch.PopOpacity();
    const Vertex tri[] = {{{0, 0}, Color(0.5f, 1, 1), {}},
                          {{1, 0}, Color(0.5f, 1, 1), {}},
                          {{0, 1}, Color(0.5f, 1, 1), {}}};
    // The index list is empty, so the vertices are taken in order as triangles. After the quad's
    // four vertices they become indices 4, 5 and 6.
    batch.DrawTriangles(nullptr, tri, {}, Color(1, 1, 0.5f));
    batch.PopOpacity();
    batch.PushOpacity(0);
    batch.DrawQuad(nullptr, {0, 0, 1, 1}, {}, Color::White());  // invisible: dropped
    batch.Flush();
    ASSERT_EQ(r.calls.size(), 1u);
    const auto& v = r.calls[0].vertices;
    ASSERT_EQ(v.size(), 7u);
    // Both opacities apply to the quad: 0.8 * 0.5 * 0.5 = 0.2. The triangle is drawn after one
    // pop, so its alpha is 1 * 0.5, and its vertex colour is multiplied by the tint channel by
    // channel.
    EXPECT_EQ(v[0].color, Color(1, 0.5f, 1, 0.2f));
    EXPECT_EQ(v[4].color, Color(0.5f, 1, 0.5f, 0.5f));
    EXPECT_EQ(r.calls[0].indices, (std::vector<int>{0, 1, 2, 0, 2, 3, 4, 5, 6}));
}

TEST(SpriteBatchTest, ClipChangesFlushAndNestedClipsIntersect) {
    RecordingRenderer r;
    SpriteBatch batch(r);
    batch.DrawQuad(nullptr, {0, 0, 1, 1}, {}, Color::White());
    batch.PushClip({10, 10, 100, 100});
    batch.DrawQuad(nullptr, {0, 0, 1, 1}, {}, Color::White());
    batch.PushClip({50.5f, 0, 100, 30});
    batch.DrawQuad(nullptr, {0, 0, 1, 1}, {}, Color::White());
    batch.PopClip();
    batch.DrawQuad(nullptr, {0, 0, 1, 1}, {}, Color::White());
    batch.PopClip();
    batch.DrawQuad(nullptr, {0, 0, 1, 1}, {}, Color::White());
    batch.Flush();
    // Every draw here uses the same null texture, so it is the clip changes alone that split the
    // five quads into five calls.
    ASSERT_EQ(r.calls.size(), 5u);
    EXPECT_EQ(r.calls[0].clip, std::nullopt);
    EXPECT_EQ(r.calls[1].clip, (ClipRect{10, 10, 100, 100}));
    // The overlap runs from x = 50.5 to 110 and from y = 10 to 30. The left edge goes down to the
    // whole pixel 50, which gives a width of 60 and a height of 20. Popping brings back the outer
    // clip, not an unclipped state.
    EXPECT_EQ(r.calls[2].clip, (ClipRect{50, 10, 60, 20}));
    EXPECT_EQ(r.calls[3].clip, (ClipRect{10, 10, 100, 100}));
    EXPECT_EQ(r.calls[4].clip, std::nullopt);
}

TEST(SpriteBatchTest, DropsIndicesOutsideTheVertices) {
    RecordingRenderer r;
    SpriteBatch batch(r);
    const Vertex tri[] = {
        {{0, 0}, Color::White(), {}}, {{1, 0}, Color::White(), {}}, {{0, 1}, Color::White(), {}}};
    // Index 7 points past the three vertices given. It has to be tested against this triangle's
    // own vertices, while the valid quad before it stays in the batch.
    const int bad[] = {0, 1, 7};
    batch.DrawQuad(nullptr, {0, 0, 1, 1}, {}, Color::White());
    batch.DrawTriangles(nullptr, tri, bad);
    batch.Flush();
    ASSERT_EQ(r.calls.size(), 1u);
    for (int i : r.calls[0].indices)
        EXPECT_LT(i, static_cast<int>(r.calls[0].vertices.size()));
    // Dropping a single index would shift all later triangles, so the count must remain a multiple
    // of three.
    EXPECT_EQ(r.calls[0].indices.size() % 3, 0u);
}

TEST(NineSliceTest, CornersKeepTheirSizeAndEdgesStretch) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    NineSlice::Build(40, 40, {10, 10, 10, 10}, {100, 50, 200, 80}, 0.5f, Color::White(), v, idx);
    ASSERT_EQ(v.size(), 16u);
    // Four rows of four vertices enclose nine cells, each of two triangles: 9 * 6 = 54 indices.
    EXPECT_EQ(idx.size(), 54u);
    auto at = [&](int row, int col) { return v[row * 4 + col]; };
    EXPECT_EQ(at(1, 1).position, Vec2(105, 55));  // 10 texture px at half size
    // The far corner is at (300, 130), and the 10-pixel border at half scale takes 5 off each
    // side. The texture coordinates ignore that scale: 10 / 40 = 0.25.
    EXPECT_EQ(at(2, 2).position, Vec2(295, 125));
    EXPECT_EQ(at(3, 3).position, Vec2(300, 130));
    EXPECT_EQ(at(1, 1).uv, Vec2(0.25f, 0.25f));
    EXPECT_EQ(at(2, 2).uv, Vec2(0.75f, 0.75f));

    // Without the centre: a frame of eight cells.
    v.clear();
    idx.clear();
    NineSlice::Build(40, 40, {10, 10, 10, 10}, {0, 0, 100, 100}, 1, Color::White(), v, idx, false);
    EXPECT_EQ(idx.size(), 48u);
}

TEST(NineSliceTest, BordersShrinkWhenTheRectangleIsSmall) {
    // Left and right want 30 + 10 = 40 but the width is 20, so both are halved to 15 and 5,
    // keeping their proportion. The height has room, so the top stays at 10.
    SliceBorders fit = NineSlice::FitBorders({30, 10, 10, 10}, {0, 0, 20, 100}, 1);
    EXPECT_FLOAT_EQ(fit.left, 15);
    EXPECT_FLOAT_EQ(fit.right, 5);
    EXPECT_FLOAT_EQ(fit.top, 10);

    std::vector<Vertex> v;
    std::vector<int> idx;
    NineSlice::Build(40, 40, {20, 20, 20, 20}, {0, 0, 10, 10}, 1, Color::White(), v, idx);
    // Corners meet in the middle; no cell of zero size is emitted.
    EXPECT_EQ(v[5].position, Vec2(5, 5));
    // Borders of 20 shrink to 5 in a 10 by 10 rectangle, so the middle row and column vanish and
    // four corner cells remain: 4 * 6 = 24.
    EXPECT_EQ(idx.size(), 24u);
    for (size_t i = 0; i < idx.size(); i += 3) {
        Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // The cross product of two sides is twice the signed area; zero would mean a collapsed
        // triangle.
        float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        EXPECT_NE(area, 0.0f);
    }
}

}  // namespace
}  // namespace mw
