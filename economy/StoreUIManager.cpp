/*
 * Runs both shop screens, the main store and the character store, told apart by PlayerStore. Open
 * takes the tabs from the economy data, restores the saved choices and builds tabs and cards. A
 * tap on a card for sale goes through OnItemClick, then a question, then one of the BuyWith
 * methods, and ends in Bought, which records the item, rebuilds the screen and uses it.
 * selectedItem, itemPrice and priceInGems_ carry the tapped item between these steps, so
 * OnItemClick has to come first. Button callbacks hold a handle to the manager and check it before
 * use.
 */
#include "economy/StoreUIManager.h"

#include "core/Analytics.h"
#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"
#include "platform/engine/ui/Ui.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace game {

namespace {

using engine::GameObject;
namespace ui = engine::ui;

ui::Text* TextOf(GameObject* go) {
    return go ? go->GetComponentInChildren<ui::Text>(true) : nullptr;
}

// A missing root, child or text is skipped silently, so the same calls work on templates that lack
// some of the children.
void SetText(GameObject* root, const char* child, const std::string& text) {
    if (!root) return;
    if (auto* t = TextOf(root->Find(child))) t->text = text;
}

void Show(GameObject* root, const char* child, bool on) {
    if (!root) return;
    if (auto* c = root->Find(child)) c->SetActive(on);
}

void SetPicture(engine::Engine& eng, ui::Image* img, const SpriteRef& picture,
                engine::Color tint = engine::Color::White()) {
    if (!img) return;
    // An empty picture clears the sprite instead of keeping the last one, which matters for the
    // details panel, since it is reused from item to item. The tint is written each time for the
    // same reason.
    img->sprite = picture.empty() ? nullptr : eng.resources().Get<ui::Sprite>(picture.path);
    img->color = tint;
}

// Puts a scrolled container back at its top. A container with a RectTransform has its anchored
// position reset as well; x is kept in both.
void Rewind(GameObject* container) {
    if (!container) return;
    engine::Transform& t = container->transform();
    t.setLocalPosition({t.localPosition.x, 0.f, 0.f});
    if (auto* rt = container->GetComponent<ui::RectTransform>()) rt->anchoredPosition.y = 0.f;
}

// Stands in for a purchase list when there is no wallet, so lookups run on an empty list and
// references to it stay valid.
const std::vector<ItemCost> kNoItems;

}  // namespace

// ---------------------------------------------------------------- details panel

void ObjectDetails::Init(std::string statName, SpriteRef objectImage,
                         std::vector<ItemStats> ObjectItemsStats) {
    // The panel is shared by all items, so each row is either filled or blanked here; nothing of
    // the item shown before may remain.
    gameObject().SetActive(true);
    if (auto* t = ObjectName.get()) t->text = statName;
    SetPicture(engine(), ObjectImage.get(), objectImage);
    for (size_t i = 0; i < ObjectStatsList.size(); ++i) {
        auto& row = ObjectStatsList[i];
        const ItemStats* s = i < ObjectItemsStats.size() ? &ObjectItemsStats[i] : nullptr;
        if (auto* t = row.Name.get()) t->text = s ? s->StatName : "";
        if (auto* t = row.Stats.get())
            t->text = s ? fmt::format("{} / {}", s->CurrentStats, s->TotalStats) : "";
        // The cast comes before the division, so 3 of 4 gives 0.75 even for whole numbers. A total
        // of 0 or less gives an empty bar without dividing, and a value above the total stops at a
        // full one.
        if (auto* bar = row.Bar.get())
            bar->fillAmount =
                s && s->TotalStats > 0
                    ? std::clamp(static_cast<float>(s->CurrentStats) / s->TotalStats, 0.f, 1.f)
                    : 0.f;
        // A row without a statistic is hidden (when the row has an object of its own).
        if (auto* t = row.Name.get())
            if (auto* r = t->gameObject().parent(); r && r != &gameObject()) r->SetActive(s);
        if (auto* icon = row.Icon.get()) {
            SetPicture(engine(), icon, s ? s->Icon : SpriteRef{});
            icon->setEnabled(s && !s->Icon.empty());
        }
    }
    if (ObjectItemsStats.size() > ObjectStatsList.size())
        engine().log().Info("Details panel shows {} of {} statistics of {}", ObjectStatsList.size(),
                            ObjectItemsStats.size(), statName);
}

