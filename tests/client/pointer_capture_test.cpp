// The mouse while walking the store: free whenever the store comes back, so the first click on
// a key presses it; a click on the store takes the mouse for looking and does nothing else; Tab
// switches at any time.
#include "platform/client/PointerCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::client::PointerCapture;

// One step of what happens and what follows from it.
struct Step {
    enum What { Walk, Screen, Tab, ClickKey, ClickStore, LeaveWindow } what;
    bool captured;           // the mouse looks around afterwards
    bool gameSeesIt = true;  // for clicks: the press reaches the game (the key, or Action)
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(PointerCapture, TheFirstClickOnAKeyAlwaysPressesIt) {
    using S = Step;
    const std::vector<Case> cases{
        {"a level starts: the pointer waits free, a click on the store looks",
         {{S::Walk, false}, {S::ClickStore, true, false}, {S::ClickStore, true, true}}},
        {"a key right after a popup closed is pressed",
         {{S::Walk, false},
          {S::ClickStore, true, false},
          {S::Screen, false},
          {S::Walk, false},
          {S::ClickKey, false, true}}},
        {"Tab frees and takes the mouse, whatever came before",
         {{S::Walk, false},
          {S::Tab, true},
          {S::Tab, false},
          {S::ClickKey, false, true},
          {S::Tab, true},
          {S::Screen, false},
          {S::Walk, false},
          {S::Tab, true}}},
        {"Tab over a screen does nothing",
         {{S::Screen, false}, {S::Tab, false}, {S::ClickKey, false, true}}},
        {"leaving the window frees the mouse until a click on the store",
         {{S::Walk, false},
          {S::ClickStore, true, false},
          {S::LeaveWindow, false},
          {S::ClickKey, false, true},
          {S::ClickStore, true, false}}},
    };
    for (const Case& c : cases) {
        PointerCapture p;
        int i = 0;
        for (const Step& s : c.steps) {
            bool seen = true;
            switch (s.what) {
                case S::Walk:
                    p.Walking(true);
                    break;
                case S::Screen:
                    p.Walking(false);
                    break;
                case S::Tab:
                    p.Toggle();
                    break;
                // A press while captured never reaches the capture: the view's Action takes it.
                case S::ClickKey:
                    seen = p.captured() || !p.Press(true);
                    break;
                case S::ClickStore:
                    seen = p.captured() || !p.Press(false);
                    break;
                case S::LeaveWindow:
                    p.FocusLost();
                    break;
            }
            EXPECT_EQ(p.captured(), s.captured) << c.name << ", step " << i;
            if (s.what == S::ClickKey || s.what == S::ClickStore) {
                EXPECT_EQ(seen, s.gameSeesIt) << c.name << ", step " << i;
            }
            ++i;
        }
    }
}

}  // namespace
