/*
 * Turns catalogue records into cards, cards into cart lines and the cart into a paid order. A card
 * and the cart share one order line object, so stepping the card's quantity rewrites the cart's
 * line, and onCountChanged then has the cart recount its total and rebuild its rows. Buying runs
 * from BuySelectedItems through the message box to Buy, which takes the cash first, then books
 * copies of the lines and empties the cart. The callbacks hold handles and test them when they
 * run.
 */
#include "ordering/OrderCart.h"
#include "ordering/ScreenBits.h"

#include "data/Money.h"
#include "economy/EconomySystemManager.h"
#include "market/GoodsUnlocks.h"
#include "market/MarketManager.h"
#include "ordering/OrderBook.h"
#include "ui/UIManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiSprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

// Rounds to two places and strips from the right: 10.50 becomes 10.5, while 30.00 loses its zeros
// and then the point. The loop stops at the point, so the zero in 30 itself stays.
std::string PlainNumber(double value) {
    std::string s = fmt::format("{:.2f}", value);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative value such as -0.001 is formatted as -0.00 and would otherwise show as -0.
    if (s == "-0") s = "0";
    return s;
}

namespace {

// Replaces the first {0}; a pattern without one comes back unchanged.
std::string Fill(std::string_view pattern, const std::string& value) {
    std::string s(pattern);
    if (auto at = s.find("{0}"); at != std::string::npos) s.replace(at, 3, value);
    return s;
}

void ShowPicture(engine::Engine& eng, const engine::Handle<engine::ui::Image>& image,
                 const SpriteRef& sprite) {
    if (auto* img = image.get()) img->sprite = eng.resources().Get<engine::ui::Sprite>(sprite.path);
}

}  // namespace

// ---- a catalogue card ----

void SupermarketInventoryItem::OnEnable() {
    // A new object and not a reset of the old one: a line already in the cart keeps its record and
    // no longer follows this card.
    CurrentSelectedItem = std::make_shared<ShopItem::Item>();
    ItemCount = 1;
}

void SupermarketInventoryItem::Refresh(const std::string& title, const SpriteRef& diplayImage,
                                       float unitPrice, const std::string& itemObject,
                                       std::function<void(const OrderLine&)> OnAddCart) {
    if (!CurrentSelectedItem) CurrentSelectedItem = std::make_shared<ShopItem::Item>();
    SetText(ItemTitle, title);
    ShowPicture(engine(), ItemImage, diplayImage);
    currentItemUnitPrice = unitPrice;
    SetText(UnitPrice, "$" + PlainNumber(unitPrice));
    CurrentSelectedItem->Name = title;
    CurrentSelectedItem->ItemSprite = diplayImage;
    CurrentSelectedItem->ItemObject = itemObject;
    // A step of 0 keeps the quantity but works out the cost again from the new unit price.
    UpdateCount(0);
    onAddCart_ = std::move(OnAddCart);
    if (auto* b = AddToCart.get()) {
        // Without this, a second Refresh would leave two listeners and one press would add the
        // line twice.
        b->onClick.RemoveAllListeners();
        engine::Handle<SupermarketInventoryItem> self(this);
        b->onClick.AddListener([self] {
            if (auto* card = self.get()) card->AddToCartNow();
        });
    }
}

// Sets the quantity and writes it and the cost into the shared line before onCountChanged runs, so
// the cart recounts with the new values. At 12 a step of +1 stays at 12; at 1 a step of -1 gives 0
// and goes back to 1. Three pieces at 2.5 cost 7.5.
void SupermarketInventoryItem::UpdateCount(int number) {
    int n = std::min(ItemCount + number, kMaxCount);
    if (n < 2) n = 1;
    ItemCount = n;
    SetText(ItemCounts, std::to_string(n));
    TotalSelectedAmount = currentItemUnitPrice * static_cast<float>(n);
    SetText(TotalAmount, "Total $" + PlainNumber(TotalSelectedAmount));
    if (!CurrentSelectedItem) CurrentSelectedItem = std::make_shared<ShopItem::Item>();
    CurrentSelectedItem->boughtAmount = n;
    CurrentSelectedItem->RetailPrice = TotalSelectedAmount;
    if (onCountChanged) onCountChanged();
}

void SupermarketInventoryItem::AddToCartNow() {
    // AddLine gets here without the button, so switching the button off in Lock is not enough.
    if (LockedUntil > 0) return;
    if (onAddCart_ && CurrentSelectedItem) onAddCart_(CurrentSelectedItem);
}

