/*
 * Enters the core components in a type registry and ties operation names to their methods, so that
 * callers can reach scene loading, level results and saving by name. Types listed without an
 * operation are registered as types alone.
 */
#include "core/CoreTypes.h"

#include "core/BatchBadge.h"
#include "core/GameManager.h"
#include "core/GamePlayManager.h"
#include "core/LevelManager.h"
#include "core/PausesTime.h"
#include "core/Referance.h"
#include "core/Utilities.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& types) {
    // Load is bound to StartLoad, not to the Load routine: StartLoad returns false while isLoading
    // is set, so a second request cannot start another load over the running one.
    types.Type<GameManager>()
        .Op("LoadGamePlayScene", &GameManager::LoadGamePlayScene)
        .Op("LoadNextLevel", &GameManager::LoadNextLevel)
        .Op("Restart", &GameManager::Restart)
        .Op("LoadMainMenu", &GameManager::LoadMainMenu)
        .Op("Load", &GameManager::StartLoad)
        .Op("LoadData", &GameManager::LoadData)
        .Op("SaveData", &GameManager::SaveData);
    types.Type<GamePlayManager>()
        .Op("OnLevelComplete", &GamePlayManager::OnLevelComplete)
        .Op("OnLevelFail", &GamePlayManager::OnLevelFail)
        .Op("OnRoundFail", &GamePlayManager::OnRoundFail);
    types.Type<LevelManager>().Op("SpawnLevel", &LevelManager::SpawnLevel);
    types.Type<BatchBadge>().Op("Earn", &BatchBadge::Earn);
    types.Type<Referance>();
    types.Type<PausesTime>();
    types.Type<InternetCheckManager>().Op("CheckNetwork", &InternetCheckManager::CheckNetwork);
    types.Type<DestroyAfter>().Op("DestroyOrHide", &DestroyAfter::DestroyOrHide);
    types.Type<LookAtCamera>();
    types.Type<LoadSceneAdditivly>();
    types.Type<DisabePlayer>();
    types.Type<Presentation>();
}

}  // namespace game
