#pragma once
// The sale under way at the counter, as one value: the goods laid out (each with the price it
// is sold at and the shelf piece held for it), how many are scanned, the total in cents, how
// the customer pays and where the sale stands. The scanner owns it and is the only writer;
// the register and the terminal show it, the income and the day's books read it.
//
//     Free -> Scanning (goods laid out) -> AwaitingPayment (all scanned) -> Paid | Abandoned
//
// A paid sale's pieces leave the store; an abandoned sale's pieces go back on the shelves.

#include "data/Money.h"
#include "data/ShopItem.h"
#include "market/Item.h"

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

#include <string>
#include <vector>

namespace game {

enum class PayWith { Cash = 0, Card = 1 };
SM_ENUM(PayWith, Cash, Card)

enum class SaleState { Free = 0, Scanning = 1, AwaitingPayment = 2, Paid = 3, Abandoned = 4 };
SM_ENUM(SaleState, Free, Scanning, AwaitingPayment, Paid, Abandoned)

struct SaleLine {
    ShopItem::Item Good;     // the catalogue record
    money::Cents Price = 0;  // what the customer pays for it
    money::Cents Cost = 0;   // what the store paid for it
    bool Scanned = false;
    engine::Handle<Item> Piece;  // the shelf piece held for this line
    SM_RECORD(SaleLine, Good, Price, Cost, Scanned, Piece)
};

struct Sale {
    std::vector<SaleLine> Goods;  // in laying-out order
    int32_t Scanned = 0;          // lines scanned so far
    money::Cents Total = 0;       // the scanned lines' prices
    PayWith Payment = PayWith::Card;
    SaleState State = SaleState::Free;
    money::Cents Tendered = 0;  // notes a cash customer handed over
    money::Cents Change = 0;    // change counted out of the drawer so far
    SM_RECORD(Sale, Goods, Scanned, Total, Payment, State, Tendered, Change)

    bool Open() const {
        return State == SaleState::Scanning || State == SaleState::AwaitingPayment;
    }
    int Unscanned() const { return static_cast<int>(Goods.size()) - Scanned; }
    // What the whole sale costs the customer, scanned or not.
    money::Cents Due() const {
        money::Cents sum = 0;
        for (const auto& l : Goods) sum += l.Price;
        return sum;
    }
    // What the store paid for the goods.
    money::Cents CostOfGoods() const {
        money::Cents sum = 0;
        for (const auto& l : Goods) sum += l.Cost;
        return sum;
    }
    // What the sale pays into the wallet: each line's price in whole units.
    int Income() const {
        int units = 0;
        for (const auto& l : Goods) units += money::WholeUnits(l.Price);
        return units;
    }
    // Counts the first unscanned line of the good: scanned, its price added to the total.
    // Null when no line of that name waits.
    const SaleLine* Scan(const std::string& name) {
        for (auto& l : Goods)
            if (!l.Scanned && l.Good.Name == name) {
                l.Scanned = true;
                ++Scanned;
                Total += l.Price;
                return &l;
            }
        return nullptr;
    }
    std::vector<ShopItem::Item> Records() const {
        std::vector<ShopItem::Item> out;
        out.reserve(Goods.size());
        for (const auto& l : Goods) out.push_back(l.Good);
        return out;
    }
};

}  // namespace game
