#pragma once
// What a customer asks of the store's checkout: its place in the queue, joining the queue,
// handing over its shopping list, and being forgotten when it leaves. The checkout counter
// (checkout/ItemScanner) is one; it claims `current` in its engine as it wakes, so customers
// reach it without knowing the counter's own type.

#include "core/Callback.h"

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"

#include <string>
#include <vector>

namespace game {

class NpcBehviour;
class NpcPurchase;

class CheckoutQueue : public engine::Component {
  public:
    // The checkout of the running engine (null when its scene has none).
    static inline engine::Instance<CheckoutQueue> current;

    // The queue length: the place a customer that joins now gets.
    virtual int GetQuePosition() const = 0;
    // Appends a customer to the queue; a customer already queued is not added again.
    virtual bool Enqueue(NpcBehviour& npc) = 0;
    // The customer's place in the queue, 1 for the head; 0 when it is not queued.
    virtual int PlaceOf(const NpcBehviour& npc) const = 0;
    // Forgets a customer that leaves the scene (its queue place and retry).
    virtual void Forget(const NpcBehviour& npc) = 0;
    // The customer at the counter hands over its list: `done` runs when it is served,
    // `retry` when the counter was busy and has come free.
    virtual void PlaceScanItem(NpcPurchase& list, const std::vector<std::string>& items,
                               Action done, Action retry) = 0;
    // The customer whose goods lie on the counter (null when free).
    virtual NpcBehviour* saleCustomer() const = 0;
};

}  // namespace game
