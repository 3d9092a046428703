/*
 * Stands in for a real renderer and stores what would have been drawn, so tests can examine
 * geometry, textures and clips without a GPU. BeginFrame empties the record, SetClip changes the
 * state that later draws copy, and DrawGeometry appends one entry, so after a frame the record
 * holds that frame alone.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace mw::test {

// A renderer that keeps every draw call: the texture, the vertices (by index order) and the
// clip in force.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        // Not owned; it can be compared or read only while the texture lives.
        const Texture* texture = nullptr;
        std::vector<Vertex> vertices;  // indexed order, three per triangle
        std::optional<ClipRect> clip;
    };
    class Tex : public Texture {
    public:
        Tex(int w, int h) : w_(w), h_(h) {}
        int Width() const override { return w_; }
        int Height() const override { return h_; }

    private:
        int w_, h_;
    };

    RecordingRenderer(int w = 1280, int h = 720) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    bool Draws() const override { return true; }
    // The pixels are ignored, so callers may pass null; only the size is kept.
    std::shared_ptr<Texture> CreateTexture(int w, int h, const uint8_t*) override {
        return std::make_shared<Tex>(w, h);
    }
    void BeginFrame(Color c) override {
        clear = c;
        calls.clear();
        clip_.reset();
    }
    void DrawGeometry(const Texture* t, std::span<const Vertex> v,
                      std::span<const int> idx) override {
        // The clip is copied now because a later SetClip may replace it, and the vertices are
        // copied because the spans belong to the caller.
        Call call{t, {}, clip_};
        for (int i : idx) {
            call.vertices.push_back(v[static_cast<size_t>(i)]);
        }
        calls.push_back(std::move(call));
    }
    void SetClip(std::optional<ClipRect> c) override { clip_ = c; }
    void EndFrame() override { ++frames; }
    bool ReadPixels(std::vector<uint8_t>&) override { return false; }
    void Resize(int w, int h) override {
        w_ = w;
        h_ = h;
    }

    // Every triangle vertex drawn, across calls, in order.
    std::vector<Vertex> AllVertices() const {
        std::vector<Vertex> out;
        for (const Call& c : calls) {
            out.insert(out.end(), c.vertices.begin(), c.vertices.end());
        }
        return out;
    }

    std::vector<Call> calls;
    Color clear;
    int frames = 0;

private:
    int w_, h_;
    std::optional<ClipRect> clip_;
};

}  // namespace mw::test
