#pragma once
// The order book: every paid stock order whose goods are not yet on a shelf, saved as JSON text
// under "PendingOrders" at every change (and flushed when an order is paid), so an order paid
// just before the game is killed still arrives after a restart.
//
// A line travels (SecondsLeft > 0, counted down by the store's delivery point while a store is
// open), then waits at the delivery point (Arrived) until its pieces are placed on racks; each
// piece placed takes one off Count, and the line goes when Count reaches 0.

#include "data/ShopItem.h"

#include "platform/engine/Reflect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Log;
class SettingsStore;
}  // namespace engine

namespace game {

struct DeliveryLine {
    int32_t Id = 0;
    std::string Name;          // the goods
    std::string ItemObject;    // their template
    int32_t Count = 0;         // pieces not yet on a shelf
    float Cost = 0.f;          // what the line cost (for the record)
    float SecondsLeft = -1.f;  // travel time left; below 0: not yet dispatched
    bool Arrived = false;      // at the delivery point
    SM_RECORD(DeliveryLine, Id, Name, ItemObject, Count, Cost, SecondsLeft, Arrived)
};

struct OrderBookData {
    int32_t NextId = 1;
    std::vector<DeliveryLine> Lines;
    SM_RECORD(OrderBookData, NextId, Lines)
};

namespace OrderBook {
inline constexpr const char* kKey = "PendingOrders";

// What a saved book may hold: far above any store's orders, small enough to load at once.
inline constexpr size_t kMaxLines = 1000;
inline constexpr int32_t kMaxPieces = 10000;  // per line
inline constexpr size_t kMaxText = 200;       // a line's names

// The saved book (an empty one when absent or unreadable), within the limits above: lines
// beyond them are cut, counts and ids brought into range. `log` (if given) hears of each
// repair in one line; the text as saved is kept aside first (engine::SavedValue).
OrderBookData Load(engine::SettingsStore& store, engine::Log* log = nullptr);
void Save(engine::SettingsStore& store, const OrderBookData& book);
// Books every line with a quantity and saves the book durably (flushed).
void Place(engine::SettingsStore& store, const std::vector<ShopItem::Item>& lines);
// Pieces ordered and not yet on a shelf.
int PiecesPending(const OrderBookData& book);
}  // namespace OrderBook

}  // namespace game
