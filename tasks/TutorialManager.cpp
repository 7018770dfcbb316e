#include "tasks/TutorialManager.h"

#include "platform/engine/Engine.h"

namespace game {

bool TutorialManager::Finished(engine::Engine& eng) {
    return TutorialHooks::Finished(eng);
}

void TutorialManager::Awake() {
    const bool finished = Finished(engine());
    // A finished tutorial never shows again: the object goes, the rest of the set-up still runs
    // (without showing a step).
    if (finished) gameObject().SetActive(false);
    ShowTutorial.Set([self = handle<TutorialManager>()](int index, bool show, bool callEvent) {
        if (auto* t = self.get()) t->ActiveTutorial(index, show, callEvent);
    });
    engine::Instance<TutorialManager>::In(engine()) = handle<TutorialManager>();
    TutroialFinish.Set([] { Finsih(); });
    if (!finished) ActiveTutorial(0, true, false);
}

void TutorialManager::OnDestroy() {
    // Only the manager that set the callback clears it; a newer one keeps its own.
    if (engine::Instance<TutorialManager>::In(engine()).get() != this) return;
    if (auto* slot = ShowTutorial.get()) slot->Clear();
    engine::Instance<TutorialManager>::In(engine()) = nullptr;
}

void TutorialManager::ActiveTutorial(int index, bool Show, bool callEvent) {
    if (index != Count) return;  // strictly in order, each step once
    for (auto& step : TutorialSequenceList)
        if (auto* s = step.get()) s->SetActive(false);
    if (Show && index >= 0 && static_cast<size_t>(index) < TutorialSequenceList.size())
        if (auto* s = TutorialSequenceList[static_cast<size_t>(index)].get()) s->SetActive(true);
    if (callEvent) CallEventOnTutorial.Invoke();
    Count += 1;
}

void TutorialManager::ShowSpecificTutorial(int number) {
    (void)number;
    engine().log().Info("Tutorial change is called here");
}

void TutorialManager::Finsih() {
    if (auto* eng = engine::Engine::Current()) eng->settings().SetInt(kFinishKey, 1);
}

}  // namespace game