void ObjectDetails::Close() {
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- opening

void StoreUIManager::OnEnable() {
    // Each time the screen is enabled it starts afresh on the first tab, with newly built cards.
    Open();
}

void StoreUIManager::OnDisable() {
    // Otherwise the details panel would still be open the next time the shop is shown.
    if (auto* d = _objectDetails.get()) d->gameObject().SetActive(false);
}

const char* StoreUIManager::SelectionKey() const {
    // Each screen saves under its own key, so the choices of one do not overwrite those of the
    // other.
    return PlayerStore ? kPlayerSelectionKey : kStoreSelectionKey;
}

void StoreUIManager::Open() {
    auto wallet = EconomySystemManager::instance;
    const auto* economy = wallet ? wallet->Economy.get() : nullptr;
    if (economy) {
        const auto& c = economy->EconomyData.consumableItems;
        currentStoreTab = PlayerStore ? c.PlayerSelectionItems : c.StoreItem;
    } else {
        currentStoreTab.clear();
    }
    DesignEvent(engine(), PlayerStore ? "PlayerSelection_Screen_Opened" : "Store_Screen_Opened");
    engine().log().Info("Number of tabs are : {}", currentStoreTab.size());
    selectedTab = 0;
    currentStoreTabs = currentStoreTab.empty() ? "" : currentStoreTab.front().TabName;
    // The order counts from here on: the choices are matched against currentStoreTab, so the tabs
    // must be set first, and the inventory is decoded before BuildScreen reads the bought lists to
    // tell owned cards from cards for sale.
    LoadSavedChoices();
    ShowOnly(nullptr);
    if (wallet) wallet->DecodeInventoryFromJson();
    BuildScreen();
    if (PlayerStore) ReapplyChoices();
    if (!currentStoreTab.empty()) GlideCamera(currentStoreTab.front().ItemCameraPosition);
}

// ---------------------------------------------------------------- saved choices

void StoreUIManager::LoadSavedChoices() {
    auto& store = engine().settings();
    const char* key = SelectionKey();
    SaveItemsArray.clear();
    // With nothing saved yet, the first item of each tab becomes its choice, or a blank item if
    // the tab is empty. SaveChoice writes the whole array each time, so three tabs mean three
    // writes, with one, two and three entries.
    if (!store.HasKey(key)) {
        for (size_t t = 0; t < currentStoreTab.size(); ++t) {
            const auto& tab = currentStoreTab[t];
            const ItemCost first = tab.Items.empty() ? ItemCost{} : tab.Items.front();
            engine().log().Info("{} item of {}", first.ID, tab.TabName);
            SaveChoice(static_cast<int32_t>(t), first, tab.TabName);
        }
        return;
    }
    PurchasedItems saved;
    engine::SavedValue(store, &engine().log(), key, std::string("choices under ") + key)
        .Read(saved);
    // One entry per tab, in tab order. A save with fewer tabs than the screen has, or one whose
    // entries name other tabs (written by the other screen before each had its own key), gets
    // the missing tabs' first items.
    bool changed = saved.PurchasedSave.size() != currentStoreTab.size();
    // Each tab looks at its own index first, then searches by name. Saved tabs A, B against screen
    // tabs B, A, C: B is found at index 1, A at index 0, and C gets its first item. Saved entries
    // whose tab no longer exists are dropped.
    std::vector<SaveItems> byTab;
    for (size_t t = 0; t < currentStoreTab.size(); ++t) {
        const auto& tab = currentStoreTab[t];
        const SaveItems* found = nullptr;
        if (t < saved.PurchasedSave.size() && saved.PurchasedSave[t].tabName == tab.TabName)
            found = &saved.PurchasedSave[t];
        for (size_t i = 0; !found && i < saved.PurchasedSave.size(); ++i)
            if (saved.PurchasedSave[i].tabName == tab.TabName) {
                found = &saved.PurchasedSave[i];
                changed = true;  // found at another index
            }
        if (found) {
            byTab.push_back(*found);
        } else {
            SaveItems fresh;
            fresh.tabName = tab.TabName;
            if (!tab.Items.empty()) fresh.savedItems = tab.Items.front();
            byTab.push_back(std::move(fresh));
            changed = true;
        }
    }
    SaveItemsArray = std::move(byTab);
    // Written back only if something was repaired. The check for an empty array protects the save
    // when the screen opens without tabs, for instance without a wallet: it is then left as it
    // was.
    if (changed && !SaveItemsArray.empty()) {
        PurchasedItems all;
        all.PurchasedSave = SaveItemsArray;
        store.SetString(key, engine::ToJsonText(all));
    }
}

void StoreUIManager::SaveChoice(int32_t t, const ItemCost& item, const std::string& tabName) {
    if (t < 0) return;
    engine().log().Info(
        "save with this data tab ID : {} / Current store Tab Name : {} with Item : {}", t, tabName,
        engine::ToJsonText(item));
    // The index in this array is the tab's index. Saving for a tab beyond the end fills the gap
    // with blank entries, which LoadSavedChoices later replaces because their names match no tab.
    if (static_cast<size_t>(t) >= SaveItemsArray.size())
        SaveItemsArray.resize(static_cast<size_t>(t) + 1);
    SaveItems entry;
    entry.tabName = tabName;
    entry.savedItems = item;
    SaveItemsArray[static_cast<size_t>(t)] = std::move(entry);
    PurchasedItems all;
    all.PurchasedSave = SaveItemsArray;
    const std::string text = engine::ToJsonText(all);
    engine().settings().SetString(SelectionKey(), text);
    engine().log().Info("Seleted items by Player is : {}", text);
}

void StoreUIManager::ReapplyChoices() {
    // Sends the saved item of each tab to the listeners of UseItemAction, in tab order, without
    // saving anything.
    for (const auto& s : SaveItemsArray) UseItemAction.Invoke(s.tabName, s.savedItems);
}

// ---------------------------------------------------------------- building

void StoreUIManager::DestroyChildren(GameObject* parent) {
    if (!parent) return;
    for (const auto& c : parent->children()) {
        // Switched off before being destroyed, because OpenTab, TapItem and TapOwnedItem skip
        // inactive children. A discarded card can then not be taken for a new one of the same
        // name.
        c->SetActive(false);
        world().Destroy(c.get());
    }
}

GameObject* StoreUIManager::MakeCard(const std::string& templ, GameObject* parent,
                                     const ItemCost& item) {
    auto* card = world().Instantiate(templ, {}, {1, 0, 0, 0}, parent);
    if (!card) return nullptr;
    // The object's name is the key by which TapItem and TapOwnedItem find the card, so it has to
    // be the item's ID.
    card->setName(item.ID);
    SetText(card, "name", item.ID);
    if (auto* image = card->Find("BG/Image")) {
        SetPicture(engine(), image->GetComponent<ui::Image>(), item.ItemImage, item.ImageColor);
        image->transform().setLocalScale(glm::vec3(0.8f));
    }
    return card;
}

// The purchase list of this screen inside the wallet, not a copy: Bought appends to it directly.
// Null without a wallet.
std::vector<ItemCost>* StoreUIManager::OwnedList() {
    auto* w = EconomySystemManager::instance.get();
    if (!w) return nullptr;
    return PlayerStore ? &w->playerBoughtItems.PlayerSelectionItems
                       : &w->playerBoughtItems.StoreItem;
}

// Looks in the character store's purchases on both screens. Purchases of the main store are found
// elsewhere: by FindItem in FillCards and through OwnedList in SelectButtonPressed.
bool StoreUIManager::OwnedInThisMode(const ItemCost& item) const {
    auto* w = EconomySystemManager::instance.get();
    return IsOwned(item, w ? w->playerBoughtItems.PlayerSelectionItems : kNoItems);
}

void StoreUIManager::BuildScreen() {
    DestroyChildren(LeftTab.get());
    // FillCards clears this container too, but it is not called when there are no tabs, and the
    // old cards would then stay.
    DestroyChildren(RightTab.get());
    auto self = handle<StoreUIManager>();
    for (size_t i = 0; i < currentStoreTab.size(); ++i) {
        const auto& tab = currentStoreTab[i];
        auto* button = world().Instantiate(TabPrefab, {}, {1, 0, 0, 0}, LeftTab.get());
        if (!button) continue;
        button->setName(tab.TabName);
        SetText(button, "ItemName", tab.TabName);
        if (auto* image = button->Find("BG/Image"))
            SetPicture(engine(), image->GetComponent<ui::Image>(), tab.ItemImage);
        if (static_cast<int32_t>(i) == selectedTab) {
            FillCards(tab.Items);
            currentStoreTabs = tab.TabName;
        }
        auto* b = button->GetComponent<ui::Button>();
        if (tab.Items.empty()) {
            // Locked: the mark says which tab and why, in place of the caption.
            if (b) b->interactable = false;
            Show(button, "ItemName", false);
            SetText(button, "Lock/Text", tab.TabName + "\nComing soon");
        } else {
            Show(button, "Lock", false);
            // The listener keeps the index rather than the tab itself, because Open replaces the
            // tab list; OpenTab checks the index again when it is called.
            const auto index = static_cast<int32_t>(i);
            if (b)
                b->onClick.AddListener([self, index] {
                    if (auto* s = self.get()) s->OpenTab(index);
                });
        }
        // The open tab stands out.
        if (auto* o = button->GetComponent<engine::Outline>())
            o->outlineOn = static_cast<int32_t>(i) == selectedTab;
    }
    // Only the main store has an owned column. Its cards open the details panel and do not buy or
    // use anything.
    if (!PlayerStore) {
        DestroyChildren(OwnTab.get());
        if (auto* w = EconomySystemManager::instance.get())
            for (const auto& item : w->playerBoughtItems.StoreItem) {
                auto* card = MakeCard(PlayerItemPrefab, OwnTab.get(), item);
                if (!card) continue;
                SetText(card, "Price", "Own");
                for (const char* hidden : {"Ad", "GemIcon", "CoinIcon"}) Show(card, hidden, false);
                // The item is captured by value: a later purchase appends to the list being walked
                // here, which can move its elements.
                if (auto* b = card->GetComponent<ui::Button>())
                    b->onClick.AddListener([self, item] {
                        if (auto* s = self.get())
                            if (auto* d = s->_objectDetails.get())
                                d->Init(item.ID, item.ItemImage, item.ItemStatsList);
                    });
            }
    }
    Rewind(LeftTab.get());
    Rewind(RightTab.get());
}

// Sets the outline of every card in the open tab, so at most one is lit; a null card puts them all
// out.
void StoreUIManager::Highlight(GameObject* card) {
    if (auto* area = RightTab.get())
        for (const auto& c : area->children())
            if (auto* o = c->GetComponent<engine::Outline>()) o->outlineOn = c.get() == card;
}

// Each item ends in one of three ways: skipped if bought in the main store, a card that uses the
// item if it is owned, or a card with a price that leads to OnItemClick.
void StoreUIManager::FillCards(const std::vector<ItemCost>& items) {
    DestroyChildren(RightTab.get());
    auto* wallet = EconomySystemManager::instance.get();
    const auto& boughtInStore = wallet ? wallet->playerBoughtItems.StoreItem : kNoItems;
    auto self = handle<StoreUIManager>();
    for (const auto& item : items) {
        if (FindItem(boughtInStore, item.ID)) continue;  // listed in the owned column
        auto* card =
            MakeCard(PlayerStore ? PlayerItemPrefab : StoreItemPrefab, RightTab.get(), item);
        if (!card) continue;
        auto* button = card->GetComponent<ui::Button>();
        engine::Handle<GameObject> cardHandle(card);
        // Wraps a card's action so that the card is highlighted first. Both the manager and the
        // card are held as handles, since either may be gone by the time of the tap, and without
        // the manager nothing happens.
        auto tapped = [self, cardHandle](auto&& then) {
            return [self, cardHandle, then] {
                if (auto* s = self.get()) {
                    s->Highlight(cardHandle.get());
                    then(*s);
                }
            };
        };
        if (OwnedInThisMode(item)) {
            if (PlayerStore) ShowOnly(SelectButton.get());
            SetText(card, "Price", item.OnceBuy || PlayerStore ? "Own" : std::to_string(item.Coin));
            for (const char* hidden : {"Ad", "GemIcon", "CoinIcon"}) Show(card, hidden, false);
            if (button)
                button->onClick.AddListener(tapped([item](StoreUIManager& s) {
                    s.selectedItem = item;
                    s.UseItem(item);
                    s.ShowOnly(s.SelectButton.get());
                }));
            continue;
        }
        // An ad takes precedence over gems, and gems over cash. With Gem 5 and Coin 100 the card
        // shows 5 and the gem mark; with Gem 0 it shows 100 and the cash mark; with AdUnlock it
        // shows no price, only the ad mark.
        const bool ad = item.AdUnlock, gem = !ad && item.Gem > 0;
        SetText(card, "Price", ad ? "" : std::to_string(gem ? item.Gem : item.Coin));
        Show(card, "Ad", ad);
        Show(card, "GemIcon", gem);
        Show(card, "CoinIcon", !ad && !gem);
        if (button)
            button->onClick.AddListener(
                tapped([item, gem](StoreUIManager& s) { s.OnItemClick(item, gem); }));
    }
    // OpenTab does not rewind the cards itself, so after a change of tab this delayed rewind is
    // what brings the new list to its top.
    StartCoroutine(ResetScrollLater());
}

engine::Routine StoreUIManager::ResetScrollLater() {
    co_await engine::WaitForSeconds(0.3f);
    Rewind(RightTab.get());
}

void StoreUIManager::OpenTab(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= currentStoreTab.size()) return;
    const auto& tab = currentStoreTab[static_cast<size_t>(index)];
    if (tab.Items.empty()) return;  // a tab without items cannot be opened
    selectedTab = index;
    currentStoreTabs = tab.TabName;
    FillCards(tab.Items);
    // Matched by name among active children only, because buttons discarded by a rebuild are
    // inactive and may bear the same name.
    if (auto* tabs = LeftTab.get())
        for (const auto& c : tabs->children())
            if (auto* o = c->GetComponent<engine::Outline>())
                o->outlineOn = c->activeSelf() && c->name() == tab.TabName;
    // front() is valid here because tabs without items have already returned above.
    if (PlayerStore && !OwnedInThisMode(tab.Items.front())) ShowOnly(nullptr);
    if (auto* a = AudioManager::instance.get()) a->Itemclicked();
    // In the character store a tap on an item not yet bought sends it through UseItemAction
    // without saving it. Sending the saved choices again on a change of tab replaces such a
    // preview.
    ReapplyChoices();
    GlideCamera(tab.ItemCameraPosition);
}

