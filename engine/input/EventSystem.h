#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Trackable.h"
#include "engine/input/KeyCode.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vec2.h"

namespace mw {

class Component;
class Engine;
class GameObject;
class TextReceiver;

// Routes pointer and keyboard input. Events are queued (by the application's event pump,
// scripted clicks or tests) and dispatched at the start of the next frame, in order.
// Pointer events go to what is under the pointer, interface above world; see
// PointerHandlers.h for who gets what. Keys and text go to the focused TextReceiver.
class EventSystem {
public:
    explicit EventSystem(Engine& engine);

    // Screen pixels a press must travel before it becomes a drag (and is no longer a click),
    // at the reference density of 160 dpi.
    static constexpr float kDefaultDragThreshold = 10.0f;
    static constexpr float kReferenceDpi = 160.0f;
    float dragThreshold = kDefaultDragThreshold;
    // The default threshold scaled to a display density (0: unknown, taken as 160 dpi), never
    // below the default.
    static float ScaledDragThreshold(float dpi);

    void PointerDown(Vec2 position, int button = 0);
    void PointerMove(Vec2 position);
    void PointerUp(Vec2 position, int button = 0);
    void Scroll(Vec2 position, Vec2 delta);
    // Down and up at one point: a click (what scripted runs use).
    void Click(Vec2 position);
    void KeyDown(KeyCode key);
    void TextInput(std::string text);

    // Dispatches the queued events; called by the engine at the start of a frame.
    void Process();
    // Forgets presses, drags and focus (after a scene change).
    void Reset();

    // The focused receiver's component, or null.
    Component* Focus() const { return focus_.Get(); }
    // Moves the focus to a component that is a TextReceiver (null clears it).
    void SetFocus(Component* receiver);
    // Called for every key, focused receiver or not (e.g. Escape as "back").
    void OnKey(std::function<void(KeyCode)> listener);

    bool IsDragging() const { return dragging_; }
    // The topmost object under a screen point, as pointer events see it.
    GameObject* ObjectAt(Vec2 position);
    // A screen point in the canvas units of the canvas above an interface object.
    static Vec2 ScreenToCanvas(const GameObject& object, Vec2 screen, int screenHeight);

private:
    struct Event {
        enum class Kind { Down, Move, Up, Scroll, Key, Text } kind;
        Vec2 position;
        Vec2 scroll;
        int button = 0;
        KeyCode key = KeyCode::Unknown;
        std::string text;
    };
    void Dispatch(const Event& e);
    void OnDown(const Event& e);
    void OnMove(const Event& e);
    void OnUp(const Event& e);
    PointerEventData Data(Vec2 position);

    Engine& engine_;
    std::vector<Event> queue_;
    std::vector<Event> processing_;
    std::vector<std::function<void(KeyCode)>> keyListeners_;

    bool pressed_ = false;
    bool dragging_ = false;
    int pressButton_ = 0;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    WeakRef<Component> downHandler_;
    WeakRef<Component> upHandler_;
    WeakRef<Component> clickHandler_;
    WeakRef<Component> dragHandler_;
    WeakRef<Component> focus_;
};

}  // namespace mw
