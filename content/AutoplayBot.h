#pragma once
// The autoplay bot: plays the first story level's checkout as a person would, through the
// input layer only. It taps through the menus into the store, steps behind the counter, taps
// each good the customer lays out, reads the total from the register's display, types it on
// the terminal's keys and presses OK (once, on purpose, a wrong amount first, closing the
// message it earns). While nobody waits at the counter it keeps the shelves stocked by
// ordering goods and carrying them from the delivery point to the racks (AutoplayStocker).
//
// It runs as an engine service (its Update feeds the input of the next frame), so it plays
// the same headless and in a window. It quits the game when `customers` customers have come
// and gone, or when the level stalls.

#include "content/AutoplayStocker.h"

#include "platform/engine/Engine.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace game {
class ItemScanner;
class NpcSystem;
}

namespace game::content {

class AutoplayBot : public engine::Service {
  public:
    AutoplayBot(engine::Engine& eng, int customers);

    void Update() override;

    bool done() const { return done_; }
    // Every customer that came was served.
    bool succeeded() const { return done_ && served_ == customers_; }
    // The one-line JSON report.
    std::string Report() const;

  private:
    enum class Phase { Menu, Store, Done };
    void Menu();
    void Store();
    void Finish();
    bool TapButtonLabelled(const std::string& label);
    bool TapPath(const std::string& path);
    void TapScreen(glm::vec2 p);
    void Restock();
    bool ReplayCompletedLevel();

    engine::Engine& eng_;
    int customers_;
    Phase phase_ = Phase::Menu;
    int menuStep_ = 0;
    int wait_ = 0;  // frames before the next action
    bool done_ = false;
    bool wrongTried_ = false;
    bool atCounter_ = false;
    int served_ = 0;
    int64_t incomeStart_ = 0, income_ = 0;
    int64_t frames_ = 0;
    double storeSince_ = 0.0;
    std::string typing_;  // keys still to press, "=" for OK
    std::chrono::steady_clock::time_point started_;
    AutoplayStocker stocker_{eng_};
    engine::Handle<ItemScanner> store_, replayed_;  // the store served now, the one replayed
    engine::Handle<NpcSystem> customersOf_;          // whose customers are counted
    int servedBefore_ = 0;                           // customers served in earlier stores
    double completeSince_ = -1.0;
};

}  // namespace game::content
