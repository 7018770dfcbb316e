#pragma once
// The level-complete reward panel: counts up the cash and gems the completed level pays and
// offers to double them for a rewarded ad.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <cstdint>
#include <string>

namespace game {

class GamePlayManager;

// On the level-complete panel. Each completion is credited once, with the completed level's
// own reward record, and the labels count up to exactly what was credited; the double offer
// pays at most once per completion.
class RewardCounter : public engine::Component {
    SM_COMPONENT(RewardCounter, audiosource, OnCoinAction, OnGemActive, Counter, CoinRewardText,
                 GemRewardText, Gem, Coin, DoubleButton, CoinReward, GemReward, Doubled)
  public:
    std::string audiosource;  // authored; unused
    engine::AuthoredEvent<> OnCoinAction;
    engine::AuthoredEvent<> OnGemActive;
    int32_t Counter = 0;
    engine::Handle<engine::ui::Text> CoinRewardText;
    engine::Handle<engine::ui::Text> GemRewardText;
    engine::Handle<engine::GameObject> Gem;
    engine::Handle<engine::GameObject> Coin;
    engine::Handle<engine::GameObject> DoubleButton;  // hidden once the reward is doubled
    int32_t CoinReward = 0;  // run time: the credited record's cash and gems
    int32_t GemReward = 0;
    bool Doubled = false;

    void OnEnable() override;
    void DoubleRewardShow();
    engine::Routine Counting(int32_t value, engine::Handle<engine::ui::Text> text);
    engine::Routine GemCounting(int32_t value, engine::Handle<engine::ui::Text> text);

  private:
    engine::Routine Count(int32_t value, engine::Handle<engine::ui::Text> text, float step,
                          bool cash);
    void StartCounts(int32_t coin, int32_t gem);
    engine::Handle<GamePlayManager> creditedFor_;
    int generation_ = 0;
};

}  // namespace game
