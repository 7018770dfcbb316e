// Every other saved key's reader. The first byte picks the key, the rest is its text.
#include "FuzzGame.h"

#include "core/BatchBadge.h"
#include "core/TutorialHooks.h"
#include "data/PriceBook.h"
#include "economy/EconomySystemManager.h"
#include "economy/DailyStreak.h"
#include "economy/StoreUIManager.h"
#include "inventory/CharacterStore.h"
#include "market/MarketManager.h"
#include "ordering/OrderBook.h"
#include "ordering/WebStore.h"
#include "tasks/RankManager.h"
#include "tasks/StoreDay.h"
#include "ui/LevelSelection.h"

// Writes the input's text into the settings of one long-lived game, then calls the code that reads
// that key, so damaged saves meet the real loaders. The switch stores first and reads second in
// each branch; swapped, the readers would see the text of an earlier input. The game is shared by
// all calls in the process, so keys written by one input stay set for the next, and a result can
// depend on what ran before. Managers reached through an instance handle are skipped when it is
// empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& eng = fuzz::StoreGame();
    engine::Engine::Scope running(eng);
    auto& store = eng.settings();
    auto& world = eng.world();
    // The choice runs from 0 to 10. A first byte of 17 gives 17 % 11 = 6, and an empty input gives
    // choice 0 with empty text.
    const auto in = fuzz::Split(data, size, 11);
    switch (in.which) {
        case 0:
            store.SetString(game::RankManager::kSaveKey, in.text);
            for (auto* r : world.FindObjectsOfType<game::RankManager>(true)) {
                r->LoadData();
                // Up by 25 and then down by 80 is a net change of -55, so the loaded rank is moved
                // in both directions.
                r->UpdateRank(25);
                r->UpdateRank(-80);
                r->RankCheck();
            }
            break;
        case 1: {
            store.SetString(game::OrderBook::kKey, in.text);
            const auto book = game::OrderBook::Load(store, &eng.log());
            game::OrderBook::PiecesPending(book);
            break;
        }
        case 2:
            store.SetString(game::MarketManager::kRackItemsKey, in.text);
            if (auto* m = game::MarketManager::instance.get()) m->LoadRacks();
            break;
        case 3:
            store.SetString(game::StoreManager::kSaveKey, in.text);
            for (auto* s : world.FindObjectsOfType<game::StoreManager>(true)) s->LoadData();
            break;
        case 4:
        case 5:
            store.SetString(in.which == 4 ? game::StoreUIManager::kPlayerSelectionKey
                                          : game::StoreUIManager::kStoreSelectionKey,
                            in.text);
            for (auto* s : world.FindObjectsOfType<game::StoreUIManager>(true)) s->Open();
            // The character models read the choice as they are enabled.
            for (auto* c : world.FindObjectsOfType<game::CharacterStore>(true)) {
                engine::GameObject& go = c->gameObject();
                // Flipping the object's own flag twice takes it through one switch-on whichever
                // state it began in, and leaves the flag as it was.
                const bool was = go.activeSelf();
                go.SetActive(!was);
                go.SetActive(was);
            }
            fuzz::Frames(eng, 1);
            break;
        case 7:
        case 8:
            store.SetString(in.which == 7 ? game::DayHistory::kKey : game::DayUnderWay::kKey,
                            in.text);
            // Both keys lead to the same two calls, so the key not chosen is read with whatever it
            // already holds.
            if (auto* day = game::StoreDay::instance.get()) {
                day->History();
                day->Start();
            }
            break;
        case 9:
            store.SetString(game::DailyStreakData::kKey, in.text);
            for (auto* s : world.FindObjectsOfType<game::DailyStreak>(true)) s->Saved();
            break;
        case 10:
            store.SetString(game::PriceBook::kKey, in.text);
            if (auto* m = game::MarketManager::instance.get())
                for (const auto& h : m->CurrentShopItems)
                    if (const game::Item* good = h.get())
                        game::PriceBook::PriceOf(eng, good->thisItem);
            break;
        // Choice 6 has no case of its own and is the one value that lands here.
        default:
            for (const char* mode : {"Story", "Sniper", "Tank"})
                store.SetString(std::string("Level/") + mode, in.text);
            for (auto* s : world.FindObjectsOfType<game::LevelSelection>(true)) {
                s->StoredCount();
                s->HighlightLastLevel();
            }
            // And under the keys saved as whole numbers: their readers refuse any text.
            for (const char* key : {"Batch1", game::TutorialHooks::kFinishKey, "CoinPlayerPref"})
                store.SetString(key, in.text);
            game::BatchBadge::Earned(eng, "Batch1");
            game::TutorialHooks::Finished(eng);
            if (auto* wallet = game::EconomySystemManager::instance.get()) wallet->EarnCoin(5);
            break;
    }
    // Entries would otherwise pile up in the shared engine from one input to the next.
    eng.log().Clear();
    return 0;
}
