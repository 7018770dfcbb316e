/*
 * Runs the player's wallet: cash and gem balances in the settings, and the owned items, shop level
 * and day in GameManager's saved record. Credits and spends end in Apply, which reads the old
 * balance, stores the new one and starts the counting label; the spending paths check the balance
 * first. Rewards come from the economy asset's records, paid directly or from the reward step of
 * an ad. Awake claims the shared instance before its other work, as duplicates stop there.
 * EconomySystem holds the shop database on the same single-instance pattern.
 */
#include "economy/EconomySystemManager.h"

#include "ads/AdsManager.h"
#include "audio/AudioManager.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "core/RunWideCalls.h"
#include "core/Singleton.h"
#include "platform/engine/Bounded.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"
#include "platform/settings/SettingsStore.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <climits>

namespace game {

namespace {

// Stores the reward step and shows a rewarded ad.
void OfferRewardedAd(std::function<void()> reward) {
    auto* ads = AdsManager::instance.get();
    // Without an ads manager the reward step is dropped unrun, so nothing is paid.
    if (!ads) return;
    ads->RewardUser.Set(std::move(reward));
    ads->ShowRewardedAd();
}

// Moves an owned-items record left in InventoryData by older builds to its own field. The slot
// inventory keeps its own record in InventoryData, so that one is left alone. True when the
// record changed.
bool MigrateOwnedItems(PlayerPrefData& data, engine::Log& log) {
    if (!data.OwnedItemsData.empty() || !LooksLikeOwnedItems(data.InventoryData)) return false;
    data.OwnedItemsData = std::move(data.InventoryData);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    data.InventoryData.clear();
    log.Info("Owned items moved from InventoryData to OwnedItemsData");
    return true;
}

}  // namespace

std::string EconomySystemManager::Money(int value) {
    return "$" + std::to_string(value);
}

// ---- balances ----
int EconomySystemManager::Coin_Change() {
    // This overload reads the balance; the one with an amount changes it. The fallback is the
    // asset's default, or 10 when no asset is set.
    return engine::ReadSavedInt(engine().settings(), &engine().log(), MoneyPlayerPrefKey, "cash",
                                Economy ? Economy->CoinDefaultValue : 10, INT_MIN, INT_MAX);
}

void EconomySystemManager::Coin_Change(int amount) {
    Apply(Currency::Cash, amount);
}

int EconomySystemManager::Gem_Change() {
    return engine::ReadSavedInt(engine().settings(), &engine().log(), GemPlayerPrefKey, "gems",
                                Economy ? Economy->GemDefaultValue : 10, INT_MIN, INT_MAX);
}

void EconomySystemManager::Gem_Change(int amount) {
    Apply(Currency::Gems, amount);
}

// Adds a signed amount, so a spend passes its price negated. Affordability is not checked here;
// callers that must not overdraw check first. A zero amount still writes the key, which turns a
// default balance into a saved one.
void EconomySystemManager::Apply(Currency currency, int amount) {
    const bool cash = currency == Currency::Cash;
    // Read first: a saved balance that is not a whole number is kept aside before this one
    // is written over it.
    const int old = Balance(currency);
    const int now = engine::bounded::Add(old, amount);
    const std::string& key = cash ? MoneyPlayerPrefKey : GemPlayerPrefKey;
    engine().settings().MarkUrgent(key);  // money: commit at once
    engine().settings().SetInt(key, now);
    if (cash) engine().log().Info("Amount change from {} to {}", old, now);
    auto& label = cash ? MoneyText : GemText;
    // The balance is already stored; the label only catches up. When StartCoroutine gives 0, the
    // final value is shown at once.
    if (StartCoroutine(updateCoinsOrGem(label, old, now)) == 0) Show(label, now);
}

int EconomySystemManager::Balance(Currency currency) {
    return currency == Currency::Cash ? Coin_Change() : Gem_Change();
}

bool EconomySystemManager::CanAfford(int price, Currency currency, Afford rule) {
    return Affords(Balance(currency), price, rule);
}

bool EconomySystemManager::TrySpend(int price, Currency currency, Afford rule) {
    if (price < 0 || !CanAfford(price, currency, rule)) return false;  // no price pays the player
    Apply(currency, -price);
    return true;
}

void EconomySystemManager::Credit(int amount, Currency currency) {
    Apply(currency, amount);
}

void EconomySystemManager::Show(const engine::Handle<engine::ui::Text>& label, int value) {
    // Gems are not money: their counter shows the bare number beside its "G" badge.
    if (auto* t = label.get()) t->text = label == GemText ? std::to_string(value) : Money(value);
}

engine::Routine EconomySystemManager::updateCoinsOrGem(engine::Handle<engine::ui::Text> label,
                                                       int from, int to) {
    int shown = from;
    // Ten at a time; a huge change counts up within about 600 frames.
    constexpr int kFrames = 600;
    // Widened first: from INT_MIN to INT_MAX the difference does not fit an int.
    const int64_t distance = static_cast<int64_t>(to) - from;
    // From 0 to 60000 each step is 100, so 600 steps; from 30 to 55 the minimum of 10 gives 40,
    // 50, 55.
    const int up = static_cast<int>(std::max<int64_t>(10, distance / kFrames));
    const int down = static_cast<int>(std::max<int64_t>(1, -distance / kFrames));
    if (from < to) {
        if (auto* fx = CoinPrefab.get()) fx->SetActive(true);
        while (shown < to) {
            co_await engine::WaitForSeconds(0.0001f);
            shown = std::min(to, engine::bounded::Add(shown, up));
            Show(label, shown);
        }
    } else if (from > to) {
        while (shown > to) {
            co_await engine::WaitForSeconds(0.02f);
            shown = std::max(to, engine::bounded::Sub(shown, down));
            Show(label, shown);
        }
    }
    // Also covers from == to, where neither loop runs.
    Show(label, to);
}

// ---- earning and spending ----
void EconomySystemManager::Earn(ItemCost cost) {
    Credit(cost.Coin);
    Credit(cost.Gem, Currency::Gems);
}

bool EconomySystemManager::Loss(ItemCost cost) {
    // A negative price would be a payment to the player: refused, as is any price above the
    // balance. Both prices are checked before either is taken.
    if (cost.Coin < 0 || cost.Gem < 0) {
        engine().log().Info("A cost of {} coins and {} gems is not a price; refused", cost.Coin,
                            cost.Gem);
        return false;
    }
    if (!CanAfford(cost.Coin) || !CanAfford(cost.Gem, Currency::Gems)) return false;
    Apply(Currency::Cash, -cost.Coin);
    Apply(Currency::Gems, -cost.Gem);
    return true;
}

bool EconomySystemManager::LevelUnlockReturn() {
    const int price = Economy ? Economy->EconomyData.consumableItems.UnlockLevel.Coin : 0;
    return price >= 0 && TrySpend(price);
}

// The index is clamped, so levels past the end share the last record: with 5 records, index 7
// gives entry 4 and -1 gives entry 0. The pointer goes into the asset's list, so it must not be
// kept across changes to that list.
ItemCost* EconomySystemManager::LevelCompleteRecord(int index) {
    if (!Economy) return nullptr;
    auto& list = Economy->EconomyData.earnableItems.LevelComplete;
    if (list.empty()) return nullptr;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    return &list[static_cast<size_t>(index)];
}

void EconomySystemManager::LevelCompleteReward(int LevelID) {
    if (auto* r = LevelCompleteRecord(LevelID)) Earn(*r);
}

int EconomySystemManager::CompletedLevelIndex() {
    if (!Economy || Economy->EconomyData.earnableItems.LevelComplete.empty()) return -1;
    // Completion has already advanced the index past the finished level, wrapping to 0 after
    // the last level of the batch.
    int completed = Constant::CurrentSelectedLevel - 1;
    // An index of 0 means the batch wrapped: with TotalLevels 10 the finished level is 9. With no
    // progress entry for the mode, or a total of 0, level 0 is used.
    if (completed < 0) {
        int total = 0;
        if (auto* gm = GameManager::instance.get())
            if (const PlayerPrefData* data = GameManager::Data())
                if (const PlayerLevels* lv = data->LevelsOf(gm->CurrentMode))
                    total = lv->TotalLevels;
        completed = total > 0 ? total - 1 : 0;
    }
    int last = static_cast<int>(Economy->EconomyData.earnableItems.LevelComplete.size()) - 1;
    return std::clamp(completed, 0, last);
}

const ItemCost* EconomySystemManager::CompletedLevelReward() {
    // An index of -1 arises only when there are no records, and LevelCompleteRecord returns null
    // for the same cases before it clamps.
    return LevelCompleteRecord(CompletedLevelIndex());
}

// Pays the completed level's record once from the ad's reward step; the amount argument has no
// effect on the sum.
void EconomySystemManager::Earn2XCoin(int amount, std::function<void()> OnComplete) {
    (void)amount;
    // The record is chosen when the offer is made: the level just completed.
    int level = CompletedLevelIndex();
    // The reward step may run later, so the wallet is held by handle and looked up again then.
    auto self = handle<EconomySystemManager>();
    OfferRewardedAd([self, level, OnComplete = std::move(OnComplete)] {
        if (auto* w = self.get())
            if (auto* r = w->LevelCompleteRecord(level)) w->Earn(*r);
        // Called even when the wallet is gone or has no record, so the caller's flow goes on.
        if (OnComplete) OnComplete();
    });
}

void EconomySystemManager::Earn2XCoin(int amount) {
    Earn2XCoin(amount, {});
}

void EconomySystemManager::EarnCoin(int amount) {
    if (!Economy) return;
    // A reference into the loaded asset: the amount stays written there, and the record's own Gem
    // is paid along with it.
    auto& reward = Economy->EconomyData.earnableItems.DoubleReward;
    reward.Coin = amount;
    Earn(reward);
    TellInMessageBox("You have earned " + std::to_string(amount) + " Coins");
}

void EconomySystemManager::SpinReward(int amount) {
    EarnCoin(amount);
}

// Question, ad, payment: each stage starts from the callback of the one before. The record is read
// at payment, not when the question is asked, so the asset is checked there.
void EconomySystemManager::WatchAndEarn() {
    if (auto* a = AudioManager::instance.get()) a->PopupSound();
    auto self = handle<EconomySystemManager>();
    AskInMessageBox("Watch Ad to Earn coin ?", [self] {
        OfferRewardedAd([self] {
            if (auto* w = self.get())
                if (w->Economy) w->Earn(w->Economy->EconomyData.earnableItems.WatchAndWin);
        });
    });
}

void EconomySystemManager::WatchAndEarnGem() {
    if (auto* a = AudioManager::instance.get()) a->PopupSound();
    auto self = handle<EconomySystemManager>();
    AskInMessageBox("Watch Ad to Earn 10 Gems ?", [self] {
        OfferRewardedAd([self] {
            if (auto* w = self.get())
                if (w->Economy) w->Earn(w->Economy->EconomyData.earnableItems.WatchAndWinGem);
        });
    });
}

void EconomySystemManager::EarnLife() {
    AskInMessageBox("Do You want To Earn an extra life by watching Ad ? ",
                    [] { OfferRewardedAd([] {}); });
}

void EconomySystemManager::UnlockLevelWithAd() {
    AskInMessageBox("Do You want To Unlock Level By watching Ad ? ",
                    [] { OfferRewardedAd([] {}); });
}

// The price is checked before asking, so a player short of gems gets the message and no question.
// Wallet and button are captured as handles, since either may be gone when the answer comes.
void EconomySystemManager::UnlocChapter(engine::Handle<engine::GameObject> currentButton) {
    ItemCost price;
    price.Coin = 0;
    price.Gem = 50;
    if (CanAfford(price.Coin) && CanAfford(price.Gem, Currency::Gems)) {
        auto self = handle<EconomySystemManager>();
        AskInMessageBox("Do you want to Unlock Chapter 2 on 50 Gems", [self, price, currentButton] {
            auto* w = self.get();
            if (!w) return;
            w->Loss(price);
            if (auto* b = currentButton.get()) b->SetActive(false);
            // The price is taken from the wallet; the chapter's button is all there is to keep.
            GameManager::Edit({});
        });
    } else {
        TellInMessageBox("You dont have enough gems");
    }
}

void EconomySystemManager::UnlocChapter(std::string currentButton) {
    // A leading '/' selects lookup by path, anything else by name.
    auto* go = currentButton.starts_with('/') ? world().FindPath(currentButton)
                                              : world().Find(currentButton);
    UnlocChapter(engine::Handle<engine::GameObject>(go));
}

// ---- owned items ----
void EconomySystemManager::Init() {
    playerBoughtItems = PlayerBoughtItems{};
}

// Loads the owned items into memory. Without a saved record the list stays as it is; a given
// OnComplete runs in either case, after the list is settled.
void EconomySystemManager::DecodeInventoryFromJson(std::function<void()> OnComplete) {
    if (const PlayerPrefData* saved = GameManager::Data()) {
        // No owned items of their own yet: move an old record over, or start with none.
        if (saved->OwnedItemsData.empty()) {
            GameManager::Edit([&](PlayerPrefData& data) {
                MigrateOwnedItems(data, engine().log());
                // Still empty after the migration means there was no old record: an empty list is
                // written, so the parse below has text to read.
                if (data.OwnedItemsData.empty()) {
                    Init();
                    data.OwnedItemsData = engine::ToJsonText(playerBoughtItems);
                }
            });
        }
        // Parsing goes to a local, so a failed read leaves no half-filled list. The record is
        // fetched again because the edit above may have filled the field.
        PlayerBoughtItems parsed;
        if (engine::FromJsonText(GameManager::Data()->OwnedItemsData, parsed))
            playerBoughtItems = std::move(parsed);
        else {
            engine().log().Info("Owned items could not be read; starting with none");
            Init();
        }
    }
    if (OnComplete) OnComplete();
}

void EconomySystemManager::DecodeInventoryFromJson() {
    DecodeInventoryFromJson({});
}

void EconomySystemManager::EncodeInventoryToJson() {
    GameManager::Edit([&](PlayerPrefData& data) {
        MigrateOwnedItems(data, engine().log());
        if (data.OwnedItemsData.empty()) Init();
        data.OwnedItemsData = engine::ToJsonText(playerBoughtItems);
    });
}

// ---- shop level and day ----
void EconomySystemManager::ShopLevel(bool set) {
    if (!GameManager::Data()) return;
    if (set) GameManager::Edit([](PlayerPrefData& d) { d.ShowLevel += 1; });
    if (auto* t = ShopLevelText.get())
        t->text = "Shop Level : " + std::to_string(GameManager::Data()->ShowLevel);
}

// Works as ShopLevel does, for the day counter.
void EconomySystemManager::DayCount(bool set) {
    if (!GameManager::Data()) return;
    if (set) GameManager::Edit([](PlayerPrefData& d) { d.DayCount += 1; });
    if (auto* t = DayCountText.get())
        t->text = "Day : " + std::to_string(GameManager::Data()->DayCount);
}

// ---- lifecycle ----
void EconomySystemManager::Awake() {
    // A second wallet stops here, before it can bind the offer or draw the labels.
    if (!ClaimInstance(*this, instance, true)) return;
    runwide::OffersOf(engine()).modeUnlockAt =
        runwide::Bound(*this, [](EconomySystemManager& w, int index) -> std::optional<Modes> {
            if (!w.Economy) return std::nullopt;
            const auto& table = w.Economy->ModeUnlockLevels;
            // Indexes outside the table, negative ones included, give no mode.
            if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
            return table[static_cast<size_t>(index)].mode;
        });
    Show(MoneyText, Coin_Change());
    Show(GemText, Gem_Change());
    DecodeInventoryFromJson();
}

void EconomySystemManager::Start() {
    if (instance.get() != this) return;
    ShopLevel(false);
    DayCount(false);
}

void EconomySystemManager::OnDestroy() {
    // Only the holder gives up the instance; a duplicate's end leaves the live wallet in place.
    if (instance.get() == this) instance.reset();
}

void EconomySystem::Awake() {
    ClaimInstance(*this, instance, true);
}

void EconomySystem::OnEnable() {
    if (instance.get() != this) return;
    // Parsed into a local first: empty or unreadable text leaves ShopData as it was.
    ShopRoot parsed;
    if (!ReadShopDatabase.empty() && engine::FromJsonText(ReadShopDatabase, parsed))
        ShopData = std::move(parsed);
}

void EconomySystem::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

}  // namespace game