// ---------------------------------------------------------------- camera

void StoreUIManager::GlideCamera(glm::vec3 to) {
    if (!PlayerStoreCamera) return;
    // A glide still running is stopped first, or two routines would set the camera's position in
    // the same frames. glide_ is 0 when none runs, and a negative result of StartCoroutine is
    // stored as 0 too.
    if (glide_) StopCoroutine(static_cast<int>(glide_));
    glide_ = static_cast<uint64_t>(std::max(0, StartCoroutine(CameraGlide(to))));
}

engine::Routine StoreUIManager::CameraGlide(glm::vec3 to) {
    auto cam = PlayerStoreCamera;
    if (!cam) co_return;
    // Starts from where the camera is now, so a glide that interrupts another one continues
    // without a jump. The motion is linear: at half the time the camera is halfway.
    const glm::vec3 from = cam->transform().localPosition;
    float elapsed = 0.f;
    while (elapsed < kCameraGlideSeconds) {
        if (auto* c = cam.get())
            c->transform().setLocalPosition(from + (to - from) * (elapsed / kCameraGlideSeconds));
        co_await engine::NextFrame{};
        elapsed += engine().time().deltaTime;
    }
    // The last step in the loop falls short of the full time, so the exact target is set here.
    // Clearing glide_ afterwards keeps GlideCamera from stopping a routine that has ended.
    if (auto* c = cam.get()) c->transform().setLocalPosition(to);
    glide_ = 0;
}

