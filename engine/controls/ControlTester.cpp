/*
 * Turns an object's name into a screen point and plays pointer, key and text events there through
 * the engine's event system. ScreenPoint is the base of the pointer actions: it brings layout up
 * to date, takes the centre of the rectangle and converts it to pixels, and its empty result
 * becomes their false. Frames then steps the engine by the fixed dt_, so an action's effects can
 * be read when it returns.
 */
#include "engine/controls/ControlTester.h"

#include <algorithm>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"

namespace mw {

GameObject* ControlTester::Find(std::string_view name) const {
    return engine_.Find(name);
}

std::optional<Vec2> ControlTester::ScreenPoint(std::string_view name) const {
    GameObject* o = Find(name);
    return o ? ScreenPoint(*o) : std::nullopt;
}

std::optional<Vec2> ControlTester::ScreenPoint(GameObject& object) const {
    RectTransform* rect = object.GetRect();
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!rect || !canvas) {
        return std::nullopt;
    }
    // Layout must be current before the rectangle is read, or an object just made or moved would
    // give an old position.
    engine_.PrepareLayout();
    Vec2 c = rect->CanvasRect().Center();
    float s = canvas->ScaleFactor();
    // Canvas y runs up and screen y runs down, hence the flip: centre (960, 100) at scale 0.5 on a
    // screen 540 high gives (480, 490).
    return Vec2{c.x * s, static_cast<float>(engine_.ScreenHeight()) - c.y * s};
}

bool ControlTester::Click(std::string_view name) {
    GameObject* o = Find(name);
    return o && Click(*o);
}

bool ControlTester::Click(GameObject& object) {
    auto p = ScreenPoint(object);
    if (!p) {
        return false;
    }
    engine_.Events().PointerMove(*p);
    engine_.Events().PointerDown(*p);
    engine_.Events().PointerUp(*p);
    Frames();
    return true;
}

bool ControlTester::Drag(std::string_view name, Vec2 by, int steps) {
    auto p = ScreenPoint(name);
    if (!p) {
        return false;
    }
    // Zero or negative steps would skip the loop and release without any move in between.
    steps = std::max(1, steps);
    EventSystem& events = engine_.Events();
    events.PointerMove(*p);
    events.PointerDown(*p);
    // The press gets a frame of its own, before the first move.
    Frames();
    for (int i = 1; i <= steps; ++i) {
        // Measured from the start point, so rounding does not build up: by 100 in 10 steps, move 3
        // is at 30 and the last at exactly 100.
        events.PointerMove(*p + by * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames();
    }
    events.PointerUp(*p + by);
    Frames();
    return true;
}

bool ControlTester::DragTo(std::string_view name, std::string_view target, int steps) {
    // Both points are taken before the press, so a target that moves during the drag is not
    // followed.
    auto from = ScreenPoint(name);
    auto to = ScreenPoint(target);
    if (!from || !to) {
        return false;
    }
    return Drag(name, *to - *from, steps);
}

bool ControlTester::Wheel(std::string_view name, float notches) {
    auto p = ScreenPoint(name);
    if (!p) {
        return false;
    }
    engine_.Events().PointerMove(*p);
    engine_.Events().Scroll(*p, {0.0f, notches});
    Frames();
    return true;
}

bool ControlTester::Type(std::string_view name, std::string_view text) {
    if (!Click(name)) {
        return false;
    }
    TypeText(text);
    return true;
}

void ControlTester::PressKey(KeyCode key) {
    engine_.Events().KeyDown(key);
    Frames();
}

void ControlTester::TypeText(std::string_view text) {
    engine_.Events().TextInput(std::string(text));
    Frames();
}

bool ControlTester::Choose(std::string_view dropdown, int index) {
    GameObject* dd = Find(dropdown);
    if (!dd || !Click(*dd)) {
        return false;
    }
    // Click has run a frame, so the list that Dropdown::Show makes can be found. Its name is built
    // from the object's own name, since the argument may be a path.
    GameObject* list = Find(std::string(dd->Name()) + " List");
    GameObject* item = list ? list->FindDeep("Item " + std::to_string(index)) : nullptr;
    return item && Click(*item);
}

std::string ControlTester::TextOf(std::string_view name) const {
    GameObject* o = Find(name);
    if (!o) {
        return {};
    }
    Text* t = o->GetComponent<Text>();
    if (!t) {
        t = o->GetComponentInChildren<Text>();
    }
    return t ? t->GetText() : std::string();
}

void ControlTester::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.Step(dt_);
    }
}

}  // namespace mw
