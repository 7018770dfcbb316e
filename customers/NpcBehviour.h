#pragma once
// A customer: a walking person with a shopping list. It walks named waypoint paths: from the
// entrance to the rack holding the first goods on its list (RackPath), then to its place in
// the checkout queue ("Que1", "Que2" ...), and after paying along its OutPath to the exit,
// where it is removed. Trigger zones along the way (NpcInteraction) and its take animation
// (TakeAnimationBehaviour) move it on; the checkout (CheckoutQueue) serves it.
//
// Queue places: a customer's place is its position in the checkout's queue (ordered by the
// moment customers started picking). When the head is served everyone behind moves up one
// place. A customer whose place has no "Que" path in the scene waits by its rack until a
// place frees.
//
// Leaving a rack, a customer first steps back along the way it came (to the aisle) before it
// walks its queue path, so it never cuts through the racks.
//
// A customer that finds none of its list on the shelves when it reaches its rack waits there
// (waitingForGoods) with the missing good's bubble, its patience draining (CustomerMood), and
// takes its goods as soon as any of them is shelved. Out of patience, or when the store
// closes, it gives up for missing goods.

#include "core/Callback.h"
#include "data/ShopItem.h"

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/scene/Animator.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Waypoints.h"

#include <string>
#include <vector>

namespace game {

class NpcPurchase;

// Names the customer content and code share.
struct CustomerNames {
    static constexpr const char* Tag = "Npc";           // the customer's collider
    static constexpr const char* ExitTag = "EndPoint";  // the exit trigger
    static constexpr const char* QueuePrefix = "Que";
    static constexpr const char* PickTrigger = "Pickable";
    static constexpr const char* WalkTrigger = "Walk";
    static constexpr const char* TakeState = "Take";
};

class NpcBehviour : public engine::Component {
    SM_COMPONENT(NpcBehviour, TaskCompleteEvent, OutPath, npcPurchase, ShoppingDone, isFinished,
                 destroyDelay, hasPicked, waitingForPlace, waitingForGoods)
  public:
    engine::AuthoredEvent<> TaskCompleteEvent;  // served, turning to leave
    std::string OutPath;                        // the exit path
    engine::Handle<NpcPurchase> npcPurchase;
    bool ShoppingDone = false;     // served: never places goods again
    bool isFinished = false;       // reached the exit
    float destroyDelay = 0.5f;     // seconds from the exit to removal
    bool hasPicked = false;        // took its goods at a rack (queued from then on)
    bool waitingForPlace = false;  // queued, but its place has no path yet: waits by the rack
    bool waitingForGoods = false;  // at its rack, none of its list on the shelves: waits there

    engine::PathFollower* moveRef() const;
    engine::Animator* animator() const;
    // The path to the first rack holding the first goods on the list ("Rack3" when none).
    std::string RackPath() const;
    // "Que" + this customer's place in the queue (the queue length for one not queued).
    std::string CounterPath() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Walks the registered path `Path`. "moveRef is not set properly." without a follower.
    void SwitchPath(const std::string& Path);
    void PickNow();
    // At the rack: takes its goods and joins the queue, or waits for them when none of its
    // list is on the shelves.
    void ReachRack();
    // Whether any good on its list rests on the shelves (true without a market to ask).
    bool FindsGoods() const;
    void ItemPicked();
    void PlaceItemsOnTable();
    void AllDoneGetOut();
    // Gives up without paying: leaves the queue (a sale of its goods at the counter ends
    // unpaid, its pieces back on the shelves) and walks out. Not a served customer: no
    // TaskCompleteEvent.
    void GiveUp();
    void GiveUp(const std::string& reason);
    static constexpr const char* kWaitedTooLong = "waited_too_long";
    static constexpr const char* kMissingGoods = "missing_goods";
    // How often a customer waiting for its goods looks at the shelves again, and shows again
    // what it misses.
    static constexpr float kLookAgainSeconds = 0.5f;
    static constexpr float kRemindSeconds = 4.f;
    // The queue moved: walk to the current place (called by the checkout).
    void TakeQueuePlace();

    // Whether the walk handed to the follower has ended.
    bool Arrived() const;
    std::string State() const;

  private:
    void WalkTo(const std::string& path, bool retrace);
    void TakeGoods();
    void ShowMissing();
    std::vector<glm::vec3> cameFrom_;  // the way to the rack, to step back along it
    float sinceLook_ = 0.f, sinceRemind_ = 0.f;
    size_t reminded_ = 0;  // which missing good the bubble showed last
};

class NpcPurchase : public engine::Component {
    SM_COMPONENT(NpcPurchase, ItemsToScan, DoNotHaveItemUI, ItemSprite)
  public:
    std::vector<std::string> ItemsToScan;                // the shopping list
    engine::Handle<engine::GameObject> DoNotHaveItemUI;  // the missing-goods bubble
    engine::Handle<engine::MeshRenderer> ItemSprite;     // the picture inside it

    static constexpr float kBubbleSeconds = 3.f;

    void ItemNotPresent(const ShopItem::Item& thisItem);
    void Hide();
    bool BubbleShown() const;
};

class NpcInteraction : public engine::Component {
    SM_COMPONENT(NpcInteraction, onTriggerWithInteactionPoint, npc, isTriggered, CollideCheckDelay)
  public:
    engine::AuthoredEvent<> onTriggerWithInteactionPoint;
    engine::Handle<NpcBehviour> npc;  // the customer that last fired the zone
    bool isTriggered = false;
    int32_t CollideCheckDelay = 1;

    void OnTriggerStay(engine::Collider& other) override;
    // Rack zone: the customer takes its goods and joins the queue (once per customer).
    void PickNow();
    // Counter zone: the customer hands over its list.
    void PlaceItemsOnCounter();
    void ResetTrigger();
};

// On the take animation state: when the state is left, the customer walks to its queue place.
class TakeAnimationBehaviour : public engine::StateMachineBehaviour {
  public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                     int layer) override;
};

}  // namespace game
