/*
 * Keeps the player's prices as one JSON object in the settings, keyed by the good's name. Nothing
 * is cached: PriceOf, Set and Clear parse the saved text again through Saved, and Set and Clear
 * write the whole object back. Check is the one gate for a price, used both before saving and
 * after reading.
 */
#include "data/PriceBook.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

engine::Json Saved(engine::Engine& eng) {
    const std::string text = eng.settings().GetString(PriceBook::kKey, "");
    if (text.empty()) return engine::Json::object();
    // Parsing without exceptions: bad text gives a discarded value, which is not an object.
    engine::Json j = engine::Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        // Said once: the unreadable book is set aside and replaced by an empty one.
        eng.log().Info(
            "The set prices could not be read; every good sells at its catalogue price ({})",
            engine::KeepUnreadable(eng.settings(), PriceBook::kKey, text));
        // The old text has been handed to KeepUnreadable by now; this overwrites it.
        eng.settings().SetString(PriceBook::kKey, "{}");
        return engine::Json::object();
    }
    return j;
}

}  // namespace

money::Cents PriceBook::Highest(const ShopItem::Item& good) {
    // A good at $2.50 gets 10000, since 250 * 10 is less; one at $150 gets 150000.
    return std::max<money::Cents>(10000, CatalogueOf(good) * 10);
}

std::optional<money::Cents> PriceBook::Check(const ShopItem::Item& good, double value) {
    if (!std::isfinite(value) || value != std::floor(value)) return std::nullopt;
    if (value < 1.0 || value > static_cast<double>(Highest(good))) return std::nullopt;
    return static_cast<money::Cents>(value);
}

money::Cents PriceBook::PriceOf(engine::Engine& eng, const ShopItem::Item& good) {
    const engine::Json book = Saved(eng);
    auto it = book.find(good.Name);
    if (it == book.end()) return CatalogueOf(good);
    std::optional<money::Cents> price;
    if (it->is_number()) price = Check(good, it->get<double>());
    if (!price) {
        // Said once: the entry goes, so the good sells at its catalogue price from now on.
        eng.log().Info("The set price of {} ({}) is not a usable price; it sells at {}", good.Name,
                       it->dump(), money::Plain(CatalogueOf(good)));
        Clear(eng, good.Name);
        return CatalogueOf(good);
    }
    return *price;
}

bool PriceBook::Set(engine::Engine& eng, const ShopItem::Item& good, money::Cents price) {
    if (!Check(good, static_cast<double>(price))) return false;
    engine::Json book = Saved(eng);
    book[good.Name] = price;
    eng.settings().SetString(kKey, book.dump());
    return true;
}

void PriceBook::Clear(engine::Engine& eng, const std::string& name) {
    engine::Json book = Saved(eng);
    book.erase(name);
    eng.settings().SetString(kKey, book.dump());
}

float PriceBook::SkipChance(const ShopItem::Item& good, money::Cents price) {
    const money::Cents base = CatalogueOf(good);
    // A base of 0 would divide by zero below. At 200, a price of 300 gives 0.5 and 400 or more
    // gives 1.
    if (base <= 0 || price <= base) return 0.f;
    return std::clamp(static_cast<float>(price - base) / static_cast<float>(base), 0.f, 1.f);
}

}  // namespace game
