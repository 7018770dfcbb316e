#include "ordering/OrderBook.h"

#include "platform/settings/SettingsStore.h"

namespace game::OrderBook {

OrderBookData Load(const engine::SettingsStore& store) {
    OrderBookData book;
    if (!store.HasKey(kKey)) return book;
    if (!engine::FromJsonText(store.GetString(kKey), book)) book = {};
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
        DeliveryLine& d = book.Lines.emplace_back();
        d.Id = book.NextId++;
        d.Name = l.Name;
        d.ItemObject = l.ItemObject;
        d.Count = l.boughtAmount;
        d.Cost = l.RetailPrice;
    }
    Save(store, book);
}

int PiecesPending(const OrderBookData& book) {
    int n = 0;
    for (const auto& l : book.Lines) n += l.Count;
    return n;
}

}  // namespace game::OrderBook
