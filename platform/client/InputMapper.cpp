/*
 * Turns window events into held buttons, two movement axes, look motion, a pointer and a touch
 * list on the engine's Input. Handle takes events as they arrive: buttons, pointer and dragged
 * look go to Input at once, while direction keys and stick positions are just stored. Update then
 * runs once per frame to sum the stored directions into the axes, add the right stick's look and
 * publish the touches. Held buttons are tracked by named source, so a key, a pad and a finger can
 * share one button. ReleaseAll drops the held state in one go, and releases that arrive after it
 * find nothing to undo.
 */
#include "platform/client/InputMapper.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::client {

namespace {

using sdl::InputEvent;
using sdl::InputEventType;

// The left mouse button working the on-screen controls (with --touch on a desktop) is one
// more finger under this id.
constexpr std::int64_t kMouseFinger = -1000;

constexpr std::string_view kAction = "Action";
constexpr std::string_view kPlace = "Place";
constexpr std::string_view kDrop = "Drop";
constexpr std::string_view kTalk = "Talk";
constexpr std::string_view kEscape = "Escape";

// Keys bound by position (scancode names), so WASD stays under the left hand on any layout.
std::optional<glm::vec2> PhysicalDirection(std::string_view key) {
    if (key == "W") return glm::vec2(0.f, 1.f);
    if (key == "S") return glm::vec2(0.f, -1.f);
    if (key == "A") return glm::vec2(-1.f, 0.f);
    if (key == "D") return glm::vec2(1.f, 0.f);
    return std::nullopt;
}

// Matched against the key's name, unlike WASD, which is matched by position. Up is +1 here, the
// sign of the "Vertical" axis, not the y-down sign of the screen.
std::optional<glm::vec2> ArrowDirection(std::string_view key) {
    if (key == "Up") return glm::vec2(0.f, 1.f);
    if (key == "Down") return glm::vec2(0.f, -1.f);
    if (key == "Left") return glm::vec2(-1.f, 0.f);
    if (key == "Right") return glm::vec2(1.f, 0.f);
    return std::nullopt;
}

std::string_view PhysicalButton(std::string_view key) {
    if (key == "E") return kAction;
    if (key == "F") return kPlace;
    if (key == "G") return kDrop;
    if (key == "T") return kTalk;
    return {};
}

// Start and Back both hold "Escape" as separate sources, so letting go of one while the other is
// down keeps it held. An unmapped button gives an empty name, which Hold ignores.
std::string_view PadButton(std::string_view button) {
    if (button == "a") return kAction;
    if (button == "x") return kPlace;
    if (button == "b") return kDrop;
    if (button == "y") return kTalk;
    if (button == "start" || button == "back") return kEscape;
    return {};
}

std::optional<glm::vec2> PadDirection(std::string_view button) {
    if (button == "dpup") return glm::vec2(0.f, 1.f);
    if (button == "dpdown") return glm::vec2(0.f, -1.f);
    if (button == "dpleft") return glm::vec2(-1.f, 0.f);
    if (button == "dpright") return glm::vec2(1.f, 0.f);
    return std::nullopt;
}

// The colon ends the id, so the prefix "pad1:" used when a pad is removed does not also match the
// sources of pad 10, such as "pad10:a".
std::string PadSource(std::int64_t id, std::string_view what) {
    return "pad" + std::to_string(id) + ":" + std::string(what);
}

}  // namespace

ClientCommand CommandOf(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Quit:
            return ClientCommand::Quit;
        case InputEventType::KeyDown:
            // Auto-repeat is dropped so that holding F11 toggles fullscreen once instead of
            // flickering.
            if (e.repeat) return ClientCommand::None;
            if (e.key == "F11" || (e.alt && e.key == "Return"))
                return ClientCommand::ToggleFullscreen;
            if (e.key == "F3") return ClientCommand::ToggleStats;
            if (e.key == "F12") return ClientCommand::Screenshot;
            if (e.key == "Tab") return ClientCommand::ToggleCursor;
            return ClientCommand::None;
        case InputEventType::WindowResized:
            return ClientCommand::Resized;
        case InputEventType::FocusLost:
            return ClientCommand::FocusLost;
        case InputEventType::FocusGained:
            return ClientCommand::FocusGained;
        default:
            return ClientCommand::None;
    }
}

