/*
 * Compares an object's size, parent and children with a stored snapshot and returns the
 * differences as bit flags, limited to the kinds set in watch_. Each block stores what it read
 * whether or not it differed, so one change is reported once.
 */
#include "ui/LayoutWatch.h"

#include "engine/core/GameObject.h"
#include "ui/UIRect.h"

namespace mw {

unsigned LayoutWatch::Poll(const GameObject& object) {
    unsigned changed = kNone;
    if (watch_ & kOwnSize) {
        Vec2 size, scale;
        if (RectTransform* r = object.GetRect()) {
            size = r->Size();
            scale = r->LocalScale();
        }
        if (first_ || size != size_ || scale != scale_) {
            changed |= kOwnSize;
        }
        size_ = size;
        scale_ = scale;
    }
    if (watch_ & kParent) {
        uint64_t pid = object.Parent() ? object.Parent()->Id() : 0;
        if (first_ || pid != parentId_) {
            changed |= kParent;
        }
        parentId_ = pid;
    }
    if (watch_ & kParentSize) {
        RectTransform* p = UIRect::ParentRect(object);
        Vec2 size = p ? p->Size() : Vec2{};
        if (first_ || size != parentSize_) {
            changed |= kParentSize;
        }
        parentSize_ = size;
    }
    if (watch_ & (kChildren | kChildSizes)) {
        scratch_.clear();
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            const GameObject* c = object.Child(i);
            Vec2 size;
            // Sizes stay zero unless kChildSizes is watched, so a resized child alone does not
            // make the lists differ.
            if ((watch_ & kChildSizes) && c->GetRect()) {
                size = UIRect::ScaledSize(*c->GetRect());
            }
            scratch_.push_back({c->Id(), c->ActiveSelf(), size});
        }
        if (first_ || scratch_ != children_) {
            // Equal ids, order and active flags mean that only sizes differ, which is kChildSizes;
            // otherwise the result is kChildren, even if sizes changed too.
            bool sameSet = !first_ && scratch_.size() == children_.size();
            for (size_t i = 0; sameSet && i < scratch_.size(); ++i) {
                sameSet =
                    scratch_[i].id == children_[i].id && scratch_[i].active == children_[i].active;
            }
            changed |= sameSet ? (watch_ & kChildSizes) : (watch_ & kChildren);
        }
        // Swapping keeps the storage of both vectors for reuse by the next call.
        std::swap(scratch_, children_);
    }
    first_ = false;
    return changed;
}

}  // namespace mw