// ---------------------------------------------------------------- buying

void StoreUIManager::ShowOnly(ui::Button* shown) {
    // At most one of the three buttons stays visible; passing null hides them all.
    for (auto* b : {BuyButton.get(), SelectButton.get(), AdButton.get()})
        if (b) b->gameObject().SetActive(b == shown);
}

// The main store goes straight to the question, while the character store first shows the matching
// button and lets the player see the item.
void StoreUIManager::OnItemClick(ItemCost item, bool gem) {
    selectedItem = item;
    if (item.AdUnlock) {
        if (PlayerStore)
            ShowOnly(AdButton.get());
        else
            AdButtonPressed();
    } else {
        // Kept for BuyButtonPressed and the BuyWith methods, which take no price of their own.
        itemPrice = gem ? item.Gem : item.Coin;
        priceInGems_ = gem;
        if (PlayerStore) {
            ShowOnly(BuyButton.get());
            if (auto* b = BuyButton.get()) {
                SetText(&b->gameObject(), "Price", std::to_string(itemPrice));
                Show(&b->gameObject(), "GemIcon", gem);
                Show(&b->gameObject(), "CoinIcon", !gem);
            }
        } else {
            BuyButtonPressed();
        }
    }
    // A preview only: the item reaches the listeners, but SaveChoice is not called, so the saved
    // choice stays.
    if (PlayerStore) UseItemAction.Invoke(currentStoreTabs, item);
    if (auto* a = AudioManager::instance.get()) a->Storesounds();
}

