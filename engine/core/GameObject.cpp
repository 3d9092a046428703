/*
 * Keeps the scene tree consistent while objects are created, moved, hidden and searched. A node is
 * owned by one unique_ptr, in its parent's children_ or, for a root, in its scene's roots_, so
 * reparenting goes through Detach and then AdoptChild or the roots list. Creating, moving and
 * attaching mark the engine's structure as changed, while a switch of activity marks only the draw
 * order. Activity settles in two passes, flags for the subtree first and component callbacks
 * after.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace mw {

GameObject::GameObject(Engine& engine, Scene& scene, uint64_t id, std::string name)
    : engine_(engine), scene_(&scene), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Scene& GameObject::GetScene() const {
    return *scene_;
}

GameObject* GameObject::CreateChild(std::string name) {
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<GameObject> child(
        new GameObject(engine_, *scene_, engine_.NextId(), std::move(name)));
    GameObject* raw = child.get();
    AdoptChild(std::move(child), children_.size());
    // A fresh object has no components or children, so writing the flag is enough and no callbacks
    // need to run.
    raw->UpdateActiveFlags(activeInHierarchy_);
    engine_.MarkStructureChanged();
    return raw;
}

GameObject* GameObject::CreateUIChild(std::string name) {
    GameObject* child = CreateChild(std::move(name));
    child->AddRect();
    return child;
}

RectTransform& GameObject::AddRect() {
    if (!rect_) {
        rect_ = std::make_unique<RectTransform>(*this);
    }
    return *rect_;
}

// Links the child and tells this object's layout controllers; activity flags and the dirty
// transform are left to the caller.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child, size_t index) {
    child->parent_ = this;
    child->SetSceneRecursive(*scene_);
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    NotifyLayout(LayoutController::kChildren);
}

// The object must be in the list chosen here, since the search result is used unchecked. The
// caller takes over ownership and has to put the object back into a list or let it be freed.
std::unique_ptr<GameObject> GameObject::Detach() {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it =
        std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    // Runs after the erase, so the old parent's controllers see the shorter list, and before
    // parent_ is cleared, which the notice needs.
    NotifyParentOfChildren();
    parent_ = nullptr;
    return self;
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_) {
        c->SetSceneRecursive(scene);
    }
}

// Strict: an object is not its own ancestor, and null gives false, which lets SetParent(nullptr)
// through.
bool GameObject::IsAncestorOf(const GameObject* other) const {
    for (const GameObject* p = other ? other->parent_ : nullptr; p; p = p->parent_) {
        if (p == this) {
            return true;
        }
    }
    return false;
}

bool GameObject::SetParent(GameObject* parent) {
    if (parent == this || IsAncestorOf(parent)) {
        return false;
    }
    // Already in place: reported as success, with the sibling order untouched.
    if (parent == parent_) {
        return true;
    }
    Scene& scene = parent ? *parent->scene_ : *scene_;
    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        parent->AdoptChild(std::move(self), parent->children_.size());
    } else {
        SetSceneRecursive(scene);
        scene.roots_.push_back(std::move(self));
    }
    transform_.MarkDirty();
    NotifyLayout(LayoutController::kParent);
    // Anchors now measure against another parent rectangle, so the size may differ even though no
    // field of the rectangle changed.
    if (rect_) {
        rect_->NotifyResized();
    }
    engine_.MarkStructureChanged();
    // Last, because it may run component callbacks, which should find the tree already linked. An
    // object moved under an inactive parent is disabled here.
    PropagateActive();
    return true;
}

int GameObject::SiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    int from = SiblingIndex();
    // Out-of-range requests land on an end: with four siblings, 1 << 30 becomes 3.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == to) {
        return;
    }
    auto self = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    // The index counts positions after the removal, so it is the final one: moving A to 2 in A B C
    // D leaves B C D, then gives B C A D.
    list.insert(list.begin() + to, std::move(self));
    NotifyParentOfChildren();
    engine_.MarkStructureChanged();
}

// Takes the first match at each level and does not backtrack: if two children are named "a" and
// only the second holds "b", "a/b" gives null. Empty parts are skipped, so "a//b" equals "a/b".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;
        }
        const GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part && !c->destroyPending_) {
                next = c.get();
                break;
            }
        }
        at = next;
    }
    // A path that is empty or only slashes never leaves this object, and that counts as not found.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::FindDeep(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name && !c->destroyPending_) {
            return c.get();
        }
        // The subtree of one child is searched before the next sibling, so a deep match under the
        // first child wins over a direct second child.
        if (GameObject* g = c->FindDeep(name)) {
            return g;
        }
    }
    return nullptr;
}

std::string GameObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    NotifyParentOfChildren();
    PropagateActive();
}

void GameObject::PropagateActive() {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool was = activeInHierarchy_;
    UpdateActiveFlags(parentActive);
    // If the effective state stayed the same, nothing below changed either. SetActive(true) under
    // an inactive parent stops here.
    if (was != activeInHierarchy_) {
        RefreshComponents();
    }
    engine_.MarkDrawOrderChanged();
}

void GameObject::UpdateActiveFlags(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_) {
        c->UpdateActiveFlags(activeInHierarchy_);
    }
}

void GameObject::RefreshComponents() {
    // Indices, not iterators: callbacks may add components and children as we go.
    for (size_t i = 0; i < components_.size(); ++i) {
        components_[i]->Refresh();
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshComponents();
    }
}

// The owner is set before Refresh, which may run callbacks that need it, and the component is
// already listed by then. layouts_ keeps plain pointers only; components_ owns.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    if (auto* controller = dynamic_cast<LayoutController*>(raw)) {
        layouts_.push_back({raw, controller});
    }
    components_.push_back(std::move(component));
    engine_.MarkStructureChanged();
    raw->Refresh();
}

void GameObject::Destroy() {
    engine_.Destroy(this);
}

void GameObject::ForgetComponent(Component* component) {
    // The layout entry goes first, because erasing from components_ frees the component it points
    // to.
    std::erase_if(layouts_, [component](const LayoutEntry& e) { return e.component == component; });
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](const auto& p) { return p.get() == component; });
    if (it != components_.end()) {
        components_.erase(it);
    }
}

void GameObject::NotifyLayout(unsigned changes) {
    // Indices: a notice may add components (a layout asking for a rebuild never does, but
    // nothing stops it).
    for (size_t i = 0; i < layouts_.size(); ++i) {
        if (!layouts_[i].component->IsDestroyed()) {
            layouts_[i].controller->OnLayoutChanged(changes);
        }
    }
}

void GameObject::NotifyParentOfChildren() {
    if (parent_) {
        parent_->NotifyLayout(LayoutController::kChildren);
    }
}

}  // namespace mw
