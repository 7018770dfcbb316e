#pragma once
// The first-run tutorial: hint steps shown one at a time, strictly in order, until the first
// sale finishes it for good ("TutorialFinish" in the settings store).

#include "core/TutorialHooks.h"

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"

#include <vector>

namespace game {

class TutorialManager : public engine::Component {
    SM_COMPONENT(TutorialManager, instance, CallEventOnTutorial, TutorialSequenceList, Count)
  public:
    using ShowSlot = TutorialHooks::ShowSlot;
    // The live manager's ActiveTutorial; empty once that manager is gone.
    static constexpr auto& ShowTutorial = TutorialHooks::ShowTutorial;
    // Finsih: the checkout calls it after the first sale.
    static constexpr auto& TutroialFinish = TutorialHooks::TutroialFinish;
    static constexpr const char* kFinishKey = TutorialHooks::kFinishKey;

    // The steps of the store tutorial, in order (content and the checkout call them by name).
    enum Step : int { Walk = 0, TakeGood, PlaceGood, ServeCustomer, TypeTotal, Done };

    engine::AuthoredEvent<> CallEventOnTutorial;
    std::vector<engine::Handle<engine::GameObject>> TutorialSequenceList;  // the steps, authored
    int32_t Count = 0;  // the next step that may be shown

    void Awake() override;
    void OnDestroy() override;

    // Shows step `index` (or none when !Show) if it is the next one; any other call is ignored.
    void ActiveTutorial(int index, bool Show, bool callEvent);
    void ShowSpecificTutorial(int number);
    static void Finsih();
    void FinishNow() { Finsih(); }  // Finsih for scripts and buttons

    // The store tutorial's steps as single calls, for the player's hand, the shelves and the
    // checkout: each advances only from the step before it.
    void PlayerWalked() { ActiveTutorial(TakeGood, true, false); }
    void GoodTaken() { ActiveTutorial(PlaceGood, true, false); }
    void GoodPlaced() { ActiveTutorial(ServeCustomer, true, false); }
    void CustomerAtCounter() { ActiveTutorial(TypeTotal, true, false); }
    void SaleDone() { ActiveTutorial(Done, false, true); }

    static bool Finished(engine::Engine& eng);

    // The manager that set ShowTutorial last.
    static inline engine::Instance<TutorialManager> instance;
};

}  // namespace game