// Call it after Refresh, whose UpdateCount writes a price into TotalAmount and would replace the
// caption set here. The level is at least 1 because 0 stands for an open card.
void SupermarketInventoryItem::Lock(int shopLevel) {
    LockedUntil = std::max(1, shopLevel);
    SetText(TotalAmount, "Unlocks at");
    for (const auto& key : {Add, Subtract, AddToCart})
        if (engine::ui::Button* b = key.get()) b->interactable = false;
    if (engine::ui::Button* b = AddToCart.get())
        if (engine::GameObject* face = b->gameObject().Find("Text"))
            if (auto* t = face->GetComponent<engine::ui::Text>()) {
                t->text = "Shop Level " + std::to_string(LockedUntil);
                t->fontStyle = engine::ui::FontStyle::Normal;  // fits the key as bold does not
            }
    if (auto* img = ItemImage.get()) img->color.a = 0.45f;
}

// ---- a cart line ----

void SupermarketSelectedItem::Refresh(const OrderLine& thisItem, std::function<void()> DeleteItem) {
    if (!thisItem) return;
    ShowPicture(engine(), ItemImage, thisItem->ItemSprite);
    SetText(ItemName, thisItem->Name);
    SetText(ItemCount, "Quantity : " + std::to_string(thisItem->boughtAmount));
    SetText(ItemCost, "Total Cost $" + PlainNumber(thisItem->RetailPrice));
    delete_ = std::move(DeleteItem);
    if (auto* b = Delete.get()) {
        b->onClick.RemoveAllListeners();
        engine::Handle<SupermarketSelectedItem> self(this);
        b->onClick.AddListener([self] {
            if (auto* line = self.get()) line->DeleteNow();
        });
    }
}

void SupermarketSelectedItem::DeleteNow() {
    // Leads to SupermarketInventory::Remove, which has the rows destroyed, this one among them, so
    // nothing that uses the row should follow the call.
    if (delete_) delete_();
}

// ---- the screen and the cart ----

void SupermarketInventory::OnEnable() {
    Refresh();
    UpdateSelectedItemList();
}

// Builds the cards anew, with new order lines. Lines already in the cart stay there but no longer
// follow a card.
void SupermarketInventory::Refresh() {
    DestroyChildren(world(), MarketItemsParent.get());
    if (MarketItems) {
        engine::Handle<SupermarketInventory> self(this);
        const std::vector<std::string> unlocked = GoodsUnlocks::Unlocked(engine());
        for (const auto& rec : MarketItems->AllShopItems) {
            auto* card =
                world().Instantiate(MarketItemPrefab, {}, {1, 0, 0, 0}, MarketItemsParent.get());
            if (!card) continue;
            card->setName(rec.Name);
            auto* c = card->GetComponent<SupermarketInventoryItem>();
            if (!c) continue;
            // Runs before onCountChanged is set, so the count update inside it does not rebuild
            // the cart for a new card.
            c->Refresh(rec.Name, rec.ItemSprite, rec.RetailPrice, rec.ItemObject,
                       [self](const OrderLine& line) {
                           auto* inv = self.get();
                           if (!inv) return;
                           inv->UpdateTotalCount(line);
                           // The screen shows the new line in the cart at once.
                           inv->UpdateSelectedItemList();
                       });
            // A line already in the cart follows its card's quantity, and so does the total.
            c->onCountChanged = [self, card = engine::Handle<SupermarketInventoryItem>(c)] {
                auto* inv = self.get();
                auto* item = card.get();
                if (!inv || !item) return;
                const auto& cart = inv->CurrentSelectedItems;
                // Compared by pointer: a card whose line is not in the cart can be stepped without
                // touching the total.
                if (std::find(cart.begin(), cart.end(), item->CurrentSelectedItem) == cart.end())
                    return;
                inv->UpdateTotalCount();
                inv->UpdateSelectedItemList();
            };
            if (const int level = GoodsUnlocks::LevelOf(engine(), rec.Name);
                level > 1 &&
                std::find(unlocked.begin(), unlocked.end(), rec.Name) == unlocked.end())
                c->Lock(level);
        }
    }
    SetText(TotalBoughtItemAmount, "$" + PlainNumber(CurrentCost));
}

// A null line adds nothing, but the total is still recounted.
void SupermarketInventory::UpdateTotalCount(const OrderLine& thisItem) {
    if (thisItem) CurrentSelectedItems.push_back(thisItem);
    UpdateTotalCount();
}

void SupermarketInventory::UpdateTotalCount() {
    float cost = 0.f;
    // The running sum is held within the limit: 9990 plus a line of 30 gives 10000. A card added
    // twice is counted twice.
    for (const auto& line : CurrentSelectedItems)
        if (line) cost = std::clamp(cost + line->RetailPrice, 0.f, kMaxCost);
    CurrentCost = cost;
    SetText(TotalBoughtItemAmount, "$" + PlainNumber(CurrentCost));
}

