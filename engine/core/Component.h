#pragma once

#include "engine/core/Trackable.h"

namespace mw {

class Engine;
class GameObject;
class RectTransform;
class Transform;

// Behaviour attached to a GameObject, which owns it. Callbacks:
// Awake      once, when the object is first active in the hierarchy (at once if it already is);
// OnEnable   each time it becomes active and enabled (after Awake);
// Start      once, before its first Update (at the start of the next frame's update pass);
// Update     every frame while active and enabled;
// LateUpdate every frame after all Updates and the tweens;
// OnDisable  each time it stops being active and enabled (also before OnDestroy);
// OnDestroy  once, at the end of the frame it (or its object) was destroyed in, if it had awoken.
class Component : public Trackable {
public:
    ~Component() override = default;

    GameObject& Owner() const { return *owner_; }
    Engine& GetEngine() const;
    Transform& GetTransform() const;
    // Null for an object without an interface rectangle.
    RectTransform* GetRect() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyPending_; }
    // Removes this component at the end of the frame.
    void Destroy();

protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that they are empty, so the engine stops calling them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    // Brings the callback state in line with the object's activity.
    void Refresh();
    void RunStart();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool started_ = false;
    bool destroyPending_ = false;
    bool updateUnused_ = false;
    bool lateUpdateUnused_ = false;
};

}  // namespace mw
