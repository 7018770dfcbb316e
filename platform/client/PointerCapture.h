#pragma once
// Who has the mouse while the game walks the store on a desktop: either it looks around
// (captured: the cursor is hidden and a click acts on what the player looks at) or it is free
// (the cursor shows and a click presses the key under it). The rule, the same everywhere:
//
// - Whenever the store comes back (a screen or a question closes, a level starts) the pointer
//   is free and stays where it was, so the very next click on a key presses it.
// - A click on the store itself (not on a key) captures the mouse; that click does nothing else.
// - Tab switches between looking and the free pointer at any time while walking.
// - Leaving the window frees it; coming back it waits for a click as above.

namespace engine::client {

class PointerCapture {
  public:
    // The game's wish this frame: walking the store (App::pointerLocked).
    void Walking(bool walking) {
        if (walking != walking_) captured_ = false;  // free both ways: a screen came or went
        walking_ = walking;
    }
    // Tab.
    void Toggle() {
        if (walking_) captured_ = !captured_;
    }
    // A left press while walking with the pointer free, `onKey` when a UI element is under it.
    // True when the press only captured the mouse: the game must not see it (nor its release).
    bool Press(bool onKey) {
        if (!walking_ || captured_ || onKey) return false;
        captured_ = true;
        return true;
    }
    void FocusLost() { captured_ = false; }

    bool walking() const { return walking_; }
    bool captured() const { return walking_ && captured_; }

  private:
    bool walking_ = false;
    bool captured_ = false;
};

}  // namespace engine::client
