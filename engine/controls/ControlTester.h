#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vec2.h"

namespace mw {

class Engine;

// Drives interface controls from tests the way a player would: finds an object by name (or
// path) and presses, drags, scrolls or types on it through simulated pointer and key events
// sent to the engine's event system, running frames so that they are dispatched. Every
// action returns false when the object is not there (or has no rectangle on a canvas).
class ControlTester {
public:
    explicit ControlTester(Engine& engine, float frameSeconds = 1.0f / 60.0f)
        : engine_(engine), dt_(frameSeconds) {}

    // The first active object with the name (or at the path), or null.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const {
        GameObject* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // The centre of the object's rectangle in screen pixels.
    std::optional<Vec2> ScreenPoint(std::string_view name) const;
    std::optional<Vec2> ScreenPoint(GameObject& object) const;

    // Press and release on the centre, then a frame.
    bool Click(std::string_view name);
    bool Click(GameObject& object);
    // Press on the centre, move by `by` screen pixels in `steps` moves (a frame each), release.
    bool Drag(std::string_view name, Vec2 by, int steps = 10);
    // Press on the object, release at the centre of another (a drag onto it).
    bool DragTo(std::string_view name, std::string_view target, int steps = 10);
    // Wheel notches over the object (positive: away from the user, toward the start).
    bool Wheel(std::string_view name, float notches);
    // Clicks the field (focusing it) and types the text.
    bool Type(std::string_view name, std::string_view text);
    // Keys and text go to whatever has the focus.
    void PressKey(KeyCode key);
    void TypeText(std::string_view text);
    // Opens a drop-down and clicks its option by index.
    bool Choose(std::string_view dropdown, int index);

    // The text of a Text on the object or, failing that, the first one below it.
    std::string TextOf(std::string_view name) const;
    void Frames(int count = 1);

private:
    Engine& engine_;
    float dt_;
};

}  // namespace mw
