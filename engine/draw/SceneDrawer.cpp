/*
 * Flattens the active and the persistent scene into two sorted lists, world renderers and
 * outermost canvases, then walks them forwards to paint and backwards to find what lies under the
 * pointer. Draw and HitTest both start with Refresh, so they work from the same order. What sits
 * on a canvas is not in a list: DrawTree and HitTree reach it by recursing from the canvas's
 * owner, carrying the clip down with them. The two walks must visit objects in the same order, or
 * clicks would land on something other than what is seen on top.
 */
#include "engine/draw/SceneDrawer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/DrawContext.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/WorldRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"

namespace mw {

SceneDrawer::SceneDrawer(Engine& engine) : engine_(engine) {}
SceneDrawer::~SceneDrawer() = default;

// The batch was built on the old renderer, so it is dropped with the pointer; the next Draw finds
// no batch and makes one for the renderer it is given.
void SceneDrawer::ReleaseTextures() {
    batch_.reset();
    batchRenderer_ = nullptr;
}

namespace {
// Walks depth first, parent before children, which gives the lists the hierarchy order that the
// later sorts keep for ties. Disabled components are collected too, so Draw and HitTest check
// IsActiveAndEnabled themselves.
void Collect(GameObject& o, std::vector<WorldRenderer*>& world, std::vector<Canvas*>& canvases,
             bool underCanvas) {
    if (!o.ActiveInHierarchy() || o.DestroyPending()) {
        return;
    }
    bool isCanvas = false;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (auto* w = dynamic_cast<WorldRenderer*>(c)) {
            world.push_back(w);
        } else if (auto* cv = dynamic_cast<Canvas*>(c); cv && !underCanvas && !isCanvas) {
            // Only the outermost canvas is listed. DrawTree reaches a nested one from the outer
            // owner, so listing it as well would draw its subtree twice.
            canvases.push_back(cv);
            isCanvas = true;
        }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        Collect(*o.Child(i), world, canvases, underCanvas || isCanvas);
    }
}
}  // namespace

void SceneDrawer::Refresh() {
    if (!engine_.TakeDrawOrderChanged()) {
        return;
    }
    world_.clear();
    canvases_.clear();
    // The persistent scene comes second, so at equal sorting order its objects are drawn over
    // those of the active scene and are hit first.
    for (Scene* s : {&engine_.ActiveScene(), &engine_.PersistentScene()}) {
        for (size_t i = 0; i < s->RootCount(); ++i) {
            Collect(*s->Root(i), world_, canvases_, false);
        }
    }
    // The sort has to be stable: A, B, C with orders 1, 0, 1 become B, A, C, with A still before
    // C.
    std::stable_sort(world_.begin(), world_.end(),
                     [](const WorldRenderer* a, const WorldRenderer* b) {
                         return a->SortingOrder() < b->SortingOrder();
                     });
    std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
}

void SceneDrawer::Draw(Renderer& renderer) {
    if (!renderer.Draws()) {
        return;
    }
    if (!batch_ || batchRenderer_ != &renderer) {
        batch_ = std::make_unique<SpriteBatch>(renderer);
        batchRenderer_ = &renderer;
    }
    Refresh();
    Camera* camera = engine_.MainCamera();
    // World renderers see a canvas scale of 1; the canvas loop below overwrites it for each
    // canvas. The clip starts as the whole screen.
    DrawContext ctx{
        engine_,
        *batch_,
        renderer.Width(),
        renderer.Height(),
        camera,
        1.0f,
        Rect{0, 0, static_cast<float>(renderer.Width()), static_cast<float>(renderer.Height())}};
    renderer.BeginFrame(camera ? camera->background : clearColor);
    batch_->ResetStats();
    batch_->SetClip(std::nullopt);
    for (WorldRenderer* w : world_) {
        if (w->IsActiveAndEnabled()) {
            w->DrawWorld(ctx);
        }
    }
    for (Canvas* canvas : canvases_) {
        if (!canvas->IsActiveAndEnabled()) {
            continue;
        }
        ctx.canvasScale = canvas->ScaleFactor();
        DrawTree(canvas->Owner(), ctx);
    }
    // Flushing before EndFrame puts whatever the batch still holds into this frame, and the count
    // is read only after that.
    batch_->Flush();
    batch_->SetClip(std::nullopt);
    renderer.EndFrame();
    lastDrawCalls_ = batch_->DrawCalls();
}

