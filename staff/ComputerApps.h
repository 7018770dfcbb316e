#pragma once
// Two apps on the store's computer, and the hint shown while a rack is being placed.
//
//  - StaffApp: the cashier and the stocker, each with name, daily wage, speed and whether they
//    work today, a Hire / Fire key; the stocker's daily restocking budget (- / +) and the goods
//    it keeps stocked (a key per good, lit while kept).
//  - GrowthApp: the next floor space and its price, a Buy key per rack kind (the rack then
//    follows the player's look until placed: the computer closes), and a row per bought rack
//    with Move and Sell.
//  - PlacingHint: a HUD line while a rack is being placed, saying the keys, or why it does not
//    fit where it stands.
//
// The apps read the store's StaffRoster and StoreGrowth each time they refresh (on enable and
// after every key), so the run-wide computer works in every store; a store without them shows
// why nothing can be done.

#include "staff/StaffRecords.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiGraphics.h"

#include <string>
#include <vector>

namespace game {

class StaffApp : public engine::Component {
    SM_COMPONENT(StaffApp, Names, Infos, HireKeys, Budget, Status, KeepKeys)
  public:
    std::vector<engine::Handle<engine::ui::Text>> Names;     // per role
    std::vector<engine::Handle<engine::ui::Text>> Infos;     // wage, speed, today
    std::vector<engine::Handle<engine::ui::Text>> HireKeys;  // the Hire / Fire key's label
    engine::Handle<engine::ui::Text> Budget;
    engine::Handle<engine::ui::Text> Status;
    std::vector<engine::Handle<engine::ui::Image>> KeepKeys;  // named after their goods

    void OnEnable() override { Refresh(); }
    void Refresh();
    void ToggleHire(int role);
    void StepBudget(int delta);
    void ToggleKeep(const std::string& goods);
};

class GrowthApp : public engine::Component {
    SM_COMPONENT(GrowthApp, Space, Status, RackList, Computer)
  public:
    engine::Handle<engine::ui::Text> Space;   // the next floor space and its price
    engine::Handle<engine::ui::Text> Status;  // what the last key did, or why not
    engine::Handle<engine::GameObject> RackList;
    engine::Handle<engine::GameObject> Computer;  // closed while a rack is placed

    void OnEnable() override { Refresh(); }
    void Refresh();
    void BuySpace();
    void BuyRack(const std::string& kind);
    void MoveRack(int id);
    void SellRack(int id);

  private:
    void CloseComputer();
};

class PlacingHint : public engine::Component {
    SM_COMPONENT(PlacingHint, Label, Back)
  public:
    engine::Handle<engine::ui::Text> Label;
    engine::Handle<engine::GameObject> Back;  // the strip behind it

    void Update() override;
};

}  // namespace game
