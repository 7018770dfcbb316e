/*
 * Runs the computer's web store and bills: it loads the state, builds the pages from prefabs and
 * takes the cash. A click on a card or a Pay button ends in StoreManager::Buy or PayBill, which
 * look the entry up by name. A successful payment calls Changed, which saves the state and then
 * has ComputerManager rebuild the page on show. Button callbacks hold handles and check them on
 * use, since a rebuild destroys the cards and rows they came from.
 */
#include "ordering/WebStore.h"
#include "ordering/ScreenBits.h"

#include "ads/AdsManager.h"
#include "economy/EconomySystemManager.h"
#include "ui/UIManager.h"

#include "platform/engine/App.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiSprite.h"

#include <chrono>
#include <ctime>

namespace game {

namespace {

constexpr const char* kAssetPath = "StoreSystemScriptableObject";

// Formats a moment in the machine's local time zone. The pattern gives 19 characters for a
// four-digit year, so the 32-character buffer has room.
std::string LocalStamp(std::chrono::system_clock::time_point t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

// ---- the store state ----

void StoreManager::Awake() {
    LoadData();
}

void StoreManager::LoadData() {
    // Only the first call copies the authored state. A later call keeps what is in memory unless a
    // saved value replaces it.
    if (!storeData) {
        auto authored = engine().resources().LoadAsset<StoreSystemScriptableObject>(kAssetPath);
        // A private copy: the asset object is shared by every caller and stays as authored.
        storeData = std::make_shared<StoreSystemScriptableObject>(
            authored ? *authored : StoreSystemScriptableObject{});
    }
    engine::SavedValue saved(engine().settings(), &engine().log(), kSaveKey,
                             std::string("web store under \"") + kSaveKey + "\"");
    if (!saved.Present()) return;  // the authored state
    // Reading into a separate object means a save that fails to read leaves the current state
    // whole instead of half overwritten.
    auto loaded = std::make_shared<StoreSystemScriptableObject>();
    if (saved.Read(*loaded)) storeData = std::move(loaded);
}

void StoreManager::SaveData() {
    if (!storeData) return;
    auto& store = engine().settings();
    store.MarkUrgent(kSaveKey);  // bills paid: commit at once
    store.SetString(kSaveKey, engine::ToJsonText(*storeData));
}

// Saves before notifying, so the new state is already stored when the listener rebuilds the page.
void StoreManager::Changed() {
    SaveData();
    if (onChanged) onChanged();
}

// The search goes on after a match, so names should be unique within a list: a second unowned
// entry with the same name would be bought as well.
void StoreManager::Buy(std::vector<StoreData>& data, const std::string& name) {
    engine::Handle<StoreManager> self(this);
    for (size_t i = 0; i < data.size(); ++i) {
        StoreData& entry = data[i];
        if (entry.name != name) continue;
        // Bought once, owned: a second tap must not take the cash again.
        if (entry.isBought) continue;
        if (entry.canBuyWithAd) {
            auto ui = UIManager::instance;
            auto* list = &data;
            // An entry sold for an ad costs no cash and becomes owned only in the reward callback.
            // That can run much later, so it checks the manager and the index again, and keep
            // shares ownership of the store data so that the list behind the raw pointer stays
            // alive even if LoadData swaps in a new state.
            auto watch = [self, list, i, keep = storeData] {
                auto ads = AdsManager::instance;
                if (!ads) return;
                // The reward handler is set before the ad is shown, so it is in place whenever the
                // reward arrives.
                ads->RewardUser.Set([self, list, i, keep] {
                    auto* m = self.get();
                    if (!m || i >= list->size()) return;
                    (*list)[i].isBought = true;
                    m->Changed();
                });
                ads->ShowRewardedAd();
            };
            if (ui)
                ui->DisplayMessageBox(MessageBoxType::Message, kAdQuestion, true, true, false,
                                      watch);
            continue;
        }
        auto wallet = EconomySystemManager::instance;
        // The web store sells only to a balance above the price.
        if (!wallet || !wallet->TrySpend(entry.price, EconomySystemManager::Currency::Cash,
                                         EconomySystemManager::Afford::Exceeds))
            continue;
        // Reached only once the cash has been taken; a refused payment changes and saves nothing.
        entry.isBought = true;
        Changed();
    }
}

// The due date is not checked, so a bill can be paid at any time. As in Buy, the balance must be
// above the price: exactly 50 does not pay a bill of 50.
void StoreManager::PayBill(std::vector<Bills>& bill, const std::string& name) {
    for (Bills& b : bill) {
        if (b.billName != name) continue;
        auto wallet = EconomySystemManager::instance;
        if (!wallet || !wallet->TrySpend(b.billPrice, EconomySystemManager::Currency::Cash,
                                         EconomySystemManager::Afford::Exceeds))
            continue;
        // The clock is read once so that both stamps start from the same moment. The next due time
        // counts from this payment, not from the earlier due date: with nextPayHour at 24, paying
        // at 10:00 makes it due 24 hours after that.
        const auto now = engine().app().Now();
        b.lastPaydate = LocalStamp(now);
        b.nextPaydate = LocalStamp(now + std::chrono::hours(b.nextPayHour));
        Changed();
    }
}

void StoreManager::BuyBike(const std::string& name) {
    if (storeData) Buy(storeData->BikesShop.storeItem, name);
}
void StoreManager::PayHouseBill(const std::string& name) {
    if (storeData) PayBill(storeData->HouseBills, name);
}
void StoreManager::PayFoodBill(const std::string& name) {
    if (storeData) PayBill(storeData->FoodBill, name);
}

// ---- cards, panel and tabs ----

void storeItem::Init(const SpriteRef& spriteImage, const std::string& title, int itemPrice,
                     bool /*forAd*/, std::function<void()> OnClick) {
    if (auto* img = itemImage.get())
        img->sprite = engine().resources().Get<engine::ui::Sprite>(spriteImage.path);
    SetText(name, title);
    SetText(price, "$" + std::to_string(itemPrice));
    onClick_ = std::move(OnClick);
    if (auto* b = gameObject().GetComponent<engine::ui::Button>()) {
        // Without this, calling Init again on the same card would leave two listeners, and one tap
        // would run Click twice.
        b->onClick.RemoveAllListeners();
        engine::Handle<storeItem> self(this);
        b->onClick.AddListener([self] {
            if (auto* c = self.get()) c->Click();
        });
    }
}

// Works in one direction only: false leaves the card as it is, and nothing here makes the button
// usable again. It must follow Init, which writes the price that "Owned" replaces.
void storeItem::ShowOwned(bool owned) {
    if (!owned) return;
    SetText(price, "Owned");
    if (auto* b = gameObject().GetComponent<engine::ui::Button>()) b->interactable = false;
}

void storeItem::Click() {
    if (onClick_) onClick_();
}

void webRightTab::Init(const SpriteRef& image, const std::string& title,
                       const std::string& description, std::vector<StoreData>* shopItems) {
    if (auto* img = TitleImage.get())
        img->sprite = engine().resources().Get<engine::ui::Sprite>(image.path);
    SetText(TitleName, title);
    SetText(Description, description);
    // Clears the old cards so that a repeated Init does not list the goods twice. This comes
    // before the null check, so a null list leaves an empty shelf under the new title.
    DestroyChildren(world(), ShopItemsPlace.get());
    if (!shopItems) return;
    for (const StoreData& entry : *shopItems) {
        auto* card = world().Instantiate(shopItemPrefab, {}, {1, 0, 0, 0}, ShopItemsPlace.get());
        if (!card) continue;
        card->setName(entry.name);
        auto* c = card->GetComponentInChildren<storeItem>();
        if (!c) continue;
        engine::Handle<StoreManager> manager = storeManager;
        // The card copies the entry's name but only borrows the list, so the list must outlive the
        // card. Buy finds the entry by that name when the card is clicked.
        c->Init(entry.ItemImage, entry.name, entry.price, false,
                [manager, shopItems, n = entry.name] {
                    if (auto* m = manager.get()) m->Buy(*shopItems, n);
                });
        c->ShowOwned(entry.isBought);
    }
}

void webLeftTab::Init(const std::string& title, std::function<void()> onClick) {
    SetText(Title, title);
    onClick_ = std::move(onClick);
    if (auto* b = gameObject().GetComponent<engine::ui::Button>()) {
        // Keeps a repeated Init from stacking listeners, as on the store cards.
        b->onClick.RemoveAllListeners();
        engine::Handle<webLeftTab> self(this);
        b->onClick.AddListener([self] {
            if (auto* t = self.get()) t->Click();
        });
    }
}

void webLeftTab::Click() {
    if (onClick_) onClick_();
}

// ---- the computer ----

void ComputerManager::OnEnable() {
    engine::Handle<ComputerManager> self(this);
    // Whichever page is on show gets rebuilt: an active RightItemTransform means the shop,
    // otherwise the bills. Refreshing the wrong one would matter, because OpenBikesShop also
    // switches pages and would take the player away from the bills.
    onChanged = [self] {
        auto* m = self.get();
        if (!m) return;
        if (m->RightItemTransform && m->RightItemTransform->activeSelf())
            m->OpenBikesShop();
        else
            m->FillBills();
    };
    FillData();
    // The store opens on the bikes shop.
    OpenBikesShop();
}

// Builds the single tab on the left, for the bikes shop. The old tab goes first, since this runs
// each time the computer is enabled.
void ComputerManager::FillData() {
    DestroyChildren(world(), LeftItemTransform.get());
    if (!storeData) return;
    auto* tab = world().Instantiate(LeftTabPrefab, {}, {1, 0, 0, 0}, LeftItemTransform.get());
    if (!tab) return;
    tab->setName(storeData->BikesShop.StoreName);
    engine::Handle<ComputerManager> self(this);
    if (auto* t = tab->GetComponentInChildren<webLeftTab>())
        t->Init(storeData->BikesShop.StoreName, [self] {
            if (auto* m = self.get()) m->OpenBikesShop();
        });
}

void ComputerManager::ShowBills() {
    // The panels are switched before the rows are filled, and this active state is what onChanged
    // later reads to choose the page.
    engine::SetActive(RightItemTransform, false);
    engine::SetActive(BillsPanel, true);
    FillBills();
}

void ComputerManager::OpenBikesShop() {
    engine::SetActive(RightItemTransform, true);
    engine::SetActive(BillsPanel, false);
    if (!storeData) return;
    // The whole panel is built anew, which is how a card turns to "Owned" after a purchase.
    DestroyChildren(world(), RightItemTransform.get());
    auto* panel = world().Instantiate(RightTabPrefab, {}, {1, 0, 0, 0}, RightItemTransform.get());
    if (!panel) return;
    if (auto* p = panel->GetComponent<webRightTab>()) {
        // Must be set before Init, which copies this handle into each card's click callback;
        // setting it afterwards would leave the cards without a manager.
        p->storeManager = engine::Handle<StoreManager>(this);
        const ShopStore& shop = storeData->BikesShop;
        p->Init(shop.StoreTitleImage, shop.StoreName, shop.StoreDescription,
                &storeData->BikesShop.storeItem);
    }
}

void ComputerManager::FillBills() {
    DestroyChildren(world(), BillsPlace.get());
    if (!storeData) return;
    engine::Handle<ComputerManager> self(this);
    // Builds one row for a bill. The house flag records which list the bill came from, so the Pay
    // button can look that list up in storeData at the time of the click instead of holding a
    // pointer to it.
    auto row = [&](const Bills& b, bool house) {
        auto* go = world().Instantiate(BillPrefab, {}, {1, 0, 0, 0}, BillsPlace.get());
        if (!go) return;
        go->setName(b.billName);
        // Writes to a child found by its path in the prefab; a child or text component that is
        // absent is skipped, so a prefab may omit one.
        auto label = [&](const char* path, std::string text) {
            if (auto* o = go->Find(path))
                if (auto* t = o->GetComponent<engine::ui::Text>()) t->text = std::move(text);
        };
        label("Name", b.billName);
        label("Price", "$" + std::to_string(b.billPrice));
        // An empty nextPaydate stands for a bill that has not been paid yet, as PayBill fills it
        // on payment.
        label("Due", b.nextPaydate.empty() ? "Not paid yet" : "Next due " + b.nextPaydate);
        if (auto* pay = go->Find("Pay"))
            if (auto* btn = pay->GetComponent<engine::ui::Button>())
                btn->onClick.AddListener([self, house, n = b.billName] {
                    auto* m = self.get();
                    if (!m || !m->storeData) return;
                    if (house)
                        m->PayBill(m->storeData->HouseBills, n);
                    else
                        m->PayBill(m->storeData->FoodBill, n);
                });
    };
    // House bills come first, then food bills, each in the order of its list.
    for (const Bills& b : storeData->HouseBills) row(b, true);
    for (const Bills& b : storeData->FoodBill) row(b, false);
}

}  // namespace game
