#pragma once

namespace mw {

// The keys the engine routes; text itself arrives as text input.
enum class KeyCode {
    Unknown,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Return,
    Tab,
    Escape,
};

}  // namespace mw