// ---------------------------------------------------------------- touch layout

TouchLayout TouchLayout::For(glm::vec2 screen, float bottomInset) {
    // All sizes scale with the shorter side. For 1280x720 with no inset, s is 720 and the margin
    // 36, so the stick has radius 79.2 and centre (115.2, 604.8), and Action has radius 72 and
    // centre (1172, 612).
    const float s = std::max(1.f, std::min(screen.x, screen.y));
    // The inset is capped at 30% of the height, so a large value cannot push the controls off the
    // top: at 720 high, the floor stays at 504 or lower on the screen.
    const float floor = screen.y - std::clamp(bottomInset, 0.f, 0.3f * screen.y);
    const float margin = 0.05f * s;
    TouchLayout l;
    // The stick keeps to the bottom quarter of the shorter side, below the column of keys a
    // game's HUD keeps on the left.
    l.stickRadius = 0.11f * s;
    l.stickCentre = {margin + l.stickRadius, floor - margin - l.stickRadius};
    const float big = 0.1f * s, small = 0.075f * s;
    const glm::vec2 action{screen.x - margin - big, floor - margin - big};
    // The index is an identity: Finger::button stores it and touchButtonHeld is asked by it, so
    // keep the order 0 Action, 1 Place, 2 Drop.
    l.buttons[0] = {kAction, "Action", action, big};
    // Place and Drop sit on an arc up and to the left of the big button.
    l.buttons[1] = {kPlace, "Place", action + glm::vec2(-(big + small) * 1.25f, -0.35f * big),
                    small};
    l.buttons[2] = {kDrop, "Drop", action + glm::vec2(-0.15f * big, -(big + small) * 1.3f), small};
    return l;
}

// Presses count up to 10% outside the drawn circle. The spacing set in For keeps these wider
// circles apart, so the order of the search does not matter; check that again if the offsets or
// the 1.1 change.
int TouchLayout::ButtonAt(glm::vec2 p) const {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (glm::distance(p, buttons[i].centre) <= buttons[i].radius * 1.1f)
            return static_cast<int>(i);
    return -1;
}

bool TouchLayout::StickGrabs(glm::vec2 p) const {
    return glm::distance(p, stickCentre) <= stickRadius * 1.3f;
}

// ---------------------------------------------------------------- mapper

void InputMapper::Hold(Input& in, std::string_view button, const std::string& source, bool down) {
    // Keys and pad buttons without a virtual button arrive here with an empty name.
    if (button.empty()) return;
    auto it = holders_.find(button);
    if (it == holders_.end())
        it = holders_.emplace(std::string(button), std::set<std::string>{}).first;
    // Input hears about a change only when the source set goes from empty to non-empty or back.
    // With E and pad A both holding "Action", releasing E leaves one source and sends nothing;
    // releasing A then sends the release. Repeating a press or release of the same source is
    // harmless.
    const bool was = !it->second.empty();
    if (down)
        it->second.insert(source);
    else
        it->second.erase(source);
    const bool now = !it->second.empty();
    if (was != now) in.SetButton(button, now);
}

// Looks at fingers, not at the virtual button, so holding E does not show the on-screen Action as
// pressed. The mouse working as a finger does count.
bool InputMapper::touchButtonHeld(int index) const {
    if (index < 0 || index >= 3) return false;
    for (const auto& [id, f] : fingers_)
        if (f.role == Finger::Button && f.button == index) return true;
    return false;
}

glm::vec2 InputMapper::DeadZone(glm::vec2 v, float dz) {
    // Radial, rescaled so the response starts at 0 just outside the zone; then a small
    // per-axis zone so a stick pushed straight ahead does not drift sideways.
    const float len = glm::length(v);
    // The second test guards the division by len below when the zone is set to 0 and the stick is
    // centred.
    if (len <= dz || len <= 0.f) return glm::vec2(0.f);
    // With a zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. The cap at 1 covers
    // diagonals, whose raw length can exceed 1.
    const float scaled = std::min(1.f, (len - dz) / (1.f - dz));
    glm::vec2 out = v / len * scaled;
    // Tests the raw value, not the rescaled one: at a zone of 0.2, a push of (0.05, 0.9) loses its
    // x because 0.05 is under 0.1.
    if (std::abs(v.x) < dz * 0.5f) out.x = 0.f;
    if (std::abs(v.y) < dz * 0.5f) out.y = 0.f;
    return out;
}

