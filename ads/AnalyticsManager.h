#pragma once
// The analytics manager: starts the analytics client and offers the level progression and
// design events. RevenueReporter is a component with no behaviour of its own.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/services/Analytics.h"

#include <string>

namespace game {

class AnalyticsManager : public engine::Component {
    SM_COMPONENT(AnalyticsManager, instance)
  public:
    static inline engine::Instance<AnalyticsManager> instance;

    void GA_Start_Level(std::string levelID);
    void GA_Complete_Level(std::string levelID);
    void GA_Fail_Level(std::string levelID);
    void GameProgressionEvent(engine::services::ProgressionStatus status, std::string Progression);
    void SendDesignEvent(std::string eventname);
    void SendPurchaseEvents(int amount, std::string purchasedItem);

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::services::Analytics* Client();
};

class RevenueReporter : public engine::Component {
    SM_COMPONENT(RevenueReporter)
};

// Sends a design event straight to the analytics client (as several screens do).

}  // namespace game