void StoreUIManager::BuyButtonPressed() {
    auto* wallet = EconomySystemManager::instance.get();
    if (!wallet) return;
    auto self = handle<StoreUIManager>();
    const bool gem = priceInGems_;
    // This only asks whether the balance is enough, so that the player is not questioned in vain.
    // The money is taken by TrySpend once the answer is yes.
    if (!wallet->CanAfford(itemPrice, gem ? EconomySystemManager::Currency::Gems
                                          : EconomySystemManager::Currency::Cash)) {
        TellInMessageBox(gem ? "You dont have enough Gems" : "You dont have enough Coins");
        return;
    }
    AskInMessageBox(
        gem ? "Do you want to buy this item using Gems" : "Do you want to buy this item using Coin",
        [self, gem] {
            if (auto* s = self.get()) gem ? s->BuyWithGem() : s->BuyWithCoin();
        });
}

void StoreUIManager::AdButtonPressed() {
    auto self = handle<StoreUIManager>();
    AskInMessageBox("Do you want to buy this item Watching Ad", [self] {
        if (auto* s = self.get()) s->BuyWithAd();
    });
}

void StoreUIManager::SelectButtonPressed() {
    // The selected item may be one that was only previewed, so it is used only if a purchase or
    // its own data makes it owned.
    const auto* owned = OwnedList();
    if (OwnedInThisMode(selectedItem) || (owned && FindItem(*owned, selectedItem.ID)))
        UseItem(selectedItem);
}

