#include "tasks/RankManager.h"

#include "platform/engine/Bounded.h"
#include "platform/engine/SavedText.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"

namespace game {

void RankManager::Awake() {
    engine::Instance<RankManager>::In(engine()) = handle<RankManager>();  // the last one made
    if (!PlayerRanks) PlayerRanks = engine().resources().LoadAsset<RankScriptableObject>(kAssetPath);
}

void RankManager::OnEnable() {
    if (auto* b = Back.get()) backListener_ = b->onClick.AddListener([this] { HidePanel(); });
    if (auto* b = RankButton.get())
        rankListener_ = b->onClick.AddListener([this] { ShowPanel(); });
}

void RankManager::OnDisable() {
    if (auto* b = Back.get()) b->onClick.RemoveListener(backListener_);
    if (auto* b = RankButton.get()) b->onClick.RemoveListener(rankListener_);
    backListener_ = rankListener_ = -1;
}

RankScriptableObject::RankSystem RankManager::Defaults() const {
    // A fresh copy: the asset's own record is never changed.
    return PlayerRanks ? PlayerRanks->CurrentRankSystem : RankScriptableObject::RankSystem{};
}

void RankManager::LoadData(std::function<void()> OnComplete) {
    auto& store = engine().settings();
    CurrentRanks = Defaults();
    engine::SavedValue text(store, &engine().log(), kSaveKey, "rank record");
    RankScriptableObject::RankSystem saved;
    if (text.Read(saved)) {
        text.Trim(saved.PlayerRanksList, kMaxRungs);
        CurrentRanks = std::move(saved);
    }
    loaded_ = true;
    if (OnComplete) OnComplete();
}

void RankManager::SaveData() {
    // The working record is what gets saved, the first time too: the change that caused the
    // save is never left behind.
    if (!loaded_) LoadData();
    engine().settings().SetString(kSaveKey, engine::ToJsonText(CurrentRanks));
}

void RankManager::UpdateRank(int Amount) {
    if (!loaded_) LoadData();
    CurrentRanks.currentXp = engine::bounded::Add(CurrentRanks.currentXp, Amount);
    SaveData();
}

void RankManager::RankCheck() {
    const auto& ladder = CurrentRanks.PlayerRanksList;
    for (size_t r = 0; r < ladder.size(); ++r) {
        if (CurrentRanks.currentXp < ladder[r].XPRequiredToReach) continue;
        CurrentRanks.currentRank = ladder[r].RankName;
        for (auto& rung : RanksUIElements)
            if (auto* img = rung ? rung->GetComponent<engine::ui::Image>() : nullptr)
                img->color = engine::Color::Black();
        // A saved ladder may have more rungs than the panel has images: those have none to mark.
        if (r < RanksUIElements.size())
            if (auto* rung = RanksUIElements[r].get())
                if (auto* img = rung->GetComponent<engine::ui::Image>())
                    img->color = engine::Color::White();
    }
}

void RankManager::ShowPanel() {
    if (auto* p = RankPanel.get()) p->SetActive(true);
    LoadAndCheck();
}

void RankManager::HidePanel() {
    if (auto* p = RankPanel.get()) p->SetActive(false);
}

}  // namespace game
