#pragma once
// Counters and reward screens: the level-complete reward panel (RewardCounter), the coin label
// that counts up (CoinCounter), a stand-alone coin label (coinsmanger), health and hunger bars
// (HUDStatus) and the one-time reward button (DailyCheck).

#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <cstdint>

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

class CoinCounter : public engine::Component {
    SM_COMPONENT(CoinCounter, instance, CoinsText, i, isUpdating, Pending)
  public:
    static inline engine::Handle<CoinCounter> instance;
    engine::Handle<engine::ui::Text> CoinsText;
    int32_t i = 0;
    bool isUpdating = false;
    int32_t Pending = 0;  // amounts that arrived during a count, counted after it

    void Awake() override;
    void OnEnable() override;
    void UpdateCoins(int32_t Number);

  private:
    engine::Routine CountUp(int32_t Number);
};

class coinsmanger : public engine::Component {
    SM_COMPONENT(coinsmanger, coin)
  public:
    engine::Handle<engine::ui::Text> coin;
    void Start() override;
    void OnRewardedAdCompleted();
    void watchad() {}

  private:
    void Show();
};

class HUDStatus : public engine::Component {
    SM_COMPONENT(HUDStatus, HealthBarImage, HungerBarImage)
  public:
    engine::Handle<engine::ui::Image> HealthBarImage;
    engine::Handle<engine::ui::Image> HungerBarImage;
    void UpdateHelath(float current, float full);
    void UpdateHunger(float current, float full);
};

class DailyCheck : public engine::Component {
    SM_COMPONENT(DailyCheck, Object)
  public:
    engine::Handle<engine::GameObject> Object;  // its name names the reward
    void Start() override;
    void GetDailyReward();
    void LoadDay();

  private:
    std::string name() const;
};

}  // namespace game
