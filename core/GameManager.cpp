#include "core/GameManager.h"

#include "core/Analytics.h"
#include "core/Constant.h"
#include "core/RunWideCalls.h"
#include "core/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"

namespace game {

namespace {

// The first-run record's level list is what every mode's progress is kept in: an empty list, or
// a batch size outside 1..TotalMission, would keep the level screen from moving on.
void RepairFirstRunLevels(PlayerPrefData& d, engine::Log& log) {
    std::string repaired;
    const bool none = d.PlayerLevelsList.empty();
    for (Modes mode : {Modes::Story, Modes::Sniper, Modes::Tank}) {
        PlayerLevels* lv = d.LevelsOf(mode);
        if (!lv) {
            // An empty list gets every mode; a list that names some modes is kept as authored.
            if (!none) continue;
            d.PlayerLevelsList.push_back({mode, 0, Constant::TotalMission});
            repaired += (repaired.empty() ? "" : ", ") + ModeName(mode) + " added";
            continue;
        }
        if (lv->TotalLevels < 1 || lv->TotalLevels > Constant::TotalMission) {
            repaired += (repaired.empty() ? "" : ", ") + ModeName(mode) + " levels " +
                        std::to_string(lv->TotalLevels) + " -> " + std::to_string(Constant::TotalMission);
            lv->TotalLevels = Constant::TotalMission;
        }
        if (lv->Level < 0 || lv->Level >= lv->TotalLevels) {
            repaired += (repaired.empty() ? "" : ", ") + ModeName(mode) + " level " + std::to_string(lv->Level) + " -> 0";
            lv->Level = 0;
        }
    }
    if (!repaired.empty())
        log.Info("The first-run record's level list was repaired ({})", repaired);
}

}  // namespace

void GameManager::Awake() {
    ClaimInstance(*this, instance, true);
}

void GameManager::Start() {
    if (instance.get() != this) return;
    if (!playerPrefData) LoadData();  // managers that woke earlier may have loaded it already
    TempMode = Modes::MainMenu;
}

bool GameManager::StartLoad(Modes sceneMode, Menus MenuType) {
    if (isLoading) return false;
    StartCoroutine(Load(sceneMode, MenuType));
    return true;
}

void GameManager::LoadGamePlayScene() {
    StartLoad(CurrentMode, Menus::MainMenu);
}

void GameManager::LoadNextLevel() {
    runwide::TapSound();
    StartLoad(CurrentMode, Menus::MainMenu);
}

void GameManager::Restart() {
    LoadNextLevel();
}

void GameManager::LoadMainMenu(Menus menus) {
    runwide::MenuSelectionSound();
    StartLoad(Modes::MainMenu, menus);
}

engine::Routine GameManager::Load(Modes sceneMode, Menus MenuType) {
    isLoading = true;
    runwide::LoadingScreen(true);
    TempMode = sceneMode;
    for (int i = 0; i < 5; ++i) co_await engine::WaitForSeconds(1.f);

    _operation = world().LoadSceneAsync(static_cast<int>(sceneMode));
    // A mode without a scene: the world has logged it; give the screen back.
    if (_operation) {
        while (!_operation->isDone) co_await engine::NextFrame{};
    }

    const bool menus = runwide::HasMenus();
    runwide::LoadingScreen(false);
    isLoading = false;
    if (!_operation) co_return;
    if (!menus) co_return;
    if (sceneMode != Modes::MainMenu) {
        runwide::TopBar(false);
        runwide::LoadMenu(Menus::None);
    } else {
        runwide::TopBar(true);
        runwide::LoadMenu(MenuType);
        runwide::LoadPopup(Popups::None);
        isPlaying = false;
    }
}

void GameManager::LoadData() {
    auto& store = engine().settings();
    if (store.HasKey(kSaveKey)) {
        std::string text = store.GetString(kSaveKey);
        auto loaded = std::make_shared<PlayerPrefData>();
        std::string why;
        std::vector<std::string> outOfRange;
        if (engine::FromJsonText(text, *loaded, &why, &outOfRange)) {
            if (!outOfRange.empty()) {
                // Those entries play from their defaults; the text as it was stays aside.
                const bool kept = !store.HasKey(kUnreadableKey);
                engine::KeepUnreadable(store, kSaveKey, text);
                engine().log().Info(
                    "Saved game data under \"{}\": {} out of range, using the "
                    "defaults for those.{}",
                    kSaveKey, engine::JoinNoted(outOfRange),
                    kept ? std::string(" The text as saved is kept under \"") + kUnreadableKey +
                               "\"."
                         : std::string());
            }
            playerPrefData = std::move(loaded);
            return;
        }
        // Unreadable: keep the text aside once, and start again from the first-run record as a
        // fresh install would (the key goes, so later reloads do not fail again).
        const bool kept = !store.HasKey(kUnreadableKey);
        engine::KeepUnreadable(store, kSaveKey, text);
        store.DeleteKey(kSaveKey);
        engine().log().Info(
            "Saved game data under \"{}\" could not be read ({}); starting from the first-run "
            "record. {}",
            kSaveKey, why,
            kept ? std::string("The unreadable text is kept under \"") + kUnreadableKey + "\"."
                 : std::string("An earlier unreadable text stays under \"") + kUnreadableKey +
                       "\".");
    }
    if (PlayerPrefDataObject) {
        RepairFirstRunLevels(PlayerPrefDataObject->playerPrefData, engine().log());
        // The asset's own record becomes the live one, so changes before the first save are
        // made to it.
        playerPrefData = std::shared_ptr<PlayerPrefData>(PlayerPrefDataObject,
                                                         &PlayerPrefDataObject->playerPrefData);
    } else if (!playerPrefData) {
        playerPrefData = std::make_shared<PlayerPrefData>();
    }
}

const PlayerPrefData& GameManager::Record() {
    if (!playerPrefData) LoadData();
    return *playerPrefData;
}

void GameManager::EditRecord(const std::function<void(PlayerPrefData&)>& change) {
    if (!playerPrefData) LoadData();
    if (change) change(*playerPrefData);
    SaveData();
}

void GameManager::UnlockMode(int32_t mode) {
    GameManager* gm = instance.get();
    if (!gm) return;
    gm->engine().log().Info("mode to unlock is {}", mode);
    const std::string entry = std::to_string(mode);
    gm->EditRecord([&](PlayerPrefData& d) { d.modeSelection.push_back(entry); });
    runwide::ModeSelectionSound();
    DesignEvent(gm->engine(), "Mode_unlocked_" + ModeName(mode));
}

const PlayerPrefData* GameManager::Data() {
    GameManager* gm = instance.get();
    return gm ? &gm->Record() : nullptr;
}

bool GameManager::Edit(const std::function<void(PlayerPrefData&)>& change) {
    GameManager* gm = instance.get();
    if (!gm) return false;
    gm->EditRecord(change);
    return true;
}

void GameManager::SaveData() {
    if (!playerPrefData) LoadData();
    engine().settings().SetString(kSaveKey, engine::ToJsonText(*playerPrefData));
}

}  // namespace game
