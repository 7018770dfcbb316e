#pragma once
// The player's experience and rank: a saved record holding the rank ladder and the current
// experience ("Rank" in the settings store), and the rank panel whose rungs mark the reached one.

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/ui/UiButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// One rung of the ladder.
struct PlayerRanks {
    std::string RankName;
    int32_t XPRequiredToReach = 0;  // experience at or above which the rank is reached
    SM_RECORD(PlayerRanks, RankName, XPRequiredToReach)
};

// The rank ladder and its authored starting values (assets/RankScriptableObject.json).
struct RankScriptableObject {
    struct RankSystem {
        std::vector<PlayerRanks> PlayerRanksList;  // the ladder, in display order
        std::string currentRank;                    // rank reached at the last check
        int32_t currentXp = 0;                      // may go below 0
        int32_t currentCash = 0;                    // carried along, unused
        SM_RECORD(RankSystem, PlayerRanksList, currentRank, currentXp, currentCash)
    };
    RankSystem CurrentRankSystem;
    SM_RECORD(RankScriptableObject, CurrentRankSystem)
};

class RankManager : public engine::Component {
    SM_COMPONENT(RankManager, instance, CurrentRanks, RankPanel, Back, RankButton,
                 RanksUIElements)
  public:
    static inline engine::Instance<RankManager> instance;
    static constexpr const char* kSaveKey = "Rank";
    static constexpr size_t kMaxRungs = 100;  // a saved ladder longer than this is cut
    static constexpr const char* kAssetPath = "RankScriptableObject";

    std::shared_ptr<RankScriptableObject> PlayerRanks;  // the ladder asset (authored)
    RankScriptableObject::RankSystem CurrentRanks;     // the working record
    engine::Handle<engine::GameObject> RankPanel;
    engine::Handle<engine::ui::Button> Back;
    engine::Handle<engine::ui::Button> RankButton;
    std::vector<engine::Handle<engine::GameObject>> RanksUIElements;  // one per rung

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Adds experience (negative removes it) to the saved record and saves it.
    void UpdateRank(int Amount);
    void SaveData();
    void LoadData(std::function<void()> OnComplete = {});
    // Finds the reached rank and marks its rung white, the others black.
    void RankCheck();
    void LoadAndCheck() { LoadData([this] { RankCheck(); }); }
    void ShowPanel();
    void HidePanel();

    bool loaded() const { return loaded_; }

  private:
    RankScriptableObject::RankSystem Defaults() const;
    bool loaded_ = false;
    int backListener_ = -1, rankListener_ = -1;
};

}  // namespace game
