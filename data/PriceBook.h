#pragma once
// The selling prices the player sets, per good, in cents, saved as one JSON object under
// "StorePrices" ({"Milk": 300, ...}). A good without an entry sells at its catalogue price;
// an entry that is not a whole number of cents within the sane range (1 cent to ten times the
// catalogue price, at least $100) falls back to the catalogue price with one log line, and is
// dropped from the book.
// What the store paid (the wholesale cost the order screen charges) is the catalogue's
// RetailPrice and is not set here.

#include "data/Money.h"
#include "data/ShopItem.h"

#include <map>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

class PriceBook {
  public:
    static constexpr const char* kKey = "StorePrices";

    // The price set for the good, or its catalogue price.
    static money::Cents PriceOf(engine::Engine& eng, const ShopItem::Item& good);
    // The catalogue price.
    static money::Cents CatalogueOf(const ShopItem::Item& good) {
        return money::FromPrice(good.SellingPrice);
    }
    // The highest price the book takes for the good.
    static money::Cents Highest(const ShopItem::Item& good);
    // Sets the good's price; false (nothing saved) when out of range.
    static bool Set(engine::Engine& eng, const ShopItem::Item& good, money::Cents price);
    // Back to the catalogue price.
    static void Clear(engine::Engine& eng, const std::string& name);
    // Whether a price text (what the player typed, or a saved value) is a usable price.
    static std::optional<money::Cents> Check(const ShopItem::Item& good, double value);
    // How likely a customer leaves the good on the shelf at this price: 0 at the catalogue
    // price or below, rising to 1 at twice the catalogue price.
    static float SkipChance(const ShopItem::Item& good, money::Cents price);
};

}  // namespace game
