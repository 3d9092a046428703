#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayoutController.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trackable.h"
#include "engine/core/Transform.h"

namespace mw {

class Engine;
class Scene;

// A named node of the scene tree. It owns its components and its children; the engine owns
// the roots through their scene. Objects are made by Engine::CreateObject or CreateChild /
// CreateUIChild and freed only at the end of a frame (Destroy), so pointers taken during a
// frame stay good until then; keep a WeakRef<GameObject> across frames.
class GameObject : public Trackable {
public:
    ~GameObject() override;

    uint64_t Id() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& GetEngine() const { return engine_; }
    // The scene whose tree holds this object (the persistent scene after DontDestroyOnLoad).
    Scene& GetScene() const;

    // --- hierarchy
    GameObject* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const { return children_[index].get(); }
    // A new world object under this one.
    GameObject* CreateChild(std::string name);
    // A new interface object (with a RectTransform) under this one.
    GameObject* CreateUIChild(std::string name);
    // Moves this object under another (null: a root of its scene). Keeps local placement.
    // False (nothing done) when the new parent is this object or below it.
    bool SetParent(GameObject* parent);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A descendant by relative path "a/b/c" (inactive ones included), or null.
    GameObject* Find(std::string_view path) const;
    // The first descendant with this name, depth first (inactive ones included), or null.
    GameObject* FindDeep(std::string_view name) const;
    // "root/child/this".
    std::string Path() const;
    bool IsAncestorOf(const GameObject* other) const;

    // --- activity
    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool DestroyPending() const { return destroyPending_; }
    // Frees this object and its subtree at the end of the frame.
    void Destroy();

    // --- placement
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    RectTransform* GetRect() const { return rect_.get(); }
    // Gives a world object an interface rectangle.
    RectTransform& AddRect();

    // --- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
                out.push_back(t);
            }
        }
        return out;
    }
    // This object's, else the nearest descendant's (depth first).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    // This object's, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const { return components_[index].get(); }

    // --- layout
    // Tells this object's layout controllers what changed (a LayoutController::Change mask).
    void NotifyLayout(unsigned changes);

private:
    friend class Engine;
    friend class Scene;
    GameObject(Engine& engine, Scene& scene, uint64_t id, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy below and runs the enable/disable callbacks.
    void PropagateActive();
    void UpdateActiveFlags(bool parentActive);
    void RefreshComponents();
    void SetSceneRecursive(Scene& scene);
    std::unique_ptr<GameObject> Detach();
    void AdoptChild(std::unique_ptr<GameObject> child, size_t index);
    void ForgetComponent(Component* component);
    void NotifyParentOfChildren();

    // The layout controllers among the components, found once when they are attached.
    struct LayoutEntry {
        Component* component;
        LayoutController* controller;
    };

    Engine& engine_;
    Scene* scene_;
    uint64_t id_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    std::unique_ptr<RectTransform> rect_;
    std::vector<LayoutEntry> layouts_;
    bool layoutQueued_ = false;  // in the engine's rebuild list
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
};

}  // namespace mw
