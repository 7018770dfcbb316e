#pragma once
// Window and input events as plain data, so game code never sees SDL types.
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace engine::sdl {

enum class InputEventType : std::uint8_t {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    TextInput,
    TouchDown,
    TouchMove,
    TouchUp,
    ControllerAdded,
    ControllerRemoved,
    ControllerAxis,
    ControllerButtonDown,
    ControllerButtonUp,
    WindowResized,
    FocusLost,
    FocusGained,
    Quit,
};

enum class MouseButton : std::uint8_t { None, Left, Middle, Right, X1, X2 };

struct InputEvent {
    InputEventType type = InputEventType::Quit;

    // Keys: the layout's name of the key ("E", "Escape", "F11", "Left", "Space", "Return",
    // "Left Shift"). Controllers: button or axis name ("a", "start", "dpup", "leftx",
    // "righttrigger"). ControllerAdded: the controller's name.
    std::string key;
    // Keys: the name of the key at that position on a US layout, for WASD-style bindings
    // that should not move with the keyboard layout.
    std::string physicalKey;
    bool repeat = false;  // key auto-repeat
    bool shift = false, ctrl = false, alt = false;

    std::string text;  // TextInput: UTF-8

    glm::vec2 position{0.0f};  // mouse and touch, framebuffer pixels from the top-left
    glm::vec2 delta{0.0f};     // mouse/touch motion in pixels; wheel: steps (y > 0 = away)
    MouseButton button = MouseButton::None;
    bool fromTouch = false;  // a mouse event the system made up from a touch

    std::int64_t id = 0;  // touch finger id or controller instance id
    float value = 0.0f;   // controller axis: sticks -1..1, triggers 0..1; touch pressure

    glm::ivec2 size{0};  // WindowResized: new framebuffer size in pixels
};

}  // namespace engine::sdl
