#pragma once
// The run-wide game manager: the one owner of the saved record ("GameData"), and the flow
// between the main-menu scene and the gameplay scene of the chosen mode behind the loading
// screen.
//
// The record is loaded once (at boot, or on first use when asked earlier). Everyone reads it
// through Data() and changes it only through Edit(), which applies the change to the live record
// and saves it at once; nobody keeps the record (or a part of it) across a call, so a reload can
// never strand a change on a replaced copy.

#include "core/GameEnums.h"
#include "data/PlayerPrefData.h"
#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

#include <functional>
#include <memory>

namespace engine {
// A scene load in progress is shown as its state; it cannot be set from JSON.
template <>
struct JsonCodec<std::shared_ptr<AsyncOperation>> {
    static Json Write(const std::shared_ptr<AsyncOperation>& op) {
        if (!op) return nullptr;
        return Json{
            {"buildIndex", op->buildIndex}, {"isDone", op->isDone}, {"progress", op->progress}};
    }
    static bool Read(const Json&, std::shared_ptr<AsyncOperation>&, const ReadContext&) {
        return false;
    }
};
}  // namespace engine

namespace game {

class GameManager : public engine::Component {
    SM_COMPONENT(GameManager, instance, _operation, isLoading, CurrentMode, TempMode, isPlaying,
                 PlayerPrefDataObject, playerPrefData)
  public:
    static inline engine::Instance<GameManager> instance;

    std::shared_ptr<engine::AsyncOperation> _operation;
    bool isLoading = false;               // every load request made while set is dropped
    Modes CurrentMode = Modes::MainMenu;  // chosen on the mode screen; not saved
    Modes TempMode = Modes::MainMenu;     // the mode whose scene was last requested
    bool isPlaying = false;
    std::shared_ptr<PlayerPrefScriptibal> PlayerPrefDataObject;  // authored first-run record
    std::shared_ptr<PlayerPrefData> playerPrefData;              // the live saved record

    // Settings-store key of the saved record, and the key that keeps a text that could not be
    // read (the first one found; a later unreadable text never replaces it).
    static constexpr const char* kSaveKey = "GameData";
    static constexpr const char* kUnreadableKey = "GameData.unreadable";

    void Awake() override;
    void Start() override;

    void LoadGamePlayScene();
    void LoadNextLevel();
    void Restart();
    void LoadMainMenu(Menus menus);
    // The load routine: loading screen, five seconds, the scene of `sceneMode`, then the menus.
    engine::Routine Load(Modes sceneMode, Menus MenuType);
    // Starts Load unless a load runs; false when it was dropped.
    bool StartLoad(Modes sceneMode, Menus MenuType);

    // Script forms, kept for callers: LoadData re-reads the record from the store (dropping
    // unsaved changes, of which Edit leaves none), SaveData writes the live record.
    void LoadData();
    void SaveData();

    // The live record of the running engine's manager (loaded on first use); null without a
    // game manager.
    static const PlayerPrefData* Data();
    // Applies `change` to the live record and saves it in the same call; false without a game
    // manager (nothing is changed then).
    static bool Edit(const std::function<void(PlayerPrefData&)>& change);
    // Adds `mode` to the unlocked modes (appended even when it is there already) and saves, with
    // the mode-selection sound and its analytics event; nothing without a game manager.
    static void UnlockMode(int32_t mode);
    // The same on this manager.
    const PlayerPrefData& Record();
    void EditRecord(const std::function<void(PlayerPrefData&)>& change);
};

}  // namespace game
