/*
 * Runs the frame: Step advances the clock, settles layout, handles input, then runs Start, Update,
 * tweens and LateUpdate before it applies destroys and a requested scene change. Objects live in
 * two scenes, the current one and one that outlasts scene changes, and searches look in the
 * current one first. Destroys and loads asked for during a frame are queued, because the component
 * lists hold raw pointers that must stay valid through the passes. A structure change makes the
 * next Step rebuild those lists. Draw settles layout once more and passes the renderer to the
 * drawer.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/draw/SceneDrawer.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/tween/TweenManager.h"

namespace mw {

namespace {
// The engine made last; see Current().
Engine* g_current = nullptr;
}  // namespace

Engine::Engine()
    : scene_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      startedAt_(std::chrono::steady_clock::now()),
      tweens_(std::make_unique<TweenManager>()),
      events_(std::make_unique<EventSystem>(*this)),
      sprites_(std::make_unique<SpriteRegistry>()),
      drawer_(std::make_unique<SceneDrawer>(*this)) {
    g_current = this;
}

Engine::~Engine() {
    // Every object gets its OnDisable and OnDestroy, as on a scene change.
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        // A callback may create objects and so grow the roots; an index survives that where an
        // iterator would not.
        for (size_t i = 0; i < s->roots_.size(); ++i) {
            RunDestroyCallbacks(*s->roots_[i]);
        }
    }
    // Objects are freed only after the callbacks of both scenes have run, so a callback can still
    // reach other objects.
    scene_->roots_.clear();
    persistent_->roots_.clear();
    atlas_.reset();
    // A newer engine may have taken the place; only this engine's own entry is cleared.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::SetRenderer(Renderer* renderer) {
    if (renderer == renderer_) {
        return;
    }
    // Textures and atlas belong to the old renderer, so they go before the switch. Atlas() builds
    // a new one on demand.
    drawer_->ReleaseTextures();
    atlas_.reset();
    ++textGeneration_;
    renderer_ = renderer;
    sprites_->SetRenderer(renderer);
    // With a null renderer the stored size stays, and ScreenWidth and ScreenHeight fall back to
    // it.
    if (renderer) {
        screenWidth_ = renderer->Width();
        screenHeight_ = renderer->Height();
    }
}

int Engine::ScreenWidth() const {
    return renderer_ ? renderer_->Width() : screenWidth_;
}
int Engine::ScreenHeight() const {
    return renderer_ ? renderer_->Height() : screenHeight_;
}

void Engine::SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
}

bool Engine::LoadFonts(const FontPaths& paths, std::string* error) {
    std::string why;
    auto fonts = FontLibrary::Load(paths, &why);
    // Set on failure too, so Fonts() tries the default paths at most once. A failed load leaves
    // the fonts already in use as they were.
    fontsTried_ = true;
    if (!fonts) {
        if (error) {
            *error = why;
        }
        Log::Error(why);
        return false;
    }
    atlas_.reset();
    ++textGeneration_;
    fonts_ = std::move(fonts);
    return true;
}

const FontLibrary* Engine::Fonts() {
    if (!fonts_ && !fontsTried_) {
        LoadFonts(FontPaths{});
    }
    return fonts_.get();
}

GlyphAtlas* Engine::Atlas() {
    // Made on first use; stays null while there is no renderer or the renderer does not draw.
    if (!atlas_ && renderer_ && renderer_->Draws()) {
        atlas_ = std::make_unique<GlyphAtlas>(*renderer_);
        ++textGeneration_;
    }
    return atlas_.get();
}

GameObject* Engine::CreateObject(std::string name) {
    std::unique_ptr<GameObject> obj(new GameObject(*this, *scene_, NextId(), std::move(name)));
    GameObject* raw = obj.get();
    // A new object begins as a root of the current scene, never of the persistent one.
    scene_->roots_.push_back(std::move(obj));
    MarkStructureChanged();
    return raw;
}

GameObject* Engine::CreateUIObject(std::string name) {
    GameObject* obj = CreateObject(std::move(name));
    obj->AddRect();
    return obj;
}

Canvas* Engine::CreateCanvas(std::string name, int sortOrder) {
    GameObject* obj = CreateUIObject(std::move(name));
    Canvas* canvas = obj->AddComponent<Canvas>();
    canvas->SetSortOrder(sortOrder);
    // Fitted at once, so the root rectangle has its size before the next layout pass.
    canvas->Fit(ScreenWidth(), ScreenHeight());
    return canvas;
}

namespace {
// Depth first, the parent before its children. An inactive object hides its whole subtree.
GameObject* FindActive(GameObject& o, std::string_view name) {
    if (!o.ActiveInHierarchy() || o.DestroyPending()) {
        return nullptr;
    }
    if (o.Name() == name) {
        return &o;
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        if (GameObject* g = FindActive(*o.Child(i), name)) {
            return g;
        }
    }
    return nullptr;
}
// Unlike FindActive this includes inactive objects, and it goes on below a match, so nested
// objects of the same name are all collected.
void CollectNamed(GameObject& o, std::string_view name, std::vector<GameObject*>& out) {
    if (o.DestroyPending()) {
        return;
    }
    if (o.Name() == name) {
        out.push_back(&o);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        CollectNamed(*o.Child(i), name, out);
    }
}
}  // namespace

GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    // A slash after the optional leading one makes this a path. For "/Menu/Play" the search starts
    // at index 1 and finds 5; the path becomes "Menu/Play", the root name "Menu" and the rest
    // "Play".
    size_t slash = nameOrPath.find('/', nameOrPath[0] == '/' ? 1 : 0);
    if (slash != std::string_view::npos) {
        std::string_view path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
        slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (Scene* s : {scene_.get(), persistent_.get()}) {
            for (const auto& root : s->roots_) {
                // Several roots may share a name; when one lacks the rest of the path, the next is
                // tried.
                if (root->Name() == rootName && !root->DestroyPending()) {
                    if (GameObject* g = root->Find(path.substr(slash + 1))) {
                        return g;
                    }
                }
            }
        }
        return nullptr;
    }
    if (nameOrPath[0] == '/') {
        nameOrPath.remove_prefix(1);
    }
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        for (const auto& root : s->roots_) {
            if (GameObject* g = FindActive(*root, nameOrPath)) {
                return g;
            }
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindAll(std::string_view name) const {
    std::vector<GameObject*> out;
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        for (const auto& root : s->roots_) {
            CollectNamed(*root, name, out);
        }
    }
    return out;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyPending_) {
        return;
    }
    // Marked now but freed in FlushDestroys, so pointers held by the running pass stay valid. The
    // mark also makes a second Destroy do nothing.
    object->destroyPending_ = true;
    destroyObjects_.emplace_back(object);
    // It leaves its parent's layout now, not at the end of the frame.
    object->NotifyParentOfChildren();
}

void Engine::Destroy(Component* component) {
    if (!component || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    destroyComponents_.emplace_back(component);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (!object) {
        return;
    }
    // The whole tree moves, not just the object passed in, because a scene owns its objects
    // through their roots.
    GameObject* root = object;
    while (root->Parent()) {
        root = root->Parent();
    }
    if (&root->GetScene() == persistent_.get()) {
        return;
    }
    // Detach hands over ownership; self keeps the tree alive until the persistent scene takes it.
    std::unique_ptr<GameObject> self = root->Detach();
    root->SetSceneRecursive(*persistent_);
    persistent_->roots_.push_back(std::move(self));
    MarkStructureChanged();
}

void Engine::RegisterScene(std::string name, SceneManager::Builder builder) {
    scenes_.Register(std::move(name), std::move(builder));
}

bool Engine::LoadScene(std::string_view name) {
    // Only records the request; the swap happens in EndOfFrame.
    if (!scenes_.Request(name)) {
        Log::Error("unknown scene '" + std::string(name) + "'");
        return false;
    }
    return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (!scenes_.Has(name)) {
        Log::Error("unknown scene '" + std::string(name) + "'");
        return false;
    }
    if (inFrame_) {
        // The passes hold pointers into the old scene: wait for the end of the frame.
        return scenes_.Request(name);
    }
    // Outside a frame no pass is running, so the swap can happen at once. The flush then applies
    // destroys queued earlier or by the swap's callbacks.
    SwapScene(std::string(name));
    FlushDestroys();
    return true;
}

void Engine::OnSceneLoaded(std::function<void(const std::string&)> callback) {
    sceneLoaded_.push_back(std::move(callback));
}

// Fills the three lists in tree order, a parent's components before its children's and the current
// scene before the persistent one, which sets the order of callbacks. Disabled and inactive
// components are listed too: Step checks activity at each call, so enabling one needs no rebuild.
void Engine::RebuildLiveList() {
    starting_.clear();
    updating_.clear();
    lateUpdating_.clear();
    struct Walk {
        Engine& e;
        void Add(GameObject& o) {
            for (auto& c : o.components_) {
                if (!c->started_) {
                    e.starting_.push_back(c.get());
                }
                if (!c->updateUnused_) {
                    e.updating_.push_back(c.get());
                }
                if (!c->lateUpdateUnused_) {
                    e.lateUpdating_.push_back(c.get());
                }
            }
            for (auto& child : o.children_) {
                Add(*child);
            }
        }
    };
    Walk walk{*this};
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        for (auto& root : s->roots_) {
            walk.Add(*root);
        }
    }
    structureChanged_ = false;
}

double Engine::RealtimeNow() const {
    if (wallClock_) {
        return wallClock_();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
}

void Engine::Step(float dt) {
    // While this is set, LoadSceneNow queues its request instead of swapping.
    inFrame_ = true;
    time_.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, deltaTime is 0.01 while the unscaled clock moves by 0.02.
    // Tweens get the scaled value.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = RealtimeNow();
    ++time_.frameCount;

    // Layout is settled before input, so events meet rectangles that fit the current screen size.
    PrepareLayout();
    events_->Process();

    // Components made during a pass are not in the lists: they start next frame. A still
    // scene walks none of its components: the lists hold only those not started yet and those
    // with an Update or LateUpdate of their own.
    if (structureChanged_) {
        RebuildLiveList();
    }
    bool started = false;
    // Components that are inactive or disabled stay in this list until a later frame can start
    // them.
    for (Component* c : starting_) {
        c->RunStart();
        started = started || c->started_;
    }
    if (started) {
        std::erase_if(starting_, [](const Component* c) { return c->started_; });
    }
    bool unused = false;
    for (Component* c : updating_) {
        // A component enabled by another's Update in this pass has not had its Start yet, so it
        // waits for the next frame.
        if (c->started_ && c->IsActiveAndEnabled()) {
            c->Update();
            unused = unused || c->updateUnused_;
        }
    }
    if (unused) {
        // Erased after the loop, since removing entries inside it would break the iteration.
        std::erase_if(updating_, [](const Component* c) { return c->updateUnused_; });
    }
    tweens_->Update(time_.deltaTime);
    unused = false;
    for (Component* c : lateUpdating_) {
        if (c->started_ && c->IsActiveAndEnabled()) {
            c->LateUpdate();
            unused = unused || c->lateUpdateUnused_;
        }
    }
    if (unused) {
        std::erase_if(lateUpdating_, [](const Component* c) { return c->lateUpdateUnused_; });
    }
    EndOfFrame();
    inFrame_ = false;
    // Settles what the passes or a newly built scene changed, so the frame ends with current
    // rectangles.
    PrepareLayout();
}

void Engine::EndOfFrame() {
    // Destroys come before the swap, so objects already on their way out finish first. inFrame_ is
    // still set here: a load requested while the new scene is built waits for the end of the next
    // frame.
    FlushDestroys();
    if (auto name = scenes_.TakeRequest()) {
        SwapScene(*name);
        FlushDestroys();
    }
}

// Three passes over the whole tree: mark, disable, then OnDestroy, so by the first OnDestroy every
// component in the tree has been through its OnDisable step. The marks are set without queueing,
// so a callback that calls Destroy on part of this tree has no effect.
void Engine::RunDestroyCallbacks(GameObject& object) {
    // Nothing may come back to life while it goes: every component is marked first.
    struct Walk {
        static void Mark(GameObject& o) {
            o.destroyPending_ = true;
            for (auto& c : o.components_) {
                c->destroyPending_ = true;
            }
            for (auto& child : o.children_) {
                Mark(*child);
            }
        }
        static void Disable(GameObject& o) {
            for (size_t i = 0; i < o.components_.size(); ++i) {
                // The mark makes Refresh want the component off, so live ones get OnDisable and
                // the rest get nothing.
                o.components_[i]->Refresh();
            }
            for (size_t i = 0; i < o.children_.size(); ++i) {
                Disable(*o.children_[i]);
            }
        }
        static void Destroyed(GameObject& o) {
            for (size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                if (c.awoken_) {
                    // Cleared first so OnDestroy runs once, even when a child was queued along
                    // with its parent and is walked twice.
                    c.awoken_ = false;
                    c.OnDestroy();
                }
            }
            for (size_t i = 0; i < o.children_.size(); ++i) {
                Destroyed(*o.children_[i]);
            }
        }
    };
    Walk::Mark(object);
    Walk::Disable(object);
    Walk::Destroyed(object);
}

void Engine::ForgetTweens(GameObject& object) {
    // Tweens are found by object id, so this must run while the object and its children still
    // exist.
    tweens_->RemoveOwner(object.Id());
    for (auto& child : object.children_) {
        ForgetTweens(*child);
    }
}

void Engine::FlushDestroys() {
    // Callbacks may destroy more; a few rounds settle any sane chain.
    for (int round = 0; round < 64; ++round) {
        if (destroyObjects_.empty() && destroyComponents_.empty()) {
            break;
        }
        // The lists are moved out before any callback runs; what callbacks destroy lands in the
        // emptied lists and is handled in the next round. Anything left after the last round stays
        // queued for the next flush.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                c->Refresh();  // OnDisable when it was live
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->OnDestroy();
                }
            }
        }
        // Removal waits until all queued components have had OnDestroy, so they can still use one
        // another in it.
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                c->owner_->ForgetComponent(c);
            }
        }
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) {
                RunDestroyCallbacks(*o);
            }
        }
        for (auto& ref : objects) {
            // A child queued with its parent may already have been freed with it; its reference is
            // then null and is skipped.
            if (GameObject* o = ref.Get()) {
                ForgetTweens(*o);
                o->Detach();  // the returned owner frees the subtree here
            }
        }
        MarkStructureChanged();
    }
}

void Engine::SwapScene(const std::string& name) {
    // The new scene takes its place before the old one's callbacks run, so an object created in an
    // OnDestroy joins the new scene instead of being freed with the old.
    std::unique_ptr<Scene> old = std::move(scene_);
    scene_ = std::make_unique<Scene>(name);
    for (size_t i = 0; i < old->roots_.size(); ++i) {
        RunDestroyCallbacks(*old->roots_[i]);
    }
    for (auto& root : old->roots_) {
        ForgetTweens(*root);
    }
    old.reset();
    MarkStructureChanged();
    events_->Reset();
    if (const SceneManager::Builder* builder = scenes_.Find(name)) {
        (*builder)(*this);
    }
    for (size_t i = 0; i < sceneLoaded_.size(); ++i) {
        sceneLoaded_[i](name);
    }
}

void Engine::Draw() {
    if (!renderer_) {
        return;
    }
    // Catches changes made since the last Step.
    PrepareLayout();
    drawer_->Draw(*renderer_);
}

Camera* Engine::MainCamera() const {
    // The current scene is searched first, so its camera wins over one kept across loads.
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        for (auto& root : s->roots_) {
            if (root->ActiveInHierarchy()) {
                if (Camera* cam = root->GetComponentInChildren<Camera>()) {
                    if (cam->Enabled()) {
                        return cam;
                    }
                }
            }
        }
    }
    return nullptr;
}

void Engine::PrepareLayout() {
    int w = ScreenWidth(), h = ScreenHeight();
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        for (auto& root : s->roots_) {
            if (Canvas* canvas = root->GetComponent<Canvas>()) {
                // Only canvases on root objects are fitted. This comes before the rebuilds,
                // because layouts below depend on the root's size.
                canvas->Fit(w, h);
            }
        }
    }
    RunLayoutRebuilds();
}

void Engine::RunLayoutRebuilds() {
    if (rebuilding_) {
        return;  // the outer call settles what this one would
    }
    rebuilding_ = true;
    // A layout that changes another's size asks for that one's rebuild; a few rounds settle
    // any sane nesting, and what a runaway pair leaves stays due for the next pass.
    for (int round = 0; round < kLayoutRounds && !layoutDirty_.empty(); ++round) {
        auto pending = std::move(layoutDirty_);
        layoutDirty_.clear();
        // The whole batch is unflagged before any rebuild, so an object marked again during this
        // round is queued for the next one instead of being ignored.
        for (auto& ref : pending) {
            if (GameObject* o = ref.Get()) {
                o->layoutQueued_ = false;
            }
        }
        for (auto& ref : pending) {
            if (GameObject* o = ref.Get()) {
                RebuildUnder(*o);
            }
        }
    }
    rebuilding_ = false;
}

void Engine::MarkLayoutForRebuild(GameObject* object) {
    // The flag keeps an object from being queued twice.
    if (object && !object->layoutQueued_) {
        object->layoutQueued_ = true;
        layoutDirty_.emplace_back(object);
    }
}

void Engine::RebuildLayoutNow(GameObject* object) {
    if (object) {
        RebuildUnder(*object);
        // Settles whatever the rebuild marked. When called from inside a rebuild pass, this
        // returns at once and the outer loop picks up the queue.
        RunLayoutRebuilds();
    }
}

void Engine::RebuildUnder(GameObject& object) {
    // Children go first, so an object's own layouts work with children that are already arranged.
    for (size_t i = 0; i < object.children_.size(); ++i) {
        RebuildUnder(*object.children_[i]);
    }
    for (size_t i = 0; i < object.layouts_.size(); ++i) {
        if (!object.layouts_[i].component->IsDestroyed()) {
            object.layouts_[i].controller->RebuildLayout();
        }
    }
}

bool Engine::TakeDrawOrderChanged() {
    // Reading clears the flag, so each change is reported once.
    bool was = drawOrderChanged_;
    drawOrderChanged_ = false;
    return was;
}

}  // namespace mw
