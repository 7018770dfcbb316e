/*
 * Keeps the coin labels, status bars and one-time gift button in step with saved values.
 * CoinCounter works on the game manager's record, while coinsmanger and DailyCheck use their own
 * keys in the settings store. CoinCounter runs one count at a time: amounts that come in meanwhile
 * gather in Pending and are counted together afterwards.
 */
#include "ui/RewardScreens.h"

#include "core/GameManager.h"
#include "platform/engine/Bounded.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"

#include <algorithm>
#include <climits>
#include <fmt/format.h>

namespace game {

// ---------------------------------------------------------------- CoinCounter

void CoinCounter::Awake() {
    instance = engine::Handle<CoinCounter>(this);
}

void CoinCounter::OnEnable() {
    if (const PlayerPrefData* data = GameManager::Data())
        if (auto* t = CoinsText.get()) t->text = std::to_string(data->Coins);
}

void CoinCounter::UpdateCoins(int32_t Number) {
    if (!GameManager::Data()) return;
    // A cost is taken from the record at once and the label rewritten, with no counting.
    if (Number < 0) {
        GameManager::Edit([Number](PlayerPrefData& d) { d.Coins += Number; });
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
    const PlayerPrefData* data = GameManager::Data();
    // Read once, because the record does not take the amount until the loop is over; the label
    // shows base + i on the way. From 100 coins, adding 3 shows 100, 101, 102, 103.
    const int32_t base = data ? data->Coins : 0;
    for (i = 0; i <= Number; ++i) {
        if (auto* t = CoinsText.get()) t->text = std::to_string(base + i);
        co_await engine::WaitForSeconds(0.001f);
    }
    isUpdating = false;
    // The record takes the amount (and is saved) in one step once the count has shown it.
    GameManager::Edit([Number](PlayerPrefData& d) { d.Coins += Number; });
    co_await engine::NextFrame{};
    if (Pending != 0) {
        const int32_t next = Pending;
        // Cleared before the call, or the same amount would be counted again. If 5 and 3 arrived
        // during a count, one further count of 8 follows. Should another count have begun in the
        // frame just waited, UpdateCoins puts the amount back into Pending.
        Pending = 0;
        UpdateCoins(next);
    }
}

// ---------------------------------------------------------------- coinsmanger

int coinsmanger::Coins() {
    return engine::ReadSavedInt(engine().settings(), &engine().log(), "coins", "reward coins", 0, 0,
                                INT_MAX);
}

void coinsmanger::Start() {
    auto& s = engine().settings();
    // On the first run the starting coins and volume are written, and the flag keeps later starts
    // from resetting them. This comes before the volume and label are read from the store below.
    if (engine::ReadSavedInt(s, &engine().log(), "myotp", "reward popup's first run", 0, 0, 1) ==
        0) {
        s.SetInt("myotp", 1);
        s.SetInt("coins", 1000);
        s.SetFloat("volume", 1.f);
    }
    engine().audio().SetMasterVolume(s.GetFloat("volume", 1.f));
    Show();
}

void coinsmanger::OnRewardedAdCompleted() {
    auto& s = engine().settings();
    // A plain sum could overflow, since the saved count may be as high as INT_MAX.
    s.SetInt("coins", engine::bounded::Add(Coins(), 500));
    Show();
}

void coinsmanger::Show() {
    if (auto* t = coin.get()) t->text = std::to_string(Coins()) + "$";
}

// ---------------------------------------------------------------- HUDStatus

void HUDStatus::UpdateHelath(float current, float full) {
    // A full value of 0 gives an empty bar instead of a division by zero, and 150 of 100 still
    // shows just a full one.
    if (auto* img = HealthBarImage.get())
        img->fillAmount = full != 0.f ? std::clamp(current / full, 0.f, 1.f) : 0.f;
}

void HUDStatus::UpdateHunger(float current, float full) {
    if (auto* img = HungerBarImage.get())
        img->fillAmount = full != 0.f ? std::clamp(current / full, 0.f, 1.f) : 0.f;
}

// ---------------------------------------------------------------- DailyCheck

std::string DailyCheck::name() const {
    // This name ends the store keys, so renaming the object makes a gift already taken look
    // untaken. Without an object the name is empty.
    auto* o = Object.get();
    return o ? o->name() : std::string();
}

void DailyCheck::Start() {
    const std::tm now = engine().app().LocalNow();
    engine().log().Info("{:04}-{:02}-{:02} {:02}:{:02}", now.tm_year + 1900, now.tm_mon + 1,
                        now.tm_mday, now.tm_hour, now.tm_min);
    // Only ever switches the object on; a gift already taken leaves it as the scene has it.
    if (!Taken())
        if (auto* o = Object.get()) o->SetActive(true);
}

bool DailyCheck::Taken() {
    return engine::ReadSavedFlag(engine().settings(), &engine().log(), "DailyReward" + name(),
                                 "daily gift " + name());
}

void DailyCheck::GetDailyReward() {
    auto& s = engine().settings();
    // Checked first, so a second press changes nothing.
    if (Taken()) return;
    if (auto* o = Object.get()) o->SetActive(false);
    s.SetInt("DailyReward" + name(), 1);
    // Just the hour of the day, 0 to 23, is stored, as text.
    s.SetString("RewardTime" + name(), std::to_string(engine().app().LocalNow().tm_hour));
}

void DailyCheck::LoadDay() {
    (void)engine().settings().GetString("RewardTime" + name());
}

}  // namespace game
