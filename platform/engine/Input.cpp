/*
 * Feeding calls and game reads meet in BeginFrame. Button and pointer changes are queued in
 * pending_ until then, while an axis value goes straight into its table. BeginFrame stamps each
 * press and release with the frame number, so the down and up queries only compare that stamp with
 * frame_. Changes that cannot share a frame are carried over to the next one.
 */
#include "platform/engine/Input.h"

namespace engine {

bool Input::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.held;
}
bool Input::GetButtonDown(std::string_view name) const {
    auto it = buttons_.find(name);
    // Stamps start at -1, so a button that was never pressed matches no frame numbered from zero.
    return it != buttons_.end() && it->second.downFrame == frame_;
}
bool Input::GetButtonUp(std::string_view name) const {
    auto it = buttons_.find(name);
    return it != buttons_.end() && it->second.upFrame == frame_;
}
float Input::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.f : it->second;
}

void Input::SetButton(std::string_view name, bool down) {
    if (tap_) tap_({Feed::Button, std::string(name), down, 0.f, {}, {}});
    pending_.push_back({Event::Btn, std::string(name), down, {}});
}
void Input::SetAxis(std::string_view name, float value) {
    value = value < -1.f ? -1.f : (value > 1.f ? 1.f : value);
    // The tap runs after the clamp, so a recording holds the value that is stored: feeding 1.5
    // records 1.
    if (tap_) tap_({Feed::Axis, std::string(name), false, value, {}, {}});
    axes_[std::string(name)] = value;
}
void Input::PointerDown(glm::vec2 p) {
    if (tap_) tap_({Feed::PointerDown, {}, true, 0.f, p, {}});
    pending_.push_back({Event::PDown, {}, true, p});
}
void Input::PointerMove(glm::vec2 p) {
    if (tap_) tap_({Feed::PointerMove, {}, false, 0.f, p, {}});
    pending_.push_back({Event::PMove, {}, false, p});
}
void Input::PointerUp(glm::vec2 p) {
    if (tap_) tap_({Feed::PointerUp, {}, false, 0.f, p, {}});
    pending_.push_back({Event::PUp, {}, false, p});
}
void Input::AddLook(glm::vec2 d) {
    if (tap_) tap_({Feed::Look, {}, false, 0.f, d, {}});
    pendingLook_ += d;
}
void Input::SetTouches(std::vector<Touch> t) {
    // The tap's copy must be made before t is moved from on the next line.
    if (tap_) tap_({Feed::Touches, {}, false, 0.f, {}, t});
    pendingTouches_ = std::move(t);
}

void Input::BeginFrame(long long frame) {
    frame_ = frame;
    // Apply queued changes; a down and an up queued together become a one-frame press whose
    // release lands on the following frame.
    std::vector<Event> later;
    bool pointerChanged = false;
    for (auto& e : pending_) {
        switch (e.kind) {
            case Event::Btn: {
                auto& b = buttons_[e.name];
                if (e.down && !b.held) {
                    b.held = true;
                    b.downFrame = frame;
                } else if (!e.down && b.held) {
                    // With a down and an up queued before frame 10, the down sets downFrame to 10
                    // and the up is held back; at frame 11 the stamps differ and the release gets
                    // upFrame 11.
                    if (b.downFrame == frame) {
                        later.push_back(e);
                    } else {
                        b.held = false;
                        b.upFrame = frame;
                    }
                }
                break;
            }
            case Event::PDown:
                // One pointer press or release is applied per frame; further ones wait, in their
                // order.
                if (pointerChanged) {
                    later.push_back(e);
                    break;
                }
                pointer_ = e.p;
                pointerHeld_ = true;
                pointerDownFrame_ = frame;
                pointerChanged = true;
                break;
            case Event::PMove:
                // A move that follows this frame's press waits, so pointer_ stays where the press
                // happened while pointerDown() is true.
                if (pointerChanged && pointerHeld_ && pointerDownFrame_ == frame) {
                    later.push_back(e);
                    break;
                }
                pointer_ = e.p;
                break;
            case Event::PUp:
                if (pointerChanged) {
                    later.push_back(e);
                    break;
                }
                pointer_ = e.p;
                pointerHeld_ = false;
                pointerUpFrame_ = frame;
                pointerChanged = true;
                break;
        }
    }
    // Held-back events become the front of the queue, ahead of anything fed after this call.
    pending_ = std::move(later);
    lookDelta_ = pendingLook_;
    pendingLook_ = {0.f, 0.f};
    touches_ = pendingTouches_;
    // The game's copy is already taken. If no new touches are fed, a finger stays down next frame
    // without beginning again, and an ended touch is seen for one frame.
    for (auto& t : pendingTouches_)
        if (t.phase == Touch::Began || t.phase == Touch::Moved) t.phase = Touch::Stationary;
    std::erase_if(pendingTouches_, [](const Touch& t) { return t.phase == Touch::Ended; });
}

}  // namespace engine
