#pragma once
// The daily rewards calendar's Claim: one claim per calendar day (the device's local date),
// seven days in a row make a streak (day 7's reward, then day 1 again); a day missed starts the
// streak afresh. Saved under "DailyStreak" as the last claimed day and the streak. A date at or
// before the last claim (the clock set back) grants nothing, so no day pays twice. The rewards
// are the economy asset's DailyReward records, one per day of the streak.

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/ui/UiGraphics.h"

#include <string>
#include <vector>

namespace game {

struct DailyStreakData {
    int64_t LastDay = -1;  // days since 1970-01-01 of the last claim (local date)
    int32_t Streak = 0;    // days claimed in a row, 1..7
    SM_RECORD(DailyStreakData, LastDay, Streak)
    static constexpr const char* kKey = "DailyStreak";
};

class DailyStreak : public engine::Component {
    SM_COMPONENT(DailyStreak, ClaimText, Days)
  public:
    engine::Handle<engine::ui::Text> ClaimText;           // the Claim button's label
    std::vector<engine::Handle<engine::ui::Image>> Days;  // the seven cards

    static constexpr const char* kAlreadyText = "Already claimed today - come back tomorrow!";

    void OnEnable() override;
    // Claims today's reward; false when today was claimed already (or the clock went back).
    bool Claim();
    DailyStreakData Saved() const;
    // Today as days since 1970-01-01 by the local date.
    int64_t Today() const;
    void Refresh();
};

}  // namespace game
