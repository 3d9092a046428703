/*
 * Moves a component through its callbacks. Refresh compares what the flags ask for with live_ and
 * calls Awake, OnEnable or OnDisable for the difference; RunStart gives the single Start. Each
 * flag is set before its callback, so a nested call does not repeat it.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace mw {

Engine& Component::GetEngine() const {
    return owner_->GetEngine();
}
Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
RectTransform* Component::GetRect() const {
    return owner_->GetRect();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    Refresh();
}

void Component::Update() {
    // An override that calls this base version is dropped from the engine's update list too.
    updateUnused_ = true;
}

void Component::LateUpdate() {
    lateUpdateUnused_ = true;
}

void Component::Destroy() {
    owner_->GetEngine().Destroy(this);
}

void Component::Refresh() {
    bool active = owner_->ActiveInHierarchy() && !owner_->DestroyPending();
    if (active && !awoken_) {
        awoken_ = true;
        Awake();
        // Awake may deactivate or destroy the object, so its activity is read again.
        active = owner_->ActiveInHierarchy() && !owner_->DestroyPending();
    }
    bool want = active && enabled_ && !destroyPending_;
    if (want && !live_) {
        live_ = true;
        OnEnable();
    } else if (!want && live_) {
        live_ = false;
        OnDisable();
    }
}

void Component::RunStart() {
    if (!started_ && IsActiveAndEnabled()) {
        started_ = true;
        Start();
    }
}

}  // namespace mw