ClientCommand InputMapper::Handle(const InputEvent& e, const MapContext& ctx, Input& in) {
    screen_ = ctx.screenSize;
    const ClientCommand cmd = CommandOf(e);
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            // Repeats carry no new state. After ReleaseAll this also means that a key still
            // physically down stays released until it is pressed again.
            if (!e.repeat) KeyChange(e, in, e.type == InputEventType::KeyDown);
            break;
        case InputEventType::MouseMove:
            if (e.fromTouch) break;  // the finger events carry touches
            if (mouseAsTouch_) {
                TouchEvent(kMouseFinger, e.position, e.delta, InputEventType::TouchMove, ctx, in);
            } else if (ctx.pointerLocked) {
                in.AddLook(e.delta * tuning_.mouseLookScale);
            } else {
                in.PointerMove(e.position);
            }
            break;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            if (!e.fromTouch && e.button == sdl::MouseButton::Left)
                MousePress(e, ctx, in, e.type == InputEventType::MouseButtonDown);
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
            touchSeen_ = true;
            TouchEvent(e.id, e.position, e.delta, e.type, ctx, in);
            break;
        // Just stores the position; Update reads it every frame, because a stick held still must
        // keep moving the player without further events.
        case InputEventType::ControllerAxis: {
            Pad& pad = pads_[e.id];
            if (e.key == "leftx") pad.left.x = e.value;
            if (e.key == "lefty") pad.left.y = e.value;
            if (e.key == "rightx") pad.right.x = e.value;
            if (e.key == "righty") pad.right.y = e.value;
            break;
        }
        case InputEventType::ControllerButtonDown:
        case InputEventType::ControllerButtonUp:
            ControllerButton(e, in, e.type == InputEventType::ControllerButtonDown);
            break;
        case InputEventType::ControllerRemoved: {
            const std::string prefix = PadSource(e.id, "");
            for (auto& [button, sources] : holders_) {
                // The matching sources are copied out first, because Hold erases from the very set
                // being walked. Going through Hold keeps a button down if a key or another pad
                // still holds it.
                std::vector<std::string> gone;
                for (const auto& s : sources)
                    if (s.rfind(prefix, 0) == 0) gone.push_back(s);
                for (const auto& s : gone) Hold(in, button, s, false);
            }
            std::erase_if(digital_, [&](const auto& kv) { return kv.first.rfind(prefix, 0) == 0; });
            pads_.erase(e.id);
            break;
        }
        case InputEventType::FocusLost:
            ReleaseAll(in);
            break;
        default:
            break;
    }
    return cmd;
}

void InputMapper::KeyChange(const InputEvent& e, Input& in, bool down) {
    const std::string keySource = "key:" + e.key;
    Hold(in, e.key, keySource, down);  // the key under its own name
    const std::string phys = "phys:" + e.physicalKey;
    // Each direction is stored under its own source, so W and Up together are two entries and
    // releasing one leaves the other walking.
    if (auto d = PhysicalDirection(e.physicalKey)) {
        if (down)
            digital_[phys] = *d;
        else
            digital_.erase(phys);
    }
    if (auto d = ArrowDirection(e.key)) {
        if (down)
            digital_[keySource] = *d;
        else
            digital_.erase(keySource);
    }
    Hold(in, PhysicalButton(e.physicalKey), phys, down);
}