void SupermarketInventory::UpdateSelectedItemList() {
    DestroyChildren(world(), SelectedItemListParent.get());
    engine::Handle<SupermarketInventory> self(this);
    for (const auto& line : CurrentSelectedItems) {
        auto* go =
            world().Instantiate(SelectedItemPrefab, {}, {1, 0, 0, 0}, SelectedItemListParent.get());
        if (!go) continue;
        if (line) go->setName(line->Name);
        if (auto* c = go->GetComponent<SupermarketSelectedItem>()) {
            // The row remembers the line's address because an index would shift when an earlier
            // row is deleted. Remove compares the address and does not read through it.
            const ShopItem::Item* raw = line.get();
            c->Refresh(line, [self, raw] {
                if (auto* inv = self.get()) inv->Remove(raw);
            });
        }
    }
}

// Takes out the first entry with this address, so a card that was added twice loses one entry per
// press. The erase may free the line, so the pointer must not be read afterwards.
void SupermarketInventory::Remove(const ShopItem::Item* line) {
    auto it = std::find_if(CurrentSelectedItems.begin(), CurrentSelectedItems.end(),
                           [line](const OrderLine& l) { return l.get() == line; });
    if (it == CurrentSelectedItems.end()) return;
    CurrentSelectedItems.erase(it);
    UpdateSelectedItemList();
    UpdateTotalCount();
}

void SupermarketInventory::BuySelectedItems() {
    // A quantity changed on a card after its line was added has changed the line already:
    // the total is brought up to date before the player is asked to pay it.
    UpdateTotalCount();
    auto ui = UIManager::instance;
    engine::Handle<SupermarketInventory> self(this);
    auto yes = [self] {
        if (auto* inv = self.get()) inv->Buy();
    };
    if (!ui) {
        // Without a UI manager there is nobody to ask, so the purchase goes ahead at once.
        yes();
        return;
    }
    ui->DisplayMessageBox(MessageBoxType::Message, Fill(kConfirmText, PlainNumber(CurrentCost)),
                          true, true, false, yes);
}

void SupermarketInventory::Buy() {
    UpdateTotalCount();
    const int c = money::WholeUnits(money::FromPrice(CurrentCost));
    auto wallet = EconomySystemManager::instance;
    // A total of 0 units needs no wallet; for anything above that, a missing wallet counts as not
    // paid.
    const bool paid = c == 0 || (wallet && wallet->TrySpend(c));
    if (!paid) {
        if (auto ui = UIManager::instance)
            ui->DisplayMessageBox(MessageBoxType::Message, kNoCashText, false, false, true);
        // The cart is left as it was, so the player can delete lines and try again.
        return;
    }
    engine().log().Info("Current Cart object cost is {}", c);

    std::vector<ShopItem::Item> lines;
    for (const auto& line : CurrentSelectedItems)
        if (line) lines.push_back(*line);
    OrderBook::Place(engine().settings(), lines);
    if (auto market = MarketManager::instance)
        for (const auto& line : lines) market->BuyItems(line);

    CurrentSelectedItems.clear();
    UpdateSelectedItemList();
    UpdateTotalCount();
    // Presses the screen's own close key, so buying leaves the screen the same way as closing it
    // by hand.
    if (auto* close = CloseButton.get()) close->onClick.Invoke();
}

// Cards waiting to be destroyed are passed over, because after a Refresh an old card may still sit
// beside the new one of the same name.
SupermarketInventoryItem* SupermarketInventory::CardOf(const std::string& name) const {
    auto* parent = MarketItemsParent.get();
    if (!parent) return nullptr;
    for (const auto& child : parent->children())
        if (!child->pendingDestroy() && child->name() == name)
            return child->GetComponent<SupermarketInventoryItem>();
    return nullptr;
}

void SupermarketInventory::StepCount(const std::string& name, int number) {
    if (auto* card = CardOf(name)) card->UpdateCount(number);
}

void SupermarketInventory::AddLine(const std::string& name) {
    if (auto* card = CardOf(name)) card->AddToCartNow();
}

void SupermarketInventory::DeleteLine(int index) {
    if (index < 0 || index >= static_cast<int>(CurrentSelectedItems.size())) return;
    // The address is enough to find the line again, but if the card was added twice, the earlier
    // entry goes.
    Remove(CurrentSelectedItems[static_cast<size_t>(index)].get());
}

}  // namespace game
