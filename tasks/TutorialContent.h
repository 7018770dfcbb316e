#pragma once
// The first-run tutorial of story level 1: a hint card per step at the top of the screen, and
// the watcher that moves it on as the player walks, takes a good, puts it on a shelf, meets a
// customer at the counter and ends the sale. The checkout finishes the tutorial for good
// (TutorialManager::TutroialFinish) a moment after the first sale.

#include "platform/engine/Object.h"

namespace game::content {

// The hint texts, one per step, in order: as read with a keyboard and mouse, and with the
// on-screen stick and buttons (the wording follows whichever the player has while walking).
struct TutorialHint {
    const char* keys;
    const char* touch;
};
inline constexpr TutorialHint kTutorialHints[] = {
    {"Walk around your store with W A S D", "Walk around your store with the stick"},
    {"Look at the goods on a shelf and click to take one",
     "Look at the goods on a shelf and tap Action to take one"},
    {"Look at a shelf and press F to place the goods",
     "Look at a shelf and tap Place to put the goods there"},
    {"A customer is coming: meet them at the counter",
     "A customer is coming: meet them at the counter"},
    {"At the counter: click each good, then type the total",
     "At the counter: tap each good, then type the total"},
};

// Builds the tutorial below a canvas of its own in the scene and wires the watcher to the
// player. Returns the tutorial's root object.
engine::GameObject& BuildTutorial(engine::World& w, engine::GameObject& player);

}  // namespace game::content
