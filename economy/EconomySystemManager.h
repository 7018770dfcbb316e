#pragma once
// The wallet: cash (coins) and gems in the settings store, counted up or down on their labels,
// every earning and spending operation, and the list of items the player owns.

#include "data/EconomyRecords.h"

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class EconomySystemManager : public engine::Component {
    SM_COMPONENT(EconomySystemManager, instance, Economy, MoneyPlayerPrefKey, GemPlayerPrefKey,
                 MoneyText, GemText, ShopLevelText, DayCountText, CoinPrefab, playerBoughtItems)
  public:
    static inline engine::Instance<EconomySystemManager> instance;

    std::shared_ptr<StoreItemsScriptableObject> Economy;
    std::string MoneyPlayerPrefKey = "CoinPlayerPref";
    std::string GemPlayerPrefKey = "GemPlayerPref";
    engine::Handle<engine::ui::Text> MoneyText;
    engine::Handle<engine::ui::Text> GemText;
    engine::Handle<engine::ui::Text> ShopLevelText;
    engine::Handle<engine::ui::Text> DayCountText;
    engine::Handle<engine::GameObject> CoinPrefab;
    PlayerBoughtItems playerBoughtItems;

    // ---- the one way to spend and earn ----
    enum class Currency { Cash, Gems };
    // How a balance must compare with a price for a purchase to go ahead: most buyers let
    // the exact balance pay (Covers); the computer's web store wants strictly more cash than
    // the price (Exceeds).
    enum class Afford { Covers, Exceeds };
    static bool Affords(int balance, int price, Afford rule) {
        return rule == Afford::Covers ? balance >= price : balance > price;
    }
    bool CanAfford(int price, Currency currency = Currency::Cash, Afford rule = Afford::Covers);
    // Deducts the price when the balance affords it (by `rule`); false and nothing changed
    // otherwise.
    bool TrySpend(int price, Currency currency = Currency::Cash, Afford rule = Afford::Covers);
    // Adds an amount (earnings; a negative amount is a charge the caller has checked).
    void Credit(int amount, Currency currency = Currency::Cash);
    // The balance of one currency.
    int Balance(Currency currency);

    // ---- balances: reading gives the stored balance, assigning adds the amount ----
    int Coin_Change();
    void Coin_Change(int amount);
    int Gem_Change();
    void Gem_Change(int amount);

    void Earn(ItemCost cost);
    bool Loss(ItemCost cost);
    bool LevelUnlockReturn();
    // Earns the LevelComplete record of that level index (clamped into the list).
    void LevelCompleteReward(int LevelID);
    // Rewarded ad that earns the completed level's LevelComplete record once more, then calls
    // OnComplete. `amount` is not used.
    void Earn2XCoin(int amount, std::function<void()> OnComplete);
    void Earn2XCoin(int amount);
    void EarnCoin(int amount);
    void SpinReward(int amount);
    void WatchAndEarn();
    void WatchAndEarnGem();
    void EarnLife();
    void UnlockLevelWithAd();
    void UnlocChapter(engine::Handle<engine::GameObject> currentButton);
    // The same, naming the button by object path or name (scripts).
    void UnlocChapter(std::string currentButton);
    void EncodeInventoryToJson();
    void DecodeInventoryFromJson(std::function<void()> OnComplete);
    void DecodeInventoryFromJson();
    void Init();
    void ShopLevel(bool set);
    void DayCount(bool set);

    // The index of the level just completed, from the advanced Constant::CurrentSelectedLevel
    // (which wraps to 0 after the last level of the batch) and the current mode's level count,
    // clamped into the LevelComplete list. This is the record the level-complete screen shows,
    // credits (LevelCompleteReward) and doubles (Earn2XCoin). -1 when the list is empty.
    int CompletedLevelIndex();
    // The record at CompletedLevelIndex(), or null.
    const ItemCost* CompletedLevelReward();

    // The counting display: shows `from`, then counts to `to` on the label.
    engine::Routine updateCoinsOrGem(engine::Handle<engine::ui::Text> label, int from, int to);

    // "$" followed by the number, as the cash label shows it (the gem label shows the number).
    static std::string Money(int value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Every change of a balance ends here: read, add, store, log (cash), count on the label.
    void Apply(Currency currency, int amount);
    void Show(const engine::Handle<engine::ui::Text>& label, int value);
    ItemCost* LevelCompleteRecord(int index);
};

// Loader of the authored shop database; nothing else reads it.
class EconomySystem : public engine::Component {
    SM_COMPONENT(EconomySystem, instance, ReadShopDatabase, ShopData)
  public:
    static inline engine::Instance<EconomySystem> instance;

    // The authored JSON text of the shop database (a text asset's contents).
    std::string ReadShopDatabase;
    ShopRoot ShopData;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace game
