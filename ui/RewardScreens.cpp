#include "ui/RewardScreens.h"

#include "core/GameManager.h"
#include "core/GamePlayManager.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Engine.h"

#include <algorithm>
#include <fmt/format.h>

namespace game {

// ---------------------------------------------------------------- RewardCounter

void RewardCounter::OnEnable() {
    auto wallet = EconomySystemManager::instance;
    const ItemCost* record = wallet ? wallet->CompletedLevelReward() : nullptr;
    auto gp = GamePlayManager::instance;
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

// ---------------------------------------------------------------- CoinCounter

void CoinCounter::Awake() {
    instance = engine::Handle<CoinCounter>(this);
}

void CoinCounter::OnEnable() {
    auto gm = GameManager::instance;
    if (gm && gm->playerPrefData)
        if (auto* t = CoinsText.get()) t->text = std::to_string(gm->playerPrefData->Coins);
}

void CoinCounter::UpdateCoins(int32_t Number) {
    auto gm = GameManager::instance;
    if (!gm) return;
    if (!gm->playerPrefData) gm->LoadData();
    if (Number < 0) {
        gm->playerPrefData->Coins += Number;
        gm->SaveData();
        OnEnable();
        return;
    }
    if (isUpdating) {
        Pending += Number;  // counted once the running count ends
        return;
    }
    StartCoroutine(CountUp(Number));
}

engine::Routine CoinCounter::CountUp(int32_t Number) {
    isUpdating = true;
    auto gm = GameManager::instance;
    const int32_t base = gm && gm->playerPrefData ? gm->playerPrefData->Coins : 0;
    for (i = 0; i <= Number; ++i) {
        if (auto* t = CoinsText.get()) t->text = std::to_string(base + i);
        co_await engine::WaitForSeconds(0.001f);
    }
    isUpdating = false;
    if (auto g = GameManager::instance) {
        if (g->playerPrefData) g->playerPrefData->Coins += Number;
        co_await engine::NextFrame{};
        if (auto g2 = GameManager::instance) g2->SaveData();
    }
    if (Pending != 0) {
        const int32_t next = Pending;
        Pending = 0;
        UpdateCoins(next);
    }
}

// ---------------------------------------------------------------- coinsmanger

void coinsmanger::Start() {
    auto& s = engine().settings();
    if (s.GetInt("myotp", 0) == 0) {
        s.SetInt("myotp", 1);
        s.SetInt("coins", 1000);
        s.SetFloat("volume", 1.f);
    }
    engine().audio().SetMasterVolume(s.GetFloat("volume", 1.f));
    Show();
}

void coinsmanger::OnRewardedAdCompleted() {
    auto& s = engine().settings();
    s.SetInt("coins", s.GetInt("coins", 0) + 500);
    Show();
}

void coinsmanger::Show() {
    if (auto* t = coin.get())
        t->text = std::to_string(engine().settings().GetInt("coins", 0)) + "$";
}

// ---------------------------------------------------------------- HUDStatus

void HUDStatus::UpdateHelath(float current, float full) {
    if (auto* img = HealthBarImage.get())
        img->fillAmount = full != 0.f ? std::clamp(current / full, 0.f, 1.f) : 0.f;
}

void HUDStatus::UpdateHunger(float current, float full) {
    if (auto* img = HungerBarImage.get())
        img->fillAmount = full != 0.f ? std::clamp(current / full, 0.f, 1.f) : 0.f;
}

// ---------------------------------------------------------------- DailyCheck

std::string DailyCheck::name() const {
    auto* o = Object.get();
    return o ? o->name() : std::string();
}

void DailyCheck::Start() {
    const std::tm now = engine().app().LocalNow();
    engine().log().Info("{:04}-{:02}-{:02} {:02}:{:02}", now.tm_year + 1900, now.tm_mon + 1,
                        now.tm_mday, now.tm_hour, now.tm_min);
    if (!engine().settings().HasKey("DailyReward" + name()))
        if (auto* o = Object.get()) o->SetActive(true);
}

void DailyCheck::GetDailyReward() {
    auto& s = engine().settings();
    if (s.HasKey("DailyReward" + name())) return;
    if (auto* o = Object.get()) o->SetActive(false);
    s.SetInt("DailyReward" + name(), 1);
    s.SetString("RewardTime" + name(), std::to_string(engine().app().LocalNow().tm_hour));
}

void DailyCheck::LoadDay() {
    (void)engine().settings().GetString("RewardTime" + name());
}

}  // namespace game
