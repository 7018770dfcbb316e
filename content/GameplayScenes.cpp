#include "tasks/StoreDayContent.h"
#include "tasks/LevelTasks.h"
#include "inventory/BagScreens.h"
#include "ordering/OrderingContent.h"
#include "checkout/CheckoutContent.h"
#include "customers/CustomerContent.h"
#include "player/PlayerContent.h"
#include "economy/ShopFittings.h"
#include "content/Scenes.h"
#include "content/StoreContent.h"
#include "content/StaffContent.h"
#include "content/StoreGrowthContent.h"
#include "customers/StreetContent.h"
#include "content/StoreDressing.h"
#include "tasks/StoreZones.h"
#include "tasks/TutorialContent.h"
#include "core/Constant.h"
#include "core/BatchBadge.h"
#include "core/GamePlayManager.h"
#include "core/LevelManager.h"
#include "tasks/RankManager.h"

#include <array>
#include <string>

namespace game::content {

namespace {

struct LevelPlan {
    const char* name;
    std::array<const char*, 3> tasks;  // the instruction text of each task index
};

// What each mode's five levels are about; the task texts are shown by the instruction panel.
const std::array<LevelPlan, kLevelsPerMode>& PlanOf(Modes mode) {
    static const std::array<LevelPlan, kLevelsPerMode> story{{
        {"Opening Day",
         {"Put the goods on the shelves", "Open the store", "Serve your first customer"}},
        {"Busy Morning", {"Restock the empty shelves", "Serve three customers", "Order new stock"}},
        {"Fresh Produce", {"Stock the fruit racks", "Serve the queue", "Keep every shelf filled"}},
        {"Weekend Rush", {"Restock before opening", "Serve five customers", "Clear the queue"}},
        {"Grand Expansion", {"Fill the new racks", "Serve every customer", "Order for tomorrow"}},
    }};
    static const std::array<LevelPlan, kLevelsPerMode> sniper{{
        {"Quick Eye", {"Spot the missing goods", "Restock them", "Serve the customer"}},
        {"Sharp Shelves", {"Find the wrong prices", "Fix the shelves", "Serve two customers"}},
        {"Steady Hands", {"Scan every item", "Type the exact total", "Serve the queue"}},
        {"Long Shot", {"Restock the far aisle", "Serve three customers", "Order stock"}},
        {"Bullseye", {"Keep every shelf full", "Serve every customer", "Close the day"}},
    }};
    static const std::array<LevelPlan, kLevelsPerMode> tank{{
        {"Heavy Load", {"Unload the delivery", "Stock the big racks", "Serve a customer"}},
        {"Full Tank", {"Fill the drinks fridge", "Serve two customers", "Order more drinks"}},
        {"Rolling Stock", {"Drive the truck in", "Unload it", "Restock the shelves"}},
        {"Big Haul", {"Stock every rack", "Serve four customers", "Clear the queue"}},
        {"Armoured Aisles", {"Restock the store", "Serve every customer", "Close the day"}},
    }};
    return ByMode(mode, story, sniper, tank);
}

std::string TemplatePath(Modes mode, int level) {
    return ModeName(mode) + "/Level" + std::to_string(level + 1);
}

// Where the player comes in: just inside the entrance, to the left of the way the customers
// walk in (they come from behind) and clear of the door's zone, looking into the store.
constexpr glm::vec3 kPlayerStart{-1.1f, 0.f, -6.6f};
constexpr float kPlayerStartYaw = 10.f;

}  // namespace

std::string LevelName(Modes mode, int level) {
    if (level < 0 || level >= kLevelsPerMode) return {};
    return PlanOf(mode)[static_cast<size_t>(level)].name;
}

void RegisterLevelTemplates(engine::Resources& resources) {
    for (Modes mode : PlayableModes())
        for (int level = 0; level < kLevelsPerMode; ++level)
            resources.RegisterTemplate(
                std::string(LevelManager::kLevelsFolder) + TemplatePath(mode, level),
                [mode, level](engine::GameObject& root) { LayOutLevelGoods(root, level, mode); });
}

void BuildGameplayScene(engine::World& w, Modes mode) {
    w.Construct([&] {
        // The store room with its racks and market; each level lays out its own goods.
        auto& store = w.CreateObject("Store");
        BuildStoreVariant(store, mode);
        BuildStoreFittings(store, mode);  // what the player bought in the main store
        // Inside it: the ceiling, door, windows and price tags, the checkout counter, and the
        // customers with their zones and queue.
        DressStore(store);
        BuildCustomers(store, BuildCheckout(store));
        BuildStoreDay(store);  // the clock, the sign at the door, the day's books
        // Things the player picks up into the bag.
        PlaceBagPickups(w, store);
        auto& player = SpawnPlayer(w, kPlayerStart, kPlayerStartYaw);  // its camera is the scene's main camera
        BuildStoreSurroundings(w, store, &player);  // the street outside and the guidance line
        BuildOrderingPlace(store, mode);  // computer, delivery point and truck
        BuildStoreZones(store);  // the counter, delivery point and rack zones the missions hear
        BuildStoreGrowth(store, mode);  // the floor and racks the player bought (story store)
        BuildStoreStaff(store);         // the cashier and stocker the player hired
        // The first story level teaches the loop (until the tutorial has been finished once).
        if (mode == Modes::Story && Constant::CurrentSelectedLevel == 0) BuildTutorial(w, player);

        auto& gameplay = w.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        // The missions' experience goes onto the saved rank ladder.
        w.CreateObject("RankManager").AddComponent<RankManager>();
        // Finishing the mode's batch earns its badge.
        auto& badge = w.CreateObject("BatchBadge").AddComponent<BatchBadge>();
        badge.Key = "Batch" + std::to_string(static_cast<int>(mode));
        gameplay.BatchUnlocked.AddPersistentListener(&badge, &BatchBadge::Earn);

        auto& levels = w.CreateObject("LevelManager").AddComponent<LevelManager>();
        const auto& plan = PlanOf(mode);
        for (int i = 0; i < kLevelsPerMode; ++i) {
            LevelManager::LevelData d;
            d.levelName = plan[static_cast<size_t>(i)].name;
            d.PrefabPath = TemplatePath(mode, i);
            for (const char* t : plan[static_cast<size_t>(i)].tasks)
                d.LevelDescription.emplace_back(t);
            levels.MissionLevels.push_back(std::move(d));
        }
        // The level being started brings its missions.
        AddLevelTasks(w, mode, Constant::CurrentSelectedLevel, levels);
    });
}

}  // namespace game::content
