/*
 * Forwards level, design and purchase events to the engine's analytics client. The component that
 * claims the instance binds its level methods into the run-wide offers, so code that uses the
 * offers can report levels without knowing this class. The client is looked up afresh for each
 * event, and an event is dropped silently when there is none.
 */
#include "ads/AnalyticsManager.h"

#include "core/RunWideCalls.h"
#include "core/Singleton.h"
#include "platform/engine/Engine.h"

namespace game {

using engine::services::ProgressionStatus;

engine::services::Analytics* AnalyticsManager::Client() {
    return engine::services::Analytics::Of(engine());
}

void AnalyticsManager::Awake() {
    // Every copy asks the client to start, even one that is about to remove itself.
    if (auto* c = Client()) c->Initialize();
    // A copy that loses the claim stops here, so it does not rebind the offers to itself.
    if (!ClaimInstance(*this, instance, true)) return;
    auto& offers = runwide::OffersOf(engine());
    offers.levelStarted = runwide::Bound(
        *this, [](AnalyticsManager& a, const std::string& id) { a.GA_Start_Level(id); });
    offers.levelCompleted = runwide::Bound(
        *this, [](AnalyticsManager& a, const std::string& id) { a.GA_Complete_Level(id); });
    offers.levelFailed = runwide::Bound(
        *this, [](AnalyticsManager& a, const std::string& id) { a.GA_Fail_Level(id); });
}

void AnalyticsManager::OnDestroy() {
    // A copy being destroyed must not clear the instance that another component holds.
    if (instance.get() == this) instance.reset();
}

void AnalyticsManager::GA_Start_Level(std::string levelID) {
    // Level id "3" is sent as "Level-3".
    if (auto* c = Client()) c->AddProgressionEvent(ProgressionStatus::Start, "Level-" + levelID);
}

void AnalyticsManager::GA_Complete_Level(std::string levelID) {
    if (auto* c = Client()) c->AddProgressionEvent(ProgressionStatus::Complete, "Level-" + levelID);
}

void AnalyticsManager::GA_Fail_Level(std::string levelID) {
    if (auto* c = Client()) c->AddProgressionEvent(ProgressionStatus::Fail, "Level-" + levelID);
}

void AnalyticsManager::GameProgressionEvent(ProgressionStatus status, std::string Progression) {
    // Sent as given, without the "Level-" prefix the level methods add.
    if (auto* c = Client()) c->AddProgressionEvent(status, Progression);
}

void AnalyticsManager::SendDesignEvent(std::string eventname) {
    if (auto* c = Client()) c->AddDesignEvent(eventname);
}

void AnalyticsManager::SendPurchaseEvents(int amount, std::string purchasedItem) {
    if (auto* c = Client()) c->AddPurchaseEvent("Coins", amount, purchasedItem, "", "", "", "");
}

}  // namespace game
