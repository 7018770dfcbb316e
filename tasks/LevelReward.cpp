/*
 * Credits a completed level's reward when its panel is enabled and counts the amounts up on two
 * labels. OnEnable and a granted doubling both go through StartCounts, which launches one
 * coroutine for cash and one for gems. They share generation_, by which a newer count ends the
 * loops of an older one.
 */
#include "tasks/LevelReward.h"

#include "core/GamePlayManager.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Engine.h"

namespace game {

// ---------------------------------------------------------------- RewardCounter

void RewardCounter::OnEnable() {
    auto wallet = EconomySystemManager::instance;
    const ItemCost* record = wallet ? wallet->CompletedLevelReward() : nullptr;
    auto gp = GamePlayManager::instance;
    // Enabling the panel again under the same manager pays nothing more and only replays the
    // count. The completion is marked even when no record is found, and then both rewards are
    // zero.
    if (gp && creditedFor_.get() != gp.get()) {
        // A new completion: credit its record once and show exactly that.
        creditedFor_ = gp;
        Doubled = false;
        CoinReward = record ? record->Coin : 0;
        GemReward = record ? record->Gem : 0;
        if (wallet && record) wallet->LevelCompleteReward(wallet->CompletedLevelIndex());
    }
    if (auto* b = DoubleButton.get()) b->SetActive(!Doubled);
    StartCounts(Doubled ? 2 * CoinReward : CoinReward, Doubled ? 2 * GemReward : GemReward);
}

void RewardCounter::StartCounts(int32_t coin, int32_t gem) {
    ++generation_;
    StartCoroutine(Counting(coin, CoinRewardText));
    OnCoinAction.Invoke();
    StartCoroutine(GemCounting(gem, GemRewardText));
}

void RewardCounter::DoubleRewardShow() {
    auto wallet = EconomySystemManager::instance;
    if (!wallet || Doubled || !creditedFor_) return;
    auto self = handle<RewardCounter>();
    // The callback may come after the panel is gone, so it holds a handle and resolves it on
    // arrival.
    wallet->Earn2XCoin(2, [self] {
        auto* me = self.get();
        if (!me) return;
        me->Doubled = true;
        if (auto* b = me->DoubleButton.get()) b->SetActive(false);
        me->StartCounts(2 * me->CoinReward, 2 * me->GemReward);
    });
}

engine::Routine RewardCounter::Counting(int32_t value, engine::Handle<engine::ui::Text> text) {
    return Count(value, std::move(text), 0.0001f, true);
}

engine::Routine RewardCounter::GemCounting(int32_t value, engine::Handle<engine::ui::Text> text) {
    return Count(value, std::move(text), 0.01f, false);
}

engine::Routine RewardCounter::Count(int32_t value, engine::Handle<engine::ui::Text> text,
                                     float step, bool cash) {
    const int gen = generation_;
    if (value > 0) {
        // A newer count on the same labels takes over.
        for (int32_t n = 1; n < value && gen == generation_; ++n) {
            if (auto* t = text.get()) t->text = std::to_string(n);
            if (cash) Counter = n;
            // The cash label steps once a frame.
            if (cash)
                co_await engine::NextFrame{};
            else
                co_await engine::WaitForSeconds(step);
        }
        if (gen == generation_) {
            if (auto* t = text.get()) t->text = std::to_string(value);
            if (cash) Counter = value;
        }
    }
    co_await engine::WaitForSeconds(0.05f);
}

}  // namespace game
