/*
 * Binds script-callable names to operations of the daily streak, the wallet and the level
 * requirements. Each Op pairs a string with a member pointer, so renaming a C++ method leaves
 * scripts working, while changing the string breaks scripts that use it. EconomySystem is
 * registered without operations.
 */
#include "economy/EconomyTypes.h"

#include "economy/DailyStreak.h"
#include "economy/EconomySystemManager.h"
#include "economy/LevelRequirements.h"

namespace game {

void RegisterEconomyTypes(engine::TypeRegistry& types) {
    types.Type<DailyStreak>().Op("Claim", &DailyStreak::Claim);
    using W = EconomySystemManager;
    // The casts pick one overload, as a bare member pointer would be ambiguous. Coin_Change with
    // an int adds that amount; get_Coin_Change reads the balance. Where an overload takes a
    // std::function, the form without it is bound.
    types.Type<W>()
        .Op("Coin_Change", static_cast<void (W::*)(int)>(&W::Coin_Change))
        .Op("get_Coin_Change", static_cast<int (W::*)()>(&W::Coin_Change))
        .Op("Gem_Change", static_cast<void (W::*)(int)>(&W::Gem_Change))
        .Op("get_Gem_Change", static_cast<int (W::*)()>(&W::Gem_Change))
        .Op("Earn", &W::Earn)
        .Op("Loss", &W::Loss)
        .Op("LevelUnlockReturn", &W::LevelUnlockReturn)
        .Op("LevelCompleteReward", &W::LevelCompleteReward)
        .Op("Earn2XCoin", static_cast<void (W::*)(int)>(&W::Earn2XCoin))
        .Op("EarnCoin", &W::EarnCoin)
        .Op("SpinReward", &W::SpinReward)
        .Op("WatchAndEarn", &W::WatchAndEarn)
        .Op("WatchAndEarnGem", &W::WatchAndEarnGem)
        .Op("EarnLife", &W::EarnLife)
        .Op("UnlockLevelWithAd", &W::UnlockLevelWithAd)
        .Op("UnlocChapter", static_cast<void (W::*)(std::string)>(&W::UnlocChapter))
        .Op("EncodeInventoryToJson", &W::EncodeInventoryToJson)
        .Op("DecodeInventoryFromJson", static_cast<void (W::*)()>(&W::DecodeInventoryFromJson))
        .Op("Init", &W::Init)
        .Op("ShopLevel", &W::ShopLevel)
        .Op("DayCount", &W::DayCount)
        .Op("CompletedLevelIndex", &W::CompletedLevelIndex);
    types.Type<EconomySystem>();
    types.Type<LevelRequirements>().Op("CheckRequriments", &LevelRequirements::CheckRequriments);
}

}  // namespace game