void InputMapper::MousePress(const InputEvent& e, const MapContext& ctx, Input& in, bool down) {
    const glm::vec2 p = e.position;
    if (down) {
        if (ctx.touchControls) {
            // With the on-screen controls the mouse is one more finger: on the stick it walks,
            // on a button it presses it, dragged across the free screen it turns the view, and
            // a tap there is a tap (the goods on the counter).
            mouseAsTouch_ = true;
            TouchEvent(kMouseFinger, p, glm::vec2(0.f), InputEventType::TouchDown, ctx, in);
            return;
        }
        if (ctx.pointerLocked) {
            // The cursor is hidden and the view follows the mouse: a click acts on what the
            // player looks at.
            mouseAction_ = true;
            Hold(in, kAction, "mouse", true);
            return;
        }
        in.PointerDown(p);
        mousePointerDown_ = true;
        // Off the UI, a click with the free pointer is both a pointer press and "Action"; on a UI
        // element it stays a pointer press.
        if (!(ctx.overUi && ctx.overUi(p))) {
            mouseAction_ = true;
            Hold(in, kAction, "mouse", true);
        }
        return;
    }
    // The release follows the flags set at the press, not the current context. If the pointer lock
    // or the touch controls change while the button is down, what was pressed still gets let go.
    if (mouseAsTouch_) {
        mouseAsTouch_ = false;
        TouchEvent(kMouseFinger, p, glm::vec2(0.f), InputEventType::TouchUp, ctx, in);
    }
    if (mousePointerDown_) {
        mousePointerDown_ = false;
        in.PointerUp(p);
    }
    if (mouseAction_) {
        mouseAction_ = false;
        Hold(in, kAction, "mouse", false);
    }
}

void InputMapper::TouchEvent(std::int64_t id, glm::vec2 p, glm::vec2 delta, InputEventType type,
                             const MapContext& ctx, Input& in) {
    const TouchLayout layout = TouchLayout::For(ctx.screenSize, ctx.bottomInset);
    auto stickTo = [&](glm::vec2 at) {
        // Offset from the stick's centre in radii, y down, cut to length 1. With a radius of 79.2,
        // a finger 39.6 pixels to the right gives (0.5, 0), and one far outside the ring still
        // gives a full push in its direction.
        glm::vec2 v = (at - layout.stickCentre) / std::max(1.f, layout.stickRadius);
        const float len = glm::length(v);
        if (len > 1.f) v /= len;
        touchStick_ = v;
    };
    const std::string source = "touch:" + std::to_string(id);

    if (type == InputEventType::TouchDown) {
        Finger f;
        f.position = p;
        f.phase = Input::Touch::Began;
        // A button of the UI drawn near the stick or the action buttons keeps its press.
        const bool onUi = ctx.overUi && ctx.overUi(p);
        // A finger's role is fixed at the press and kept until it lifts, so a thumb sliding off
        // the stick still steers and a drag crossing a button does not press it.
        if (ctx.touchControls && !onUi && !stickFinger_ && layout.StickGrabs(p)) {
            f.role = Finger::Stick;
            stickFinger_ = id;
            stickTo(p);
        } else if (int b = ctx.touchControls && !onUi ? layout.ButtonAt(p) : -1; b >= 0) {
            f.role = Finger::Button;
            f.button = b;
            Hold(in, layout.buttons[static_cast<std::size_t>(b)].name, source, true);
        } else if (!pointerFinger_) {
            // The first free finger is the UI pointer; off the UI it also turns the view.
            f.role = ctx.touchControls && !onUi ? Finger::Look : Finger::Pointer;
            pointerFinger_ = id;
            in.PointerDown(p);
        } else {
            f.role = Finger::Look;
        }
        fingers_[id] = f;
        return;
    }

    auto it = fingers_.find(id);
    // Moves and lifts of a finger that is no longer known, such as one still down when ReleaseAll
    // ran, are ignored.
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    f.position = p;
    const bool isPointer = pointerFinger_ && *pointerFinger_ == id;
    if (type == InputEventType::TouchMove) {
        // Began is kept until Update has published it; otherwise a press and a move within one
        // frame would hide the start of the touch.
        if (f.phase != Input::Touch::Began) f.phase = Input::Touch::Moved;
        if (f.role == Finger::Stick) stickTo(p);
        if (isPointer) in.PointerMove(p);
        if (f.role == Finger::Look && ctx.touchControls) in.AddLook(delta * tuning_.touchLookScale);
        return;
    }
    // Up.
    f.phase = Input::Touch::Ended;
    // The finger's hold ends now, but its entry stays in the map as Ended so that the next Update
    // can report the lift.
    if (f.role == Finger::Stick) {
        stickFinger_.reset();
        touchStick_ = glm::vec2(0.f);
    }
    if (f.role == Finger::Button)
        Hold(in, layout.buttons[static_cast<std::size_t>(f.button)].name, source, false);
    if (isPointer) {
        pointerFinger_.reset();
        in.PointerUp(p);
    }
    f.role = Finger::Look;  // nothing more to release
    f.button = -1;
}

