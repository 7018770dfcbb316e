#pragma once
// The first-run tutorial's two static callbacks, held below every folder that calls them: the
// live tutorial manager (tasks/TutorialManager.h) sets them when it is created, the checkout
// calls TutroialFinish after a sale. Calling one that nobody set does nothing.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Events.h"

namespace game {

struct TutorialHooks {
    struct ShowTag {};
    struct FinishTag {};
    using ShowSlot = engine::Slot<int, bool, bool>;
    // The live manager's ActiveTutorial(index, Show, callEvent).
    static inline engine::PerEngine<ShowSlot, ShowTag> ShowTutorial;
    // Finishes the tutorial for good (the manager's Finsih).
    static inline engine::PerEngine<engine::Slot<>, FinishTag> TutroialFinish;
    // The settings-store key written when the tutorial is finished; only its presence counts.
    static constexpr const char* kFinishKey = "TutorialFinish";
    // Whether it is there (a value other than the game's 1 is set aside with a line and reads
    // not finished).
    static bool Finished(engine::Engine& eng);
};

}  // namespace game