// Works in two passes over the components: the first pushes the object's opacity and clip, the
// second draws its graphics under them. Children follow, so they cover their parent and inherit
// both.
void SceneDrawer::DrawTree(GameObject& o, DrawContext& ctx) {
    if (!o.ActiveInHierarchy()) {
        return;
    }
    bool pushedOpacity = false, pushedClip = false;
    // The clip is kept twice: the batch has its own stack, while ctx.clip is what the culling
    // below tests. The outer value is saved because Intersect cannot be undone: 0 to 100 cut by 50
    // to 150 leaves 50 to 100.
    const Rect outerClip = ctx.clip;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->Enabled() || c->IsDestroyed()) {
            continue;
        }
        if (auto* group = dynamic_cast<CanvasGroup*>(c); group && !pushedOpacity) {
            ctx.batch.PushOpacity(group->alpha);
            pushedOpacity = true;
        } else if (dynamic_cast<RectMask*>(c) && !pushedClip && o.GetRect()) {
            Rect mask = ctx.CanvasToScreen(o.GetRect()->CanvasRect());
            ctx.batch.PushClip(mask);
            ctx.clip = ctx.clip.Intersect(mask);
            pushedClip = true;
        }
    }
    // A fully transparent group, or a mask with nothing left to show, draws nothing.
    if (!(pushedOpacity && ctx.batch.Opacity() <= 0.0f) && !ctx.clip.Empty()) {
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i));
            if (!g || !g->IsActiveAndEnabled()) {
                continue;
            }
            // Rectangles wholly outside the clip are not drawn (rows scrolled out of a list).
            if (o.GetRect() && ctx.clip.Intersect(ctx.CanvasToScreen(g->CanvasRect())).Empty()) {
                continue;
            }
            g->DrawGraphic(ctx);
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) {
            DrawTree(*o.Child(i), ctx);
        }
    }
    // Reached even when drawing was skipped above, so each push gets its pop and siblings start
    // from the state their parent had.
    if (pushedClip) {
        ctx.batch.PopClip();
        ctx.clip = outerClip;
    }
    if (pushedOpacity) {
        ctx.batch.PopOpacity();
    }
}

// Each match overwrites the one before, in drawing order, so the last one standing is the topmost:
// with a panel and its child button both under the point, the button wins.
void SceneDrawer::HitTree(GameObject& o, Vec2 point, const Rect& clip, Graphic*& hit) {
    if (!o.ActiveInHierarchy() || o.DestroyPending()) {
        return;
    }
    Rect inner = clip;
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c->Enabled() || c->IsDestroyed()) {
            continue;
        }
        // Ends the walk for the whole subtree, not just this object; a hit found earlier elsewhere
        // stays.
        if (auto* group = dynamic_cast<CanvasGroup*>(c); group && !group->blocksRaycasts) {
            return;
        }
        if (dynamic_cast<RectMask*>(c) && o.GetRect()) {
            // Intersected in canvas units, since the point was already converted, whereas DrawTree
            // clips in screen pixels.
            inner = inner.Intersect(o.GetRect()->CanvasRect());
        }
    }
    // Outside a mask nothing below can be hit; outside the inherited clip we never get here.
    if (!(point.x >= inner.x && point.x <= inner.x + inner.w && point.y >= inner.y &&
          point.y <= inner.y + inner.h)) {
        return;
    }
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.ComponentAt(i));
        if (g && g->raycastTarget && g->IsActiveAndEnabled() && g->HitTest(point)) {
            hit = g;
        }
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        HitTree(*o.Child(i), point, inner, hit);
    }
}

SceneDrawer::Hit SceneDrawer::HitTest(Vec2 screenPoint) {
    Refresh();
    int w = engine_.ScreenWidth(), h = engine_.ScreenHeight();
    // Stands for an unbounded clip while staying finite: -big + 2 * big gives big, where
    // infinities would give NaN and fail every comparison.
    const float big = std::numeric_limits<float>::max() / 4;
    // Last drawn is topmost, hence the reverse walk. The first canvas with a hit ends the search;
    // one without lets the point through to the canvases and world below.
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->IsActiveAndEnabled()) {
            continue;
        }
        float s = canvas->ScaleFactor();
        // Screen y runs down and canvas y up. With h = 1080 and s = 2, the screen point (200, 80)
        // becomes (100, 500).
        Vec2 p{screenPoint.x / s, (static_cast<float>(h) - screenPoint.y) / s};
        Graphic* hit = nullptr;
        HitTree(canvas->Owner(), p, Rect{-big, -big, big * 2, big * 2}, hit);
        if (hit) {
            return {&hit->Owner(), true, p, {}};
        }
    }
    Camera* camera = engine_.MainCamera();
    // Without a camera the world origin is the screen centre at one unit per pixel: on 800 by 600,
    // (500, 100) becomes (100, 200).
    Vec2 world = camera ? camera->ScreenToWorld(screenPoint, w, h)
                        : Vec2{screenPoint.x - w * 0.5f, h * 0.5f - screenPoint.y};
    for (auto it = world_.rbegin(); it != world_.rend(); ++it) {
        WorldRenderer* r = *it;
        if (!r->raycastTarget || !r->IsActiveAndEnabled()) {
            continue;
        }
        if (auto bounds = r->WorldBounds()) {
            if (world.x >= bounds->x && world.x <= bounds->x + bounds->w && world.y >= bounds->y &&
                world.y <= bounds->y + bounds->h) {
                return {&r->Owner(), false, {}, world};
            }
        }
    }
    return {};
}

}  // namespace mw
