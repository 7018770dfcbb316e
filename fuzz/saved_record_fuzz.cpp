// The saved record "GameData": its loader, the parts other screens decode from it (the bag, the
// slot inventory, the owned items) and the level progress read from it.
#include "FuzzGame.h"

#include "economy/EconomySystemManager.h"
#include "inventory/SavedBag.h"
#include "ui/LevelSelection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& eng = fuzz::StoreGame();
    engine::Engine::Scope running(eng);
    auto gm = game::GameManager::instance;
    if (!gm) return 0;
    eng.settings().SetString(game::GameManager::kSaveKey,
                             std::string(reinterpret_cast<const char*>(data), size));
    eng.settings().DeleteKey(game::GameManager::kUnreadableKey);
    gm->LoadData();
    game::savedbag::ReadBag(eng, "");
    game::savedbag::ReadInventory(eng, "");
    if (auto* wallet = game::EconomySystemManager::instance.get()) wallet->DecodeInventoryFromJson();
    for (auto* sel : eng.world().FindObjectsOfType<game::LevelSelection>(true)) {
        sel->CompletedCount();
        sel->HighlightLastLevel();
    }
    eng.log().Clear();
    return 0;
}
