/*
 * Pays one reward per local calendar day and keeps the calendar's labels in step. Dates are
 * reduced to day numbers, so "claimed yesterday" is a plain comparison with LastDay + 1. Claim
 * reads the saved record, writes the new one, pays through the wallet and calls Refresh, which
 * reads the record back to draw the cards.
 */
#include "economy/DailyStreak.h"

#include "economy/EconomySystemManager.h"
#include "ui/UIManager.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"

#include <chrono>

namespace game {

int64_t DailyStreak::Today() const {
    const std::tm t = engine().app().LocalNow();
    // The tm fields count years from 1900 and months from 0, while chrono expects the calendar
    // numbers.
    const std::chrono::year_month_day d{std::chrono::year(t.tm_year + 1900),
                                        std::chrono::month(static_cast<unsigned>(t.tm_mon + 1)),
                                        std::chrono::day(static_cast<unsigned>(t.tm_mday))};
    return std::chrono::sys_days(d).time_since_epoch().count();
}

DailyStreakData DailyStreak::Saved() const {
    DailyStreakData d;
    engine::SavedValue text(engine().settings(), &engine().log(), DailyStreakData::kKey,
                            "daily streak");
    // With nothing saved the defaults stay: LastDay -1 lies before today, so the first claim is
    // open.
    if (!text.Text().empty()) text.Read(d);
    return d;
}

void DailyStreak::OnEnable() {
    Refresh();
}

bool DailyStreak::Claim() {
    DailyStreakData d = Saved();
    const int64_t today = Today();
    if (today <= d.LastDay) {
        TellInMessageBox(kAlreadyText);
        return false;
    }
    // Streak 3 claimed yesterday becomes 4; after 7, or after a missed day, it is 1.
    d.Streak = today == d.LastDay + 1 && d.Streak < 7 ? d.Streak + 1 : 1;
    d.LastDay = today;
    engine().settings().SetString(DailyStreakData::kKey, engine::ToJsonText(d));
    ItemCost reward;
    if (auto* wallet = EconomySystemManager::instance.get()) {
        if (wallet->Economy) {
            const auto& list = wallet->Economy->EconomyData.earnableItems.DailyReward;
            // A list shorter than the streak repeats its last reward: with 5 entries, day 7 takes
            // index 4.
            if (!list.empty())
                reward = list[static_cast<size_t>(
                    std::min<int>(d.Streak, static_cast<int>(list.size())) - 1)];
        }
        wallet->Earn(reward);
    }
    engine().log().Info("Daily reward day {} claimed: {} cash, {} gems", d.Streak, reward.Coin,
                        reward.Gem);
    TellInMessageBox("Day " + std::to_string(d.Streak) + " claimed: $" +
                     std::to_string(reward.Coin) +
                     (reward.Gem > 0 ? " and " + std::to_string(reward.Gem) + " gems" : ""));
    Refresh();
    return true;
}

void DailyStreak::Refresh() {
    const DailyStreakData d = Saved();
    const bool claimed = Today() <= d.LastDay;
    if (engine::ui::Text* t = ClaimText.get()) t->text = claimed ? "Claimed" : "Claim";
    // The days of the streak so far are ticked off (dimmed); the next one is bright.
    const bool goesOn = Today() == d.LastDay + 1 || claimed;
    // Day 7 claimed yesterday leaves no card dimmed, as a new week begins; claimed today, it dims
    // all seven.
    const int done = goesOn ? (d.Streak % 7 == 0 && !claimed ? 0 : d.Streak) : 0;
    for (size_t i = 0; i < Days.size(); ++i)
        if (engine::ui::Image* img = Days[i].get())
            img->color.a = static_cast<int>(i) < done ? 0.45f : 1.f;
}

}  // namespace game
