/*
 * Turns each enabling of the component into a batch of delayed arrivals. Every arrival is a
 * coroutine that waits and then calls NpcInit, which alone decides whether somebody enters. A
 * served customer's event can feed back into the same route through InitNewNpc. Arrived is not
 * reset here, so reopening continues against the same cap.
 */
#include "customers/NpcSystem.h"

#include "customers/NpcBehviour.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"

#include <algorithm>

namespace game {

void NpcSystem::Awake() {
    instance = engine::Handle<NpcSystem>(this);
}

void NpcSystem::OpenDoors() {
    Closed = false;
    OnEnable();
}

void NpcSystem::OnEnable() {
    // A store holds a few dozen people; a count from outside beyond any level's is cut.
    constexpr int kMost = 1000;
    if (CharacterPerLevel < 0 || CharacterPerLevel > kMost) {
        engine().log().Info("NpcSystem: {} customers per level is out of range; using {}",
                            CharacterPerLevel, std::clamp(CharacterPerLevel, 0, kMost));
        CharacterPerLevel = std::clamp(CharacterPerLevel, 0, kMost);
    }
    for (int i = 0; i < CharacterPerLevel; ++i) {
        const int seconds = engine().random().Range(1, 4);  // 1, 2 or 3
        StartCoroutine(ArriveAfter(static_cast<float>(seconds)));
    }
}

engine::Routine NpcSystem::ArriveAfter(float seconds) {
    if (seconds > 0.f)
        co_await engine::WaitForSeconds(seconds);
    else
        co_await engine::NextFrame{};
    NpcInit();
}

void NpcSystem::NpcInit() {
    if (NpcsList.empty()) {
        if (!warnedEmpty_) engine().log().Info("NpcSystem: no customer templates; nobody arrives");
        warnedEmpty_ = true;
        return;
    }
    // Tested when the wait ends, so closing also stops arrivals already scheduled. With
    // MaxCustomers 5 and 8 scheduled, the last 3 place nobody.
    if (Closed || (MaxCustomers > 0 && Arrived >= MaxCustomers)) return;
    // The upper bound is exclusive: 3 templates give an index of 0, 1 or 2.
    const auto& path = NpcsList[static_cast<size_t>(
        engine().random().Range(0, static_cast<int>(NpcsList.size())))];
    glm::vec3 pos{0.f};
    glm::quat rot{1.f, 0.f, 0.f, 0.f};
    if (engine::GameObject* start = NpcStartTransform.get()) {
        pos = start->transform().position();
        rot = start->transform().rotation();
    }
    engine::GameObject* customer = world().Instantiate(path, pos, rot, NpcParent.get());
    if (!customer) return;
    // Counted only after a successful placement, so a failed one uses up none of the cap.
    ++Arrived;
    if (onArrive) onArrive(*customer);
    if (auto* npc = customer->GetComponent<NpcBehviour>(); npc && ReplaceLeavers)
        npc->TaskCompleteEvent.AddPersistentListener(this, &NpcSystem::InitNewNpc);
}

void NpcSystem::InitNewNpc() {
    StartCoroutine(ArriveAfter(0.f));
}

int NpcSystem::LiveCount() const {
    const engine::GameObject* parent = NpcParent.get();
    // Without a parent set, the search starts from this system's own object.
    if (!parent) parent = &gameObject();
    return static_cast<int>(parent->GetComponentsInChildren<NpcBehviour>().size());
}

}  // namespace game
