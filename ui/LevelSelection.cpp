/*
 * Marks which levels of the current mode can be played, starts a chosen one and unlocks a further
 * one for a watched ad. Enabling the screen refreshes the saved record and then redraws all the
 * buttons from two sources, the count stored under the mode's key and the levels completed in the
 * record. The ad reward raises the stored count and redraws the same way. The mode must be set
 * before any of this, since both sources are looked up by it.
 */
#include "ui/LevelSelection.h"

#include "ads/AdsManager.h"
#include "core/Constant.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"
#include "platform/engine/ui/UiButton.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <charconv>

namespace game {

namespace {

Modes CurrentMode() {
    auto gm = GameManager::instance;
    return gm ? gm->CurrentMode : Modes::MainMenu;
}

void SetChildActive(engine::GameObject& go, const char* name, bool active) {
    if (auto* c = go.Find(name)) c->SetActive(active);
}

}  // namespace

// Built anew from the current mode on each call, so the same screen reads and writes a separate
// count for each mode.
std::string LevelSelection::LevelKey() {
    return "Level/" + ModeName(CurrentMode());
}

void LevelSelection::OnEnable() {
    auto& settings = engine().settings();
    if (!settings.HasKey(LevelKey())) {
        settings.SetString(LevelKey(), "1");
    }
    // Has to come before the highlighting, which takes the completed levels from the record.
    if (auto gm = GameManager::instance) gm->LoadData();
    HighlightLastLevel();
}

void StoryMissions::OnEnable() {
    if (auto gm = GameManager::instance) gm->CurrentMode = Modes::Story;
}

// Puts every button back to locked, with no ad badge. HighlightLastLevel relies on this, as it
// only opens locks and never closes them.
void LevelSelection::ResetAllLevels() {
    for (auto& h : AllLevels) {
        auto* go = h.get();
        if (!go) continue;
        SetChildActive(*go, "Lock", true);
        SetChildActive(*go, "Ad", false);
        if (auto* b = go->GetComponent<engine::ui::Button>()) b->interactable = false;
    }
}

int32_t LevelSelection::StoredCount() {
    const std::string text = engine().settings().GetString(LevelKey(), "1");
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "12" passes, while "12a" stops early and counts as
    // unreadable, as does an empty text.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine().log().Info("{} holds '{}', not a level count; level 1 is shown unlocked ({})",
                            LevelKey(), text,
                            engine::KeepUnreadable(engine().settings(), LevelKey(), text));
        return 1;
    }
    // A number out of range is pulled in, so "0" or "-3" gives 1.
    return std::clamp(v, 1, Constant::TotalMission);
}

int32_t LevelSelection::CompletedCount() {
    const PlayerPrefData* data = GameManager::Data();
    if (!data) return 0;
    const Modes mode = CurrentMode();
    // The first entry for the mode decides, and a negative level counts as none completed.
    for (const auto& entry : data->PlayerLevelsList)
        if (entry.LevelMode == mode) return std::max(0, entry.Level);
    return 0;
}

void LevelSelection::HighlightLastLevel() {
    ResetAllLevels();
    // Unlocked: those unlocked by ad, and every level up to the one after the furthest completed.
    unlockedLevels =
        std::clamp(std::max(StoredCount(), CompletedCount() + 1), 1, Constant::TotalMission);
    engine().log().Info("Current mode is {}  UnlockedLevels {}", ModeName(CurrentMode()),
                        unlockedLevels);
    // With 3 stored and 4 completed, unlockedLevels is max(3, 4 + 1) = 5: indexes 0 to 4 open and
    // index 5, the sixth level, gets the ad badge. Once the count reaches the number of buttons,
    // no badge is shown.
    for (size_t i = 0; i < AllLevels.size(); ++i) {
        auto* go = AllLevels[i].get();
        if (!go) continue;
        const auto index = static_cast<int32_t>(i);
        if (index < unlockedLevels) {
            if (auto* b = go->GetComponent<engine::ui::Button>()) b->interactable = true;
            SetChildActive(*go, "Lock", false);
        }
        if (index == unlockedLevels) SetChildActive(*go, "Ad", true);
    }
}

void LevelSelection::OnLevelButtonClick(int32_t levelNumber) {
    const Modes mode = CurrentMode();
    if (mode == Modes::MainMenu) {
        // No mode chosen yet: there is no store to open.
        engine().log().Info("Level {} chosen with no mode selected; nothing to load", levelNumber);
        return;
    }
    // Stored from 0 while the buttons count from 1, so level 1 becomes 0. It is set before either
    // way of starting the level.
    Constant::CurrentSelectedLevel = levelNumber - 1;
    if (mode == Modes::Story) {
        // The requirement popup checks the level's items and starts it from there.
        if (auto ui = UIManager::instance) ui->LoadNextLevel();
        return;
    }
    if (auto gm = GameManager::instance) gm->LoadGamePlayScene();
}

void LevelSelection::OnLockButtonClick() {
    auto ui = UIManager::instance;
    if (!ui) return;
    // The callbacks run later, when this screen may be gone, so they hold a handle and check it
    // instead of keeping a raw pointer.
    auto self = handle<LevelSelection>();
    ui->DisplayMessageBox(MessageBoxType::Message, "Do You want To Unlock Level By watching Ad ? ",
                          true, true, false, [self] {
                              auto ads = AdsManager::instance;
                              if (!ads) return;
                              ads->RewardUser.Set([self] {
                                  if (auto* s = self.get()) s->LevelUnlockReward();
                              });
                              ads->ShowRewardedAd();
                          });
}

void LevelSelection::LevelUnlockReward() {
    // Counts on from what the screen shows, not from the stored number alone. With 3 stored and 4
    // completed it saves 6; saving 4 would open nothing new.
    const int32_t shown = std::max(StoredCount(), CompletedCount() + 1);
    const int32_t count = std::min(shown + 1, Constant::TotalMission);
    engine().log().Info("{} - {}", LevelKey(), count);
    engine().settings().MarkUrgent(LevelKey());  // earned by watching an ad: commit at once
    engine().settings().SetString(LevelKey(), std::to_string(count));
    HighlightLastLevel();
}

}  // namespace game
