/*
 * Refreshes the profile screen whenever it is enabled. The progress lines are first written from
 * the saved story record, then the earned badges are shown and may replace those lines, and the
 * number earned becomes the rank. Labels and badges whose handles give null are skipped.
 */
#include "tasks/PlayerProfileManager.h"

#include "core/Analytics.h"
#include "core/BatchBadge.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiGraphics.h"


namespace game {

void PlayerProfileManager::SetText(engine::Handle<engine::ui::Text>& label, std::string text) {
    if (auto* t = label.get()) t->text = std::move(text);
}

void PlayerProfileManager::ShowBadge(size_t index) {
    if (index < Batch.size())
        if (auto* b = Batch[index].get()) b->SetActive(true);
}

void PlayerProfileManager::OnEnable() {
    // Both lines read the story mode's record; a save without one reads 0/0.
    int level = 0, total = 0;
    if (auto data = GameManager::Data())
        if (const PlayerLevels* story = data->LevelsOf(Modes::Story)) {
            level = story->Level;
            total = story->TotalLevels;
        }
    SetText(StoryLevel, "Missions : " + std::to_string(level) + "/" + std::to_string(total));
    SetText(TrainingLevel, "Trainings : " + std::to_string(level) + "/" + std::to_string(total));
    // ShowBadge can only switch a badge on, so all are hidden first; one left active from an
    // earlier opening would otherwise stay.
    for (auto& badge : Batch)
        if (auto* b = badge.get()) b->SetActive(false);
    // Assign_batches adds to this count, so it must start from zero on each opening.
    ranknumber = 0;
    Assign_batches();
    DesignEvent(engine(), kOpenedEvent);
}

void PlayerProfileManager::Assign_batches() {
    engine::Engine& eng = engine();
    if (BatchBadge::Earned(eng, "Batch3")) {
        ShowBadge(2);
        ranknumber += 1;
        SetText(StoryLevel, "Missions Completed - " + std::to_string(5));
    }
    if (BatchBadge::Earned(eng, "Batch1")) {
        ShowBadge(0);
        ranknumber += 1;
        SetText(TrainingLevel, "Trainings Completed - " + std::to_string(5));
    }
    // Checked after Batch1 because both write the same label: with both earned the line ends at
    // 10, not 5, and the rank still rises by 2.
    if (BatchBadge::Earned(eng, "Batch2")) {
        ShowBadge(1);
        ranknumber += 1;
        SetText(TrainingLevel, "Trainings Completed - " + std::to_string(10));
    }
    SetText(PlayerLevel, "Rank - " + std::to_string(ranknumber));
}

}  // namespace game
