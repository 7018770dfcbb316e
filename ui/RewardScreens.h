#pragma once
// Counters: the coin label that counts up (CoinCounter), a stand-alone coin label
// (coinsmanger), health and hunger bars (HUDStatus) and the one-time reward button
// (DailyCheck). The level-complete reward panel is tasks/LevelReward.h.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Events.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <cstdint>

namespace game {

class CoinCounter : public engine::Component {
    SM_COMPONENT(CoinCounter, instance, CoinsText, i, isUpdating, Pending)
  public:
    static inline engine::Instance<CoinCounter> instance;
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
    int Coins();  // the saved count, 0 when it is not one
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
    bool Taken();  // today's gift of this check was taken
};

}  // namespace game
