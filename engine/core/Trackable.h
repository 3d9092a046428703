#pragma once

#include <memory>

namespace mw {

// Base of everything a handle may point at (objects, components): it owns a life token that
// expires when the instance is freed, so a WeakRef never dangles.
class Trackable {
public:
    Trackable() : life_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() = default;

    // Expires when this instance is freed.
    std::weak_ptr<const void> LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

// A safe handle to an object or component that may be destroyed: Get() is null once the
// target has been freed (at the end of the frame it was destroyed in). Prefer it over a raw
// pointer for anything kept across frames.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target)  // NOLINT: implicit from a pointer on purpose
        : ptr_(target) {
        if (target) {
            token_ = target->LifeToken();
        }
    }

    T* Get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const WeakRef& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace mw