void StoreUIManager::BuyWithCoin() {
    auto* wallet = EconomySystemManager::instance.get();
    if (!wallet || selectedItem.ID.empty()) return;  // nothing tapped yet
    // Checked again here: the purchase may be called without the question before it.
    if (!wallet->TrySpend(itemPrice)) {
        TellInMessageBox("You dont have enough Coins");
        return;
    }
    Bought();
}

void StoreUIManager::BuyWithGem() {
    auto* wallet = EconomySystemManager::instance.get();
    if (!wallet || selectedItem.ID.empty()) return;  // nothing tapped yet
    if (!wallet->TrySpend(itemPrice, EconomySystemManager::Currency::Gems)) {
        TellInMessageBox("You dont have enough Gems");
        return;
    }
    Bought();
}

void StoreUIManager::BuyWithAd() {
    auto* ads = AdsManager::instance.get();
    if (!ads || selectedItem.ID.empty()) return;
    auto self = handle<StoreUIManager>();
    // The reward arrives later, and the player may have tapped another card by then. The item is
    // therefore copied now and put back as the selected one before Bought reads it.
    const ItemCost item = selectedItem;
    // Set before the ad is shown, so that the callback is in place whenever the reward comes.
    ads->RewardUser.Set([self, item] {
        if (auto* s = self.get()) {
            s->selectedItem = item;
            s->Bought();
        }
    });
    ads->ShowRewardedAd();
}

