#pragma once
// The profile screen: the story mode's mission progress, the three badges ("Batch1".."Batch3")
// and the badge count shown as the profile's rank. Recomputed every time it is shown.

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <vector>


namespace game {

class PlayerProfileManager : public engine::Component {
    SM_COMPONENT(PlayerProfileManager, PlayerLevel, StoryLevel, TrainingLevel, Batch, ranknumber)
  public:
    engine::Handle<engine::ui::Text> PlayerLevel;
    engine::Handle<engine::ui::Text> StoryLevel;
    engine::Handle<engine::ui::Text> TrainingLevel;
    std::vector<engine::Handle<engine::GameObject>> Batch;  // the three badges, authored
    int32_t ranknumber = 0;

    static constexpr const char* kOpenedEvent = "PlayerProfile_Opened";

    void OnEnable() override;
    // Shows the earned badges and the rank line.
    void Assign_batches();

  private:
    void SetText(engine::Handle<engine::ui::Text>& label, std::string text);
    void ShowBadge(size_t index);
};

}  // namespace game