void InputMapper::ControllerButton(const InputEvent& e, Input& in, bool down) {
    const std::string source = PadSource(e.id, e.key);
    Hold(in, PadButton(e.key), source, down);
    if (auto d = PadDirection(e.key)) {
        if (down)
            digital_[source] = *d;
        else
            digital_.erase(source);
    }
}

void InputMapper::Update(float dt, Input& in) {
    glm::vec2 move(0.f);
    for (const auto& [source, d] : digital_) move += d;
    glm::vec2 look(0.f);
    for (const auto& [id, pad] : pads_) {
        const glm::vec2 l = DeadZone(pad.left, tuning_.stickDeadZone);
        // Controller and touch sticks have y down while the axes have y up, hence the sign flip
        // here and for touchStick_ below. Look keeps y down, as screen pixels.
        move += glm::vec2(l.x, -l.y);  // stick y grows downwards
        look += DeadZone(pad.right, tuning_.stickDeadZone);
    }
    move += glm::vec2(touchStick_.x, -touchStick_.y);
    // Clamped per axis after summing: W with Up gives 1, W with S gives 0, and W with D gives (1,
    // 1), which is not shortened to length 1.
    horizontal_ = std::clamp(move.x, -1.f, 1.f);
    vertical_ = std::clamp(move.y, -1.f, 1.f);
    in.SetAxis("Horizontal", horizontal_);
    in.SetAxis("Vertical", vertical_);
    // Stick look is a speed, so it is scaled by time: at 900 pixels per second, a full push over
    // 1/60 s adds 15 pixels. Mouse and finger drags are already distances and skip this.
    if (look != glm::vec2(0.f)) in.AddLook(look * tuning_.stickLookSpeed * std::max(0.f, dt));

    std::vector<Input::Touch> touches;
    for (auto& [id, f] : fingers_) {
        if (id == kMouseFinger) continue;
        touches.push_back({static_cast<int>(id), f.position, f.phase});
    }
    in.SetTouches(std::move(touches));
    // The order matters: publish, then drop the Ended fingers, then mark the rest Stationary.
    // Marking first would overwrite Ended, and lifted fingers would stay in the map.
    std::erase_if(fingers_, [](const auto& kv) { return kv.second.phase == Input::Touch::Ended; });
    for (auto& [id, f] : fingers_) f.phase = Input::Touch::Stationary;
}

void InputMapper::ReleaseAll(Input& in) {
    for (auto& [button, sources] : holders_) {
        // Sets the buttons directly instead of through Hold, since all sources go at once and a
        // single release per held button is enough.
        if (!sources.empty()) in.SetButton(button, false);
        sources.clear();
    }
    digital_.clear();
    for (auto& [id, pad] : pads_) pad = Pad{};
    // An open pointer press is closed where it last was. The finger case comes first and also
    // covers the mouse working as a finger, which does not set mousePointerDown_.
    if (pointerFinger_) {
        auto it = fingers_.find(*pointerFinger_);
        in.PointerUp(it != fingers_.end() ? it->second.position : glm::vec2(0.f));
    } else if (mousePointerDown_) {
        in.PointerUp(in.pointerPosition());
    }
    fingers_.clear();
    stickFinger_.reset();
    pointerFinger_.reset();
    touchStick_ = glm::vec2(0.f);
    mousePointerDown_ = mouseAction_ = mouseAsTouch_ = false;
    // The axes are zeroed here as well, so that anything reading them before the next Update does
    // not see the old walk.
    in.SetAxis("Horizontal", 0.f);
    in.SetAxis("Vertical", 0.f);
    horizontal_ = vertical_ = 0.f;
}

}  // namespace engine::client
