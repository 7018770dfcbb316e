/*
 * Carries progress from the store to the missions. StoreTaskTrigger gets sales and zone entries
 * through EventsManager and finds shelved goods by polling the player's hand; either way Raise
 * runs the listeners and lets one step report to TaskManager. TaskSystem and EnemyTaskSysten keep
 * their own counts instead and can end the level through GamePlayManager. Managers are looked up
 * at the moment of use and checked for null, so a scene without one skips that part.
 */
#include "tasks/TaskSteps.h"

#include "ads/AdsManager.h"
#include "core/Constant.h"
#include "core/EventsManager.h"
#include "core/GamePlayManager.h"
#include "market/Item.h"
#include "market/MarketManager.h"
#include "market/RackSystem.h"
#include "player/PlayerHand.h"
#include "platform/engine/Engine.h"
#include "tasks/TaskManager.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <cmath>

namespace game {

// ---------------------------------------------------------------- TaskCompleteSystem

void TaskCompleteSystem::TaskComplete() {
    if (taskComplete) return;
    auto tm = TaskManager::instance;
    // Returning before taskComplete is set leaves the step unreported, so a later call can still
    // deliver it.
    if (!tm) {
        engine().log().Info("Task step {} reported with no task manager in the scene", TaskID);
        return;
    }
    tm->Refresh(TaskID);
    taskComplete = true;
}

void TaskCompleteSystem::ShowAd() {
    if (auto ui = UIManager::instance)
        ui->DisplayMessageBox(MessageBoxType::Message,
                              "Task Completed! Nice Job , Let's Watch Ad and Continue Playing",
                              false, false, true, {}, {}, [] {
                                  if (auto a = AdsManager::instance) a->ShowImageInterstitial();
                              });
}

void TaskCompleteSystem::DestroyTask() {
    world().Destroy(&gameObject());
}

// ---------------------------------------------------------------- TaskSystem

void TaskSystem::Awake() {
    Instance = engine::Handle<TaskSystem>(this);
    actionOnce = false;
}

void TaskSystem::Start() {
    completedTask = 0;
    engine().time().timeScale = 1.f;
    // The store opens with the HUD, which shows the step count.
    if (auto ui = UIManager::instance) ui->LoadPopup(Popups::HUD);
}

// With totalTasks 3 and actionOnce false, the first two calls each open the instruction popup and
// ask for an interstitial, the third only schedules the end of the level, and a fourth stops at
// the guard.
void TaskSystem::OnTaskComplete() {
    if (actionOnce || completedTask >= totalTasks) return;
    completedTask += 1;
    if (completedTask == totalTasks) {
        Invoke(&TaskSystem::ShowLevelCompletedPanel, 1.f);
        return;
    }
    if (auto ui = UIManager::instance) ui->LoadPopup(Popups::Instruction);
    if (auto a = AdsManager::instance) a->ShowImageInterstitial();
}

void TaskSystem::ShowLevelCompletedPanel() {
    if (auto gp = GamePlayManager::instance) gp->OnLevelComplete();
}

void TaskSystem::CallInstreuction() {
    if (auto ui = UIManager::instance) ui->LoadPopup(Popups::Instruction);
}

void TaskSystem::CallInstreuctionWithAd() {
    auto ads = AdsManager::instance;
    if (!ads) return;
    // The popup is the reward, so the callback has to be in place before the ad starts.
    ads->RewardUser.Set([] {
        if (auto ui = UIManager::instance) ui->LoadPopup(Popups::Instruction);
    });
    ads->ShowRewardedAd();
}

// ---------------------------------------------------------------- EnemyTaskSysten

void EnemyTaskSysten::Awake() {
    Instance = engine::Handle<EnemyTaskSysten>(this);
}

void EnemyTaskSysten::OnTaskComplete() {
    if (completedTask >= totalTasks) return;
    completedTask += 1;
    if (completedTask != totalTasks) return;
    if (Constant::CurrentSelectedLevel == 4)
        TaskComplete.Invoke();
    else
        Invoke(&EnemyTaskSysten::ShowLevelCompletedPanel, 1.f);
}

void EnemyTaskSysten::ShowLevelCompletedPanel() {
    if (auto gp = GamePlayManager::instance) gp->OnLevelComplete();
}

void CallEventOnTaskComplete::Awake() {
    Instance = engine::Handle<CallEventOnTaskComplete>(this);
}

// ---------------------------------------------------------------- TaskPopup

void TaskPopup::Refresh(const std::string& Description, Action OnAccept, Action OnDecline) {
    // Old listeners go first: the popup is reused, and otherwise one tap would also run the
    // callbacks of an earlier text.
    auto* accept = Accept.get();
    auto* decline = Decline.get();
    if (accept) accept->onClick.RemoveAllListeners();
    if (decline) decline->onClick.RemoveAllListeners();
    gameObject().SetActive(true);
    if (auto* t = txtDescription.get()) t->text = Description;
    // The listeners hold a handle, not this: OnAccept or OnDecline runs before close and may
    // destroy the popup, in which case close finds null and stops. Accepting brings up
    // ShowTaskButton, declining hides it.
    auto self = handle<TaskPopup>();
    auto close = [self](bool showButton) {
        auto* me = self.get();
        if (!me) return;
        me->gameObject().SetActive(false);
        if (auto* b = me->ShowTaskButton.get()) b->SetActive(showButton);
    };
    if (accept)
        accept->onClick.AddListener([OnAccept, close] {
            if (OnAccept) OnAccept();
            close(true);
        });
    if (decline)
        decline->onClick.AddListener([OnDecline, close] {
            if (OnDecline) OnDecline();
            close(false);
        });
}

// ---------------------------------------------------------------- ObjectiveDirection

std::optional<float> ObjectiveDirection::Heading(const glm::vec3& from, const glm::vec3& to) {
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    // Less than 0.00001 units apart on the ground gives no usable direction; Update then keeps the
    // last rotation.
    if (dx * dx + dz * dz < 1e-10f) return std::nullopt;
    // x goes first so that 0 is +Z and angles grow toward +X: dx 1, dz 0 gives 90, while dx -1, dz
    // 0 gives -90 and becomes 270.
    float deg = std::atan2(dx, dz) * 57.29577951308232f;
    if (deg < 0.f) deg += 360.f;
    return deg;
}

void ObjectiveDirection::Update() {
    auto* t = target.get();
    if (!t) return;
    auto* from = origin.get();
    auto heading =
        Heading((from ? from->transform() : transform()).position(), t->transform().position());
    if (heading) transform().setEulerAngles({0.f, 0.f, *heading});
}

// ---------------------------------------------------------------- StoreTaskTrigger

void StoreTaskTrigger::OnEnable() {
    if (Event == "SaleCompleted")
        EventsManager::OnSaleCompleted.Add(this, &StoreTaskTrigger::OnSale);
    if (Event == "ZoneEntered")
        EventsManager::OnZoneEntered.Add(this, &StoreTaskTrigger::OnZone);
}

// Both are removed whatever Event holds now, so changing Event while enabled leaves no
// subscription behind.
void StoreTaskTrigger::OnDisable() {
    EventsManager::OnSaleCompleted.Remove(this, &StoreTaskTrigger::OnSale);
    EventsManager::OnZoneEntered.Remove(this, &StoreTaskTrigger::OnZone);
}

void StoreTaskTrigger::OnZone(const std::string& zone) {
    if (Filter.empty() || zone == Filter) Raise();
}

void StoreTaskTrigger::OnSale(const std::vector<std::string>& goods, int) {
    if (!Filter.empty() && std::find(goods.begin(), goods.end(), Filter) == goods.end()) return;
    Raise();
}

bool StoreTaskTrigger::Counts(const Item& piece) const {
    if (Event == "GoodPlaced") return Filter.empty() || piece.thisItem.Name == Filter;
    // ZoneFilled: the piece landed in the named rack and no cell of it is free any more.
    auto* cell = piece.thisRackCell.get();
    // The rack is reached through the hierarchy, cell to row to rack; a piece whose cell lacks
    // these parents does not count.
    auto* row = cell ? cell->gameObject().parent() : nullptr;
    auto* rackObj = row ? row->parent() : nullptr;
    auto* rack = rackObj ? rackObj->GetComponent<RackSystem>() : nullptr;
    if (!rack || rackObj->name() != Filter) return false;
    for (const auto& r : rack->RackRowsList)
        if (auto* rr = r.get())
            for (const auto& c : rr->RackCellsList)
                if (auto* each = c.get(); each && !each->isFilled) return false;
    return true;
}

void StoreTaskTrigger::Update() {
    if (Event != "GoodPlaced" && Event != "ZoneFilled") return;
    for (auto* hand : world().LiveComponents<PlayerHand>())
        if (auto* held = hand->heldObject())
            if (auto* piece = held->GetComponent<Item>()) {
                // A piece stays in the hand for many frames; a second entry would let one
                // placement count twice.
                bool known = false;
                for (auto& c : Carried) known = known || c.get() == piece;
                if (!known) Carried.emplace_back(piece);
            }
    if (Carried.empty()) return;
    auto market = MarketManager::instance;
    if (!market) return;
    for (size_t i = 0; i < Carried.size();) {
        Item* piece = Carried[i].get();
        bool onShelf = false;
        if (piece)
            for (const auto& h : market->CurrentShopItems) onShelf = onShelf || h.get() == piece;
        // A piece still in the hand or dropped on the floor stays listed until it reaches a shelf.
        if (piece && !onShelf) {
            ++i;
            continue;
        }
        const bool counts = piece && Counts(*piece);
        // Erased before Raise so the placement is already spent when listeners run, and without
        // ++i because the next piece moves into this slot. A piece that no longer exists is
        // dropped here without counting.
        Carried.erase(Carried.begin() + static_cast<std::ptrdiff_t>(i));
        if (counts) Raise();
    }
}

// Listeners run on every call, even once all Steps have reported. After them at most one step
// reports: with the first of three done, this call reports the second and the third waits for the
// next event.
void StoreTaskTrigger::Raise() {
    OnTriggered.Invoke();
    for (auto& s : Steps)
        if (auto* step = s.get(); step && !step->taskComplete) {
            step->TaskComplete();
            return;
        }
}

}  // namespace game
