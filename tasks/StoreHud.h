#pragma once
// The store's HUD: the cash balance, the current mission with its count, and the pieces the
// level's task manager drives (task list, highlight, banners, objective arrow). It lives with
// the run-wide UI; each gameplay scene's task manager is wired to it when the scene is built.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskSteps.h"

#include <string>

namespace game {

class StoreHud : public engine::Component {
    SM_COMPONENT(StoreHud, instance, CashText, MissionText, CountText, TaskList, TaskContentArea,
                 TaskManagerUI, Highlight, TaskCompleteBanner, TaskFailBanner, Arrow, RowTemplate)
  public:
    static inline engine::Instance<StoreHud> instance;
    engine::Handle<engine::ui::Text> CashText;
    engine::Handle<engine::ui::Text> MissionText;
    engine::Handle<engine::ui::Text> CountText;
    engine::Handle<engine::GameObject> TaskList;
    engine::Handle<engine::GameObject> TaskContentArea;
    engine::Handle<engine::GameObject> TaskManagerUI;
    engine::Handle<TaskHighlight> Highlight;
    engine::Handle<engine::GameObject> TaskCompleteBanner;
    engine::Handle<engine::GameObject> TaskFailBanner;
    engine::Handle<ObjectiveDirection> Arrow;
    std::string RowTemplate;  // template of one task-list row

    void Awake() override;
    void Update() override;

    // Hands the HUD's pieces to a scene's task manager.
    void Wire(TaskManager& tasks) const;
    // Refreshes the labels now (also done every frame).
    void Refresh();

    // "3 / 5", as the mission count shows.
    static std::string CountLabel(int done, int total);

  private:
    float sinceCash_ = 1.f;
};

}  // namespace game
