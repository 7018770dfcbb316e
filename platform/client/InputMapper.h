#pragma once
// Turns window events (keyboard, mouse, touch, game controllers) into the engine's input layer,
// the same one scripts feed. Plain logic over plain data: no SDL here, so it is unit-tested.
//
//   WASD / arrows / left stick / d-pad / on-screen stick   -> "Horizontal", "Vertical" axes
//   mouse motion while the pointer is locked, right stick,
//   a finger dragged outside the controls                  -> Input::AddLook (pixels)
//   E, left click off the UI, pad A, on-screen Action      -> "Action"
//   F, pad X, on-screen Place                              -> "Place"
//   G, pad B, on-screen Drop                               -> "Drop"
//   T, pad Y, on-screen Talk                               -> "Talk"
//   Esc, pad Start / Back                                  -> "Escape" (back)
//   mouse and the first finger not on the controls         -> pointer down / move / up (UI)
// Every key is also fed under its own name ("E", "Space", "Left Shift") so GetKey works.

#include "platform/engine/Input.h"
#include "platform/sdl/InputEvent.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::client {

// What the window should do about an event beyond feeding the input layer.
enum class ClientCommand : std::uint8_t {
    None,
    Quit,
    ToggleFullscreen,  // F11, Alt+Enter
    ToggleStats,       // F3
    Screenshot,        // F12
    ToggleCursor,      // Tab: a free pointer while walking, to reach the on-screen buttons
    Resized,
    FocusLost,
    FocusGained,
};

// The window-level command an event asks for (the same in play and script modes).
ClientCommand CommandOf(const sdl::InputEvent& e);

// Where the on-screen controls sit for a screen size: a stick at the bottom left, the three
// action buttons at the bottom right, sized from the shorter side so they suit phones too. They
// stand above `bottomInset` pixels the game keeps at the bottom edge (an ad banner's strip).
struct TouchLayout {
    struct Button {
        std::string_view name;   // the virtual button it holds
        std::string_view label;  // what is written on it
        glm::vec2 centre{0.f};
        float radius = 0.f;
    };
    glm::vec2 stickCentre{0.f};
    float stickRadius = 0.f;  // the knob travels this far from the centre
    std::array<Button, 3> buttons;

    static TouchLayout For(glm::vec2 screen, float bottomInset = 0.f);
    // The button under a point (-1 for none).
    int ButtonAt(glm::vec2 p) const;
    // Whether a press here grabs the stick (a little beyond its ring, for fat fingers).
    bool StickGrabs(glm::vec2 p) const;
};

// What the mapper needs to know about the frame it feeds.
struct MapContext {
    glm::vec2 screenSize{1280.f, 720.f};
    bool pointerLocked = false;  // mouse look: motion turns the view, clicks are actions
    bool touchControls = false;  // the on-screen stick and buttons are shown and take touches
    float bottomInset = 0.f;     // pixels at the bottom the game keeps (App::bottomInset)
    // Whether a UI element that takes the pointer is at a screen point (empty: never).
    std::function<bool(glm::vec2)> overUi;
};

class InputMapper {
  public:
    struct Tuning {
        float stickDeadZone = 0.2f;    // controller sticks, radial
        float stickLookSpeed = 900.f;  // right stick fully over: look pixels per second
        float touchLookScale = 1.0f;   // finger drag pixels -> look pixels
        float mouseLookScale = 1.0f;   // locked mouse motion pixels -> look pixels
    };

    InputMapper() = default;
    explicit InputMapper(Tuning t) : tuning_(t) {}

    // Applies one event to the input layer and says what else the window should do.
    ClientCommand Handle(const sdl::InputEvent& e, const MapContext& ctx, Input& in);
    // Once per frame, before the engine's frame: the axes from every source, the right stick's
    // look for `dt` seconds and the touch list.
    void Update(float dt, Input& in);
    // Lets go of everything held (the window lost focus, or a new engine takes over).
    void ReleaseAll(Input& in);

    // ---- the on-screen controls, for drawing ----
    glm::vec2 stickVector() const { return touchStick_; }  // -1..1, y down
    bool stickHeld() const { return stickFinger_.has_value(); }
    bool touchButtonHeld(int index) const;
    // A finger has touched the screen: touch devices get the on-screen controls from then on.
    bool touchSeen() const { return touchSeen_; }

    // ---- state, for tests and the stats overlay ----
    float horizontal() const { return horizontal_; }
    float vertical() const { return vertical_; }

  private:
    // A virtual button is held while any of its sources holds it.
    void Hold(Input& in, std::string_view button, const std::string& source, bool down);
    void KeyChange(const sdl::InputEvent& e, Input& in, bool down);
    void MousePress(const sdl::InputEvent& e, const MapContext& ctx, Input& in, bool down);
    void TouchEvent(std::int64_t id, glm::vec2 p, glm::vec2 delta, sdl::InputEventType type,
                    const MapContext& ctx, Input& in);
    void ControllerButton(const sdl::InputEvent& e, Input& in, bool down);
    static glm::vec2 DeadZone(glm::vec2 v, float dz);

    Tuning tuning_;
    std::map<std::string, std::set<std::string>, std::less<>> holders_;  // button -> sources
    std::set<std::string> keysDown_;                                     // physical key names
    // Digital direction sources: keys and d-pads, as "source" -> direction.
    std::map<std::string, glm::vec2> digital_;
    struct Pad {
        glm::vec2 left{0.f}, right{0.f};
    };
    std::map<std::int64_t, Pad> pads_;
    float horizontal_ = 0.f, vertical_ = 0.f;

    // Mouse.
    bool mousePointerDown_ = false;  // the UI got a press from the left button
    bool mouseAction_ = false;       // the left button holds "Action"
    bool mouseAsTouch_ = false;      // the left button works the on-screen controls

    // Touch.
    struct Finger {
        glm::vec2 position{0.f};
        Input::Touch::Phase phase = Input::Touch::Began;
        enum Role { Stick, Button, Pointer, Look } role = Look;
        int button = -1;
    };
    std::map<std::int64_t, Finger> fingers_;
    std::optional<std::int64_t> stickFinger_, pointerFinger_;
    glm::vec2 touchStick_{0.f};
    bool touchSeen_ = false;
    glm::vec2 screen_{1280.f, 720.f};
};

}  // namespace engine::client
