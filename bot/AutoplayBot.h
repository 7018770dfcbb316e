#pragma once
// The autoplay bot: plays the first story level's checkout as a person would, through the
// input layer only (with a plan of levels, it plays those levels' missions instead, below). It taps
// through the menus into the store, steps behind the counter, taps each good the customer lays out,
// reads the total from the register's display, types it on the terminal's keys and presses OK
// (once, on purpose, a wrong amount first, closing the message it earns). While nobody waits at the
// counter it keeps the shelves stocked by ordering goods and carrying them from the delivery
// point to the racks (AutoplayStocker); a level whose missions that finishes is played again.
//
// With `levels` it starts from the main menu, goes through the mode, level and requirement
// screens (buying in the shop what a level requires), plays each level's missions (carrying
// goods to the rack a mission names, serving customers for the sale missions), takes the
// level-complete reward (the double offer declined on odd levels, watched on even ones) and
// goes on to the next level; with the mode "all" it plays the five levels of each mode in
// turn, going back to the menus for the next mode.
//
// It runs as an engine service (its Update feeds the input of the next frame), so it plays
// the same headless and in a window. It quits the game when `customers` customers have come
// and gone, or when the level stalls.

#include "checkout/ItemScanner.h"
#include "bot/AutoplayStocker.h"

#include "platform/engine/Engine.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class CashDrawer;
class NpcSystem;
}  // namespace game

namespace game::content {

class AutoplayBot : public engine::Service {
  public:
    struct Plan {
        int customers = 10;  // the checkout run: customers to serve
        int levels = 0;      // instead, levels to play (0: the checkout run)
        std::string mode = "Story";  // or "all": Story, then Sniper, then Tank
        int days = 0;        // instead, full store days to play (customers without a cap)
        float prices = 1.f;  // every good at this times its catalogue price
        bool staff = false;  // hire the cashier and the stocker and let them work
    };
    static constexpr int kLevelsPerMode = 5;
    AutoplayBot(engine::Engine& eng, Plan plan);

    void Update() override;

    bool done() const { return done_; }
    // Every customer that came was served (the checkout run), or every level completed.
    bool succeeded() const;
    // The one-line JSON report.
    std::string Report() const;

  private:
    enum class Phase { Menu, Store, Done };
    void Menu();
    void EnterStore();
    void LetTheRestCome(NpcSystem& npcs) const;
    void Store();
    void GoToCounter();
    bool Serve(ItemScanner& scanner, Cashier& cashier);
    bool Requirements();
    bool LevelComplete();
    bool ChooseTask();
    bool MissionsDone() const;
    bool Mission();
    bool AnswerMessage(bool yes);
    void Finish();
    bool TapButtonLabelled(const std::string& label);
    // The mode and the level (1-5) of the level the bot plays next.
    const std::string& ModeNow() const;
    int LevelNow() const { return levelsDone_ % kLevelsPerMode + 1; }
    bool TapPath(const std::string& path);
    void TapScreen(glm::vec2 p);
    void Restock();

    engine::Engine& eng_;
    int customers_;
    int levels_;
    std::vector<std::string> modes_;
    bool staff_ = false;
    int wages_ = 0;
    Phase phase_ = Phase::Menu;
    int wait_ = 0;  // frames before the next action
    bool done_ = false;
    bool wrongTried_ = false;
    bool atCounter_ = false;
    int served_ = 0;
    int salesSeen_ = 0;  // the current store's sales counted so far
    int levelsDone_ = 0;
    bool incomeKnown_ = false;
    bool watchAd_ = false;  // the next rewarded ad is watched to the end
    bool doubledAsked_ = false;
    bool completedHere_ = false;  // this store's level was counted
    bool pieceFromTarget_ = false;
    double completeSince_ = -1.0;
    std::string missionClass_;        // the rack class a mission waits for goods of ("" when none)
    std::vector<std::string> toBuy_;  // what the level asked for, to buy in the shop
    std::vector<std::string> askedFor_;
    engine::Handle<ItemScanner> scannerSeen_;
    engine::Handle<NpcSystem> customersOf_;  // the customer system whose customers are counted
    int64_t incomeStart_ = 0, income_ = 0;
    int64_t frames_ = 0;
    double storeSince_ = 0.0;
    std::string typing_;                 // keys still to press, "=" for OK
    std::vector<std::string> counting_;  // drawer keys still to press for a cash customer
    // A cash customer's change, counted out of the drawer as the cashier reads it.
    bool CountChange(CashDrawer& drawer);
    // The store's day: closes the sign an hour before closing time, and on the summary books
    // the day and taps Next day (or ends the run after the last day).
    bool PlayTheDay();
    void SetPrices();
    int days_ = 0;
    float prices_ = 1.f;
    int daysDone_ = 0;
    int lost_ = 0;
    long long profitCents_ = 0;
    int signDay_ = -1;  // the day whose sign the bot has turned
    bool pricesSet_ = false;
    std::chrono::steady_clock::time_point started_;
    AutoplayStocker stocker_{eng_};
};

}  // namespace game::content