// Takes no payment and checks no price: callers must have spent the money or earned the reward
// already.
void StoreUIManager::Bought() {
    auto* wallet = EconomySystemManager::instance.get();
    auto* owned = OwnedList();
    if (!wallet || !owned) return;
    owned->push_back(selectedItem);
    // The purchase is written out before the inventory is read back, so that the reading includes
    // it. Both come before BuildScreen, which sorts the cards by the bought lists.
    wallet->EncodeInventoryToJson();
    if (auto* a = AudioManager::instance.get()) a->BuySound();
    wallet->DecodeInventoryFromJson();
    BuildScreen();
    UseItem(selectedItem);
    if (PlayerStore) ShowOnly(SelectButton.get());
}

// Saves under the open tab, so the item must belong to that tab. The choice is stored before the
// listeners hear of it.
void StoreUIManager::UseItem(ItemCost item) {
    SaveChoice(selectedTab, item, currentStoreTabs);
    UseItemAction.Invoke(currentStoreTabs, item);
}

// ---------------------------------------------------------------- for scripts

void StoreUIManager::TapItem(std::string id) {
    // Presses the first active card with this ID, so the same listeners run as for a real tap.
    // Only the open tab has cards; an item of another tab needs OpenTab first, or it is merely
    // logged as not found.
    if (auto* area = RightTab.get())
        for (const auto& c : area->children())
            if (c->activeSelf() && c->name() == id)
                if (auto* b = c->GetComponent<ui::Button>()) {
                    b->Press();
                    return;
                }
    engine().log().Info("No card {} in the open tab {}", id, currentStoreTabs);
}

void StoreUIManager::TapOwnedItem(std::string id) {
    // The same for the owned column, where the press opens the details panel.
    if (auto* area = OwnTab.get())
        for (const auto& c : area->children())
            if (c->activeSelf() && c->name() == id)
                if (auto* b = c->GetComponent<ui::Button>()) {
                    b->Press();
                    return;
                }
    engine().log().Info("No owned card {}", id);
}

}  // namespace game
