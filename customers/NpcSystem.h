#pragma once
// Brings customers into the store. When the customer system's object is enabled (the market
// manager activates it when the store opens) it schedules CharacterPerLevel arrivals, each
// after 1, 2 or 3 seconds; every arrival places a random template of NpcsList at the entrance,
// under NpcParent. InitNewNpc brings one more on the next frame (wired to a leaving customer's
// TaskCompleteEvent to keep the store busy).
//
// With ReplaceLeavers every customer placed here gets InitNewNpc as a listener of its
// TaskCompleteEvent, so a served customer is replaced. MaxCustomers (0: no limit) caps the arrivals
// of the system's whole life; the autoplay run uses it to serve an exact number of customers.

#include "customers/NpcBehviour.h"

#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

class NpcSystem : public engine::Component {
    SM_COMPONENT(NpcSystem, instance, NpcsList, NpcStartTransform, NpcParent, CharacterPerLevel,
                 MaxCustomers, ReplaceLeavers, Arrived, Closed)
  public:
    static inline engine::Instance<NpcSystem> instance;
    std::vector<std::string> NpcsList;  // customer templates (paths)
    engine::Handle<engine::GameObject> NpcStartTransform;  // the entrance point
    engine::Handle<engine::GameObject> NpcParent;
    int32_t CharacterPerLevel = 0;
    int32_t MaxCustomers = 0;     // arrivals allowed over the system's life (0: any number)
    bool ReplaceLeavers = false;  // each served customer's TaskCompleteEvent brings a new one
    int32_t Arrived = 0;          // customers placed so far
    bool Closed = false;          // the store is closed: nobody comes in
    // What the store's content does to each customer placed (its shopping list), if anything.
    std::function<void(engine::GameObject& customer)> onArrive;

    void Awake() override;
    void OnEnable() override;

    // Places one customer now (nobody when NpcsList is empty or the cap is reached).
    void NpcInit();
    // One more customer on the next frame.
    void InitNewNpc();
    // Customers now in the scene.
    int LiveCount() const;
    // Opens the doors again: CharacterPerLevel arrivals, as when the store opened.
    void OpenDoors();

  private:
    engine::Routine ArriveAfter(float seconds);
    bool warnedEmpty_ = false;
};

// Declared for the counter's customers; nothing uses its list.
class QueSystem : public engine::Component {
    SM_COMPONENT(QueSystem, instance, allCurrentCounterNpcs)
  public:
    static inline engine::Instance<QueSystem> instance;
    std::vector<engine::Handle<NpcBehviour>> allCurrentCounterNpcs;
    void Awake() override { instance = engine::Handle<QueSystem>(this); }
};

}  // namespace game
