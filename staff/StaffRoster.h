#pragma once
// The store's staff (on "Store/Staff"): a cashier and a stocker the player hires and fires on
// the computer's Staff app. The roster owns the saved record (staff/StaffRecords.h) and keeps
// one worker in the store for each member hired and not at home.
//
// Wages: the day's end calls EndDay(), which pays each member who worked that day their daily
// wage through the wallet (TrySpend: a balance never goes below zero). A wage the wallet can't
// pay is not paid, and that member stays home the next day: StartDay() sends them home for the
// day and brings back whoever was home. The amount paid is LastWages, for the day's summary.
//
// Loading: a saved text that is not a roster logs one line, is kept aside under
// kStaffKey + ".unreadable", and the store starts with nobody hired.

#include "staff/StaffRecords.h"

#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class StaffRoster : public engine::Component {
    SM_COMPONENT(StaffRoster, Staff, WorkersHere, WagesPaidHere)
  public:
    StaffData Staff;
    int WorkersHere = 0;    // workers now in the store
    int WagesPaidHere = 0;  // wages paid by this store's roster, over all its days

    // Builds the body of a worker of that role below `parent` (its worker component included)
    // and returns it.
    std::function<engine::GameObject*(const StaffMember& member, engine::GameObject& parent)>
        spawnWorker;

    void Start() override;

    bool Hire(StaffRole role);
    bool Fire(StaffRole role);
    bool HireCashier() { return Hire(StaffRole::Cashier); }
    bool HireStocker() { return Hire(StaffRole::Stocker); }
    bool FireCashier() { return Fire(StaffRole::Cashier); }
    bool FireStocker() { return Fire(StaffRole::Stocker); }
    // The day's end: wages paid (returned); unpaid members stay home tomorrow.
    int EndDay();
    // A new day: who stays home goes, who was home comes back; the restocking budget is fresh.
    void StartDay();
    void SetBudget(int amount);
    void KeepStocked(const std::string& goods, bool keep);
    bool IsKeptStocked(const std::string& goods) const;
    // Whether a member of that role is working in the store now.
    bool Working(StaffRole role) const;
    // What the stocker may still spend today.
    int BudgetLeft() const { return std::max(0, Staff.RestockBudget - Staff.BudgetSpent); }
    void Spend(int amount);

    static StaffRoster* Current(engine::World& w);

  private:
    void EnsureLoaded();
    void Load();
    void Save();
    void Sync();
    engine::GameObject* WorkerOf(StaffRole role) const;
    bool loaded_ = false;
};

}  // namespace game
