#pragma once
// The input layer. The window client and scripts feed it; the game reads it.
// Changes fed between frames take effect at the start of the next frame, so a press is seen
// as "down this frame" on exactly one frame.

#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Input {
  public:
    // ---- reading (game side) ----
    // Virtual buttons ("Action", "Place", "Drop") and keys ("E", "Escape", ...) share one table.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(std::string_view key) const { return GetButton(key); }
    bool GetKeyDown(std::string_view key) const { return GetButtonDown(key); }
    float GetAxis(std::string_view name) const;

    glm::vec2 pointerPosition() const { return pointer_; }  // pixels, origin top-left
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDown() const { return pointerDownFrame_ == frame_; }
    bool pointerUp() const { return pointerUpFrame_ == frame_; }
    glm::vec2 lookDelta() const { return lookDelta_; }  // mouse-look / touch-look this frame

    struct Touch {
        int id;
        glm::vec2 position;
        enum Phase { Began, Moved, Stationary, Ended } phase;
    };
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Where a tap starts this frame: the pointer going down, else the first touch that began.
    std::optional<glm::vec2> TapStarted() const {
        if (pointerDown()) return pointerPosition();
        for (const auto& t : touches_)
            if (t.phase == Touch::Began) return t.position;
        return std::nullopt;
    }

    // ---- feeding (window client, scripts) ----
    void SetButton(std::string_view name, bool down);
    void SetAxis(std::string_view name, float value);
    void PointerDown(glm::vec2 p);
    void PointerMove(glm::vec2 p);
    void PointerUp(glm::vec2 p);
    void AddLook(glm::vec2 d);
    void SetTouches(std::vector<Touch> t);

    // One call of a feeding function, as a recording sees it.
    struct Feed {
        enum Kind { Button, Axis, PointerDown, PointerMove, PointerUp, Look, Touches } kind;
        std::string name;   // Button, Axis
        bool down = false;  // Button
        float value = 0.f;  // Axis
        glm::vec2 p{0.f};   // pointer position, look delta
        std::vector<Touch> touches;
    };
    // Sees every feeding call as it is made (a recording of a session); empty to stop.
    void SetFeedTap(std::function<void(const Feed&)> tap) { tap_ = std::move(tap); }

    // Called by the engine at the start of every frame.
    void BeginFrame(long long frame);
    long long frame() const { return frame_; }

  private:
    struct Button {
        bool held = false;
        long long downFrame = -1;
        long long upFrame = -1;
    };
    struct Event {
        enum Kind { Btn, PDown, PMove, PUp } kind;
        std::string name;
        bool down;
        glm::vec2 p;
    };
    std::map<std::string, Button, std::less<>> buttons_;
    std::map<std::string, float, std::less<>> axes_;
    std::vector<Event> pending_;
    glm::vec2 pointer_{0.f};
    bool pointerHeld_ = false;
    long long pointerDownFrame_ = -1, pointerUpFrame_ = -1;
    glm::vec2 lookDelta_{0.f}, pendingLook_{0.f};
    std::vector<Touch> touches_, pendingTouches_;
    long long frame_ = 0;
    std::function<void(const Feed&)> tap_;
};

}  // namespace engine
