/*
 * Keeps the order book as one JSON value in the settings store. Load reads it and brings it within
 * the limits, Place appends the bought goods as new lines, and Save writes the whole book back.
 * Place loads, changes and saves in one go, so code that saves a copy loaded earlier would drop
 * the lines Place has added since.
 */
#include "ordering/OrderBook.h"

#include "platform/engine/Bounded.h"
#include "platform/engine/SavedText.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::OrderBook {

OrderBookData Load(engine::SettingsStore& store, engine::Log* log) {
    OrderBookData book;
    engine::SavedValue saved(store, log, kKey, "order book");
    if (!saved.Present()) return book;
    if (!saved.Read(book)) return {};
    saved.Trim(book.Lines, kMaxLines);
    int32_t highest = 0;
    size_t repaired = 0;
    for (DeliveryLine& l : book.Lines) {
        const DeliveryLine was = l;
        l.Count = std::clamp(l.Count, 0, kMaxPieces);
        engine::TrimSavedText(l.Name, kMaxText);
        engine::TrimSavedText(l.ItemObject, kMaxText);
        if (!std::isfinite(l.SecondsLeft)) l.SecondsLeft = -1.f;
        if (!std::isfinite(l.Cost)) l.Cost = 0.f;
        // NaN compares unequal even to itself, so a repaired SecondsLeft is detected through
        // isfinite and not with !=.
        if (l.Count != was.Count || l.Name != was.Name || l.ItemObject != was.ItemObject ||
            std::isfinite(was.SecondsLeft) != std::isfinite(l.SecondsLeft))
            ++repaired;
        highest = std::max(highest, l.Id);
    }
    // New ids follow the highest in the book and stay far from the top of the range.
    constexpr int32_t kIdRoom =
        std::numeric_limits<int32_t>::max() - static_cast<int32_t>(kMaxLines) * 100;
    // A book whose highest id is 7 but whose NextId says 5 goes on with 8, so a new line does not
    // share an id with a booked one.
    if (book.NextId <= highest || book.NextId < 1 || book.NextId > kIdRoom) {
        const int32_t next = highest < kIdRoom ? highest + 1 : 1;
        if (book.NextId < 1 || book.NextId > kIdRoom) ++repaired;
        book.NextId = next;
    }
    if (repaired) saved.Note(std::to_string(repaired) + " value(s) out of bounds, repaired");
    return book;
}

void Save(engine::SettingsStore& store, const OrderBookData& book) {
    store.MarkUrgent(kKey);  // goods paid for and on their way: commit at once
    store.SetString(kKey, engine::ToJsonText(book));
}

void Place(engine::SettingsStore& store, const std::vector<ShopItem::Item>& lines) {
    OrderBookData book = Load(store);
    for (const auto& l : lines) {
        if (l.boughtAmount <= 0 || l.ItemObject.empty()) continue;
        // SecondsLeft and Arrived keep their defaults, -1 and false, which mark the line as not
        // yet dispatched.
        DeliveryLine& d = book.Lines.emplace_back();
        d.Id = book.NextId;
        book.NextId = engine::bounded::Add(book.NextId, 1);
        d.Name = l.Name;
        d.ItemObject = l.ItemObject;
        d.Count = l.boughtAmount;
        d.Cost = l.RetailPrice;
    }
    Save(store, book);
}

int PiecesPending(const OrderBookData& book) {
    int n = 0;
    // A negative count adds 0, so it cannot cancel out another line's pieces.
    for (const auto& l : book.Lines) n = engine::bounded::Add(n, std::max(l.Count, 0));
    return n;
}

}  // namespace game::OrderBook
