#pragma once
// The store's delivery point: where paid stock orders arrive and wait to be carried to the
// racks. It works the order book (ordering/OrderBook.h) while a store is open:
//  - a new line is dispatched with deliverySeconds of travel (scaled time);
//  - a travelling line arrives when its time is up, or at once when the delivery truck stands
//    in the truck bay;
//  - the pieces of arrived lines are laid out on the point's slots (as many as fit; the rest
//    follow as slots free up), ready to be taken in hand;
//  - a piece counts as delivered once it rests in a rack cell; until then it stays booked, so
//    a piece dropped on the floor or left in hand when the game ends is back on the point
//    after a restart. Full racks simply leave the goods waiting here.

#include "ordering/OrderBook.h"

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

namespace game {

class Item;

class DeliveryPoint : public engine::Component {
    SM_COMPONENT(DeliveryPoint, deliverySeconds, truckReach, slotColumns, slotRows, slotLayers,
                 slotPitch, layerPitch, Slots, TruckBay, Truck, book, Waiting, Travelling,
                 TruckAtBay)
  public:
    static inline engine::Instance<DeliveryPoint> instance;

    float deliverySeconds = 20.f;  // travel time of an order
    float truckReach = 4.5f;       // how near the truck bay the truck must stand
    int slotColumns = 4;           // the slots: a grid on the pallet, layer above layer
    int slotRows = 3;
    int slotLayers = 3;
    float slotPitch = 0.36f;
    float layerPitch = 0.42f;
    engine::Handle<engine::GameObject> Slots;     // origin of the slot grid (its centre)
    engine::Handle<engine::GameObject> TruckBay;  // where the truck unloads
    engine::Handle<engine::GameObject> Truck;
    OrderBookData book;  // the order book as last worked (read-only copy for tools)
    int Waiting = 0;     // pieces at the point (laid out or not)
    int Travelling = 0;  // pieces on their way
    bool TruckAtBay = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Works the book once, as if `seconds` of travel had passed (scripts and tests).
    void Advance(float seconds);
    // Every travelling line arrives now (what the truck at the bay does).
    void ArriveAll();
    // Pieces now laid out at the point.
    int PiecesHere() { return static_cast<int>(pieces_.size()); }

  private:
    struct Piece {
        int32_t lineId = 0;
        int slot = -1;
        engine::Handle<engine::GameObject> object;
        engine::Handle<Item> item;
    };
    void Work(float seconds, bool arriveAll);
    glm::vec3 SlotPosition(int slot) const;
    int SlotCount() const { return slotColumns * slotRows * slotLayers; }
    std::vector<Piece> pieces_;
    float sinceWork_ = 0.f;
    float sinceSave_ = 0.f;
    std::optional<std::string> seen_;  // the saved book's text as last read or written here
};

}  // namespace game
