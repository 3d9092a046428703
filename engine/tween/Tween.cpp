/*
 * Reads a tween's state through its handle. Each getter looks at the shared record at the time of
 * the call, so copies of a handle see the same latest changes, and each checks for an empty handle
 * first.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenState.h"

namespace mw {

namespace {
// Name() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoName;
}

bool Tween::IsRunning() const {
    return state_ && state_->running;
}
bool Tween::IsCompleted() const {
    return state_ && state_->completed;
}
uint64_t Tween::Owner() const {
    return state_ ? state_->owner : 0;
}
const std::string& Tween::Name() const {
    return state_ ? state_->name : kNoName;
}
bool Tween::IsVector() const {
    return state_ && state_->isVector;
}
float Tween::Elapsed() const {
    return state_ ? static_cast<float>(state_->elapsed) : 0.0f;
}
float Tween::Duration() const {
    return state_ ? static_cast<float>(state_->duration) : 0.0f;
}
float Tween::Progress() const {
    return state_ ? state_->Progress() : 0.0f;
}
float Tween::From() const {
    return state_ ? state_->from.x : 0.0f;
}
float Tween::To() const {
    return state_ ? state_->to.x : 0.0f;
}
float Tween::Value() const {
    // What the last evaluation stored; compressing or shortening the tween leaves it alone.
    return state_ ? state_->value.x : 0.0f;
}
Vec2 Tween::FromVector() const {
    return state_ ? state_->from : Vec2{};
}
Vec2 Tween::ToVector() const {
    return state_ ? state_->to : Vec2{};
}
Vec2 Tween::VectorValue() const {
    return state_ ? state_->value : Vec2{};
}

}  // namespace mw
