/*
 * Turns queued input into calls on component handlers. The public input methods append to a queue,
 * which Process drains in order and Dispatch sorts by kind. A press looks up its down, up, click
 * and drag handlers once and holds them as weak references until the release, so the gesture stays
 * with what was pressed even when the pointer leaves it. pressed_, dragging_ and lastPosition_
 * carry the gesture from one event to the next. Keys and text go to the component in focus_, which
 * a press also sets.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SceneDrawer.h"
#include "engine/input/PointerHandlers.h"
#include "engine/input/TextReceiver.h"

namespace mw {

namespace {
// The first active handler of kind T on the object or its nearest ancestor.
template <class T>
Component* FindHandler(GameObject* object) {
    // On one object the component order decides. A disabled handler is passed over, so one further
    // up the tree can take the event instead.
    for (GameObject* o = object; o; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            if (dynamic_cast<T*>(c) && c->IsActiveAndEnabled()) {
                return c;
            }
        }
    }
    return nullptr;
}

// The component behind a stored reference as a T, or null if it has since been destroyed or
// disabled. Handlers run between lookup and use, so this is checked at each call.
template <class T>
T* Live(const WeakRef<Component>& ref) {
    Component* c = ref.Get();
    return c && c->IsActiveAndEnabled() ? dynamic_cast<T*>(c) : nullptr;
}
}  // namespace

float EventSystem::ScaledDragThreshold(float dpi) {
    const float density = dpi > 0.0f ? dpi : kReferenceDpi;
    // At 320 dpi this gives floor(320 * 10 / 160) = 20 pixels; at 120 dpi it gives 7, which the
    // next line raises to 10.
    const float scaled = std::floor(density * kDefaultDragThreshold / kReferenceDpi);
    return std::max(kDefaultDragThreshold, scaled);
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

void EventSystem::PointerDown(Vec2 position, int button) {
    queue_.push_back({Event::Kind::Down, position, {}, button, KeyCode::Unknown, {}});
}
void EventSystem::PointerMove(Vec2 position) {
    queue_.push_back({Event::Kind::Move, position, {}, 0, KeyCode::Unknown, {}});
}
void EventSystem::PointerUp(Vec2 position, int button) {
    queue_.push_back({Event::Kind::Up, position, {}, button, KeyCode::Unknown, {}});
}
void EventSystem::Scroll(Vec2 position, Vec2 delta) {
    queue_.push_back({Event::Kind::Scroll, position, delta, 0, KeyCode::Unknown, {}});
}
void EventSystem::Click(Vec2 position) {
    PointerDown(position);
    PointerUp(position);
}
void EventSystem::KeyDown(KeyCode key) {
    queue_.push_back({Event::Kind::Key, {}, {}, 0, key, {}});
}
void EventSystem::TextInput(std::string text) {
    queue_.push_back({Event::Kind::Text, {}, {}, 0, KeyCode::Unknown, std::move(text)});
}

void EventSystem::OnKey(std::function<void(KeyCode)> listener) {
    keyListeners_.push_back(std::move(listener));
}

void EventSystem::Process() {
    if (queue_.empty()) {
        return;
    }
    // Handlers may queue more input; that waits for the next frame.
    processing_.swap(queue_);
    for (const Event& e : processing_) {
        Dispatch(e);
    }
    // Must be empty before the next swap, or these events would land in queue_ and be dispatched
    // again.
    processing_.clear();
}

// Events still queued and the key listeners are kept.
void EventSystem::Reset() {
    pressed_ = dragging_ = false;
    downHandler_ = upHandler_ = clickHandler_ = dragHandler_ = focus_ = WeakRef<Component>{};
}

GameObject* EventSystem::ObjectAt(Vec2 position) {
    return engine_.Drawer().HitTest(position).object;
}

Vec2 EventSystem::ScreenToCanvas(const GameObject& object, Vec2 screen, int screenHeight) {
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    float s = canvas ? canvas->ScaleFactor() : 1.0f;
    // Flips y, since canvas units count up from the bottom: on a screen 1080 high with scale 2,
    // (200, 80) becomes (100, 500). Without a canvas the scale is 1.
    return {screen.x / s, (static_cast<float>(screenHeight) - screen.y) / s};
}

// Does a fresh hit test on each call. The delta is measured from lastPosition_, so callers that
// want the movement must call this before they update it.
PointerEventData EventSystem::Data(Vec2 position) {
    SceneDrawer::Hit hit = engine_.Drawer().HitTest(position);
    PointerEventData d;
    d.position = position;
    d.pressPosition = pressPosition_;
    d.delta = position - lastPosition_;
    d.button = pressButton_;
    d.hit = hit.object;
    d.onInterface = hit.onInterface;
    d.worldPosition = hit.worldPoint;
    return d;
}

void EventSystem::SetFocus(Component* receiver) {
    // A component that takes no text counts as null, so it clears the focus.
    if (receiver && !dynamic_cast<TextReceiver*>(receiver)) {
        receiver = nullptr;
    }
    Component* old = focus_.Get();
    if (old == receiver) {
        return;
    }
    // Stored before the callbacks, so Focus() already gives the new receiver inside OnFocusLost
    // and OnFocusGained.
    focus_ = receiver;
    if (auto* r = dynamic_cast<TextReceiver*>(old)) {
        r->OnFocusLost();
    }
    if (auto* r = dynamic_cast<TextReceiver*>(receiver)) {
        r->OnFocusGained();
    }
}

void EventSystem::Dispatch(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Down:
            OnDown(e);
            break;
        case Event::Kind::Move:
            OnMove(e);
            break;
        case Event::Kind::Up:
            OnUp(e);
            break;
        case Event::Kind::Scroll: {
            PointerEventData d = Data(e.position);
            d.scrollDelta = e.scroll;
            if (auto* h = dynamic_cast<ScrollHandler*>(FindHandler<ScrollHandler>(d.hit))) {
                h->OnScroll(d);
            }
            break;
        }
        case Event::Kind::Key: {
            for (size_t i = 0; i < keyListeners_.size(); ++i) {
                keyListeners_[i](e.key);
            }
            // Looked up after the listeners have run: if one of them moves the focus, the new
            // receiver gets this key.
            if (auto* r = Live<TextReceiver>(focus_)) {
                r->OnKeyDown(e.key);
            }
            break;
        }
        case Event::Kind::Text:
            if (auto* r = Live<TextReceiver>(focus_)) {
                r->OnTextInput(e.text);
            }
            break;
    }
}

void EventSystem::OnDown(const Event& e) {
    if (pressed_) {
        // A second button while one is held: finish the first press quietly.
        OnUp({Event::Kind::Up, lastPosition_, {}, pressButton_, KeyCode::Unknown, {}});
    }
    pressed_ = true;
    dragging_ = false;
    pressButton_ = e.button;
    // Set before Data is called, so the press reports a zero delta and its own position as
    // pressPosition.
    pressPosition_ = lastPosition_ = e.position;
    PointerEventData d = Data(e.position);
    downHandler_ = FindHandler<PointerDownHandler>(d.hit);
    upHandler_ = FindHandler<PointerUpHandler>(d.hit);
    clickHandler_ = FindHandler<PointerClickHandler>(d.hit);
    dragHandler_ = FindHandler<DragHandler>(d.hit);
    // Pressing where no receiver is found clears the focus. This comes before OnPointerDown, so a
    // handler that sets the focus itself has the last word.
    SetFocus(FindHandler<TextReceiver>(d.hit));
    if (auto* h = Live<PointerDownHandler>(downHandler_)) {
        h->OnPointerDown(d);
    }
}

void EventSystem::OnMove(const Event& e) {
    if (!pressed_) {
        lastPosition_ = e.position;
        return;
    }
    // Without a drag handler no drag starts, and a press that wanders can still be a click. With a
    // threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly 10 and becomes a
    // drag.
    if (!dragging_ && dragHandler_ && (e.position - pressPosition_).Length() >= dragThreshold) {
        dragging_ = true;
        clickHandler_ = WeakRef<Component>{};  // a drag is not a click
        PointerEventData d = Data(e.position);
        // The drag is announced at the point of the press with no movement; the current position
        // follows in OnDrag below.
        d.position = pressPosition_;
        d.delta = {};
        if (Component* c = dragHandler_.Get()) {
            // Begin and end go to the component that takes the drag, if it implements them too;
            // its ancestors are not searched.
            if (auto* h = dynamic_cast<BeginDragHandler*>(c); h && c->IsActiveAndEnabled()) {
                h->OnBeginDrag(d);
            }
        }
    }
    // Not an else branch: the move that starts a drag also sends the first OnDrag.
    if (dragging_) {
        PointerEventData d = Data(e.position);
        if (auto* h = Live<DragHandler>(dragHandler_)) {
            h->OnDrag(d);
        }
    }
    lastPosition_ = e.position;
}

void EventSystem::OnUp(const Event& e) {
    if (!pressed_) {
        return;
    }
    // A release at a new place is played as a move first, so a jump past the threshold becomes a
    // drag with its begin and drag calls, and not a click.
    if (e.position != lastPosition_) {
        OnMove({Event::Kind::Move, e.position, {}, 0, KeyCode::Unknown, {}});
    }
    PointerEventData d = Data(e.position);
    pressed_ = false;
    if (auto* h = Live<PointerUpHandler>(upHandler_)) {
        h->OnPointerUp(d);
    }
    if (dragging_) {
        // Cleared before the calls below, so IsDragging() is already false in OnDrop and
        // OnEndDrag.
        dragging_ = false;
        // The drop target acts while the drag is still under way, so it can see what is
        // carried; the drag ends after it.
        if (auto* h = dynamic_cast<DropHandler*>(FindHandler<DropHandler>(d.hit))) {
            h->OnDrop(d);
        }
        if (Component* c = dragHandler_.Get()) {
            if (auto* h = dynamic_cast<EndDragHandler*>(c); h && c->IsActiveAndEnabled()) {
                h->OnEndDrag(d);
            }
        }
    } else if (Component* target = clickHandler_.Get()) {
        // A click needs the release over the same handler it pressed.
        if (FindHandler<PointerClickHandler>(d.hit) == target) {
            if (auto* h = dynamic_cast<PointerClickHandler*>(target)) {
                h->OnPointerClick(d);
            }
        }
    }
    downHandler_ = upHandler_ = clickHandler_ = dragHandler_ = WeakRef<Component>{};
}

}  // namespace mw
