/*
 * Keeps the staff record and the worker objects in the store in agreement. Changes follow one
 * path: load the record if that has not happened, edit it, save it, and call Sync when who should
 * be present may have changed. Sync alone creates and removes workers, comparing the record with
 * this object's children. A day closes with EndDay, which settles wages and marks absences, and
 * StartDay then turns those marks into who is home.
 */
#include "staff/StaffRoster.h"

#include "economy/EconomySystemManager.h"
#include "staff/Workers.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>

namespace game {

StaffRoster* StaffRoster::Current(engine::World& w) {
    for (auto* r : w.LiveComponents<StaffRoster>()) return r;
    return nullptr;
}

void StaffRoster::Start() {
    EnsureLoaded();
    Sync();
}

// Methods that change the record call this first, so they work even before Start has run. The flag
// is set ahead of Load, which therefore runs once per roster.
void StaffRoster::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    Load();
}

void StaffRoster::Load() {
    StaffData authored;
    if (auto a = engine().resources().LoadAsset<StaffData>(kStaffAsset)) authored = *a;
    StaffData saved = authored;
    // Unreadable: nobody is hired (the authored candidates).
    engine::SavedValue(engine().settings(), &engine().log(), kStaffKey, "staff").Read(saved);
    // One member per role: the saved one where there is one, else the authored candidate.
    Staff = saved;
    Staff.Members.clear();
    // The list is rebuilt in this fixed order, which the Staff app's labels rely on. Duplicates of
    // a role are dropped, and a role found nowhere gets a default member. Values are forced into
    // range: a saved speed of 3 becomes 2.
    for (StaffRole role : {StaffRole::Cashier, StaffRole::Stocker}) {
        StaffMember* m = saved.Of(role);
        if (!m) m = authored.Of(role);
        StaffMember member = m ? *m : StaffMember{};
        member.Role = role;
        member.DailyWage = std::max(0, member.DailyWage);
        member.Speed = std::clamp(member.Speed, 0.5f, 2.f);
        Staff.Members.push_back(member);
    }
    Staff.RestockBudget = std::max(0, Staff.RestockBudget);
    // This must follow the line above, because the clamp needs an upper bound that is not below 0.
    Staff.BudgetSpent = std::clamp(Staff.BudgetSpent, 0, Staff.RestockBudget);
    Save();
}

void StaffRoster::Save() {
    // Wages paid and who stays home go with the money: committed at once.
    engine().settings().MarkUrgent(kStaffKey);
    engine().settings().SetString(kStaffKey, engine::ToJsonText(Staff));
}

engine::GameObject* StaffRoster::WorkerOf(StaffRole role) const {
    for (const auto& child : gameObject().children()) {
        // A destroyed worker can still be among the children for a while; counting it would stop
        // Sync from spawning a replacement after a quick fire and rehire.
        if (child->pendingDestroy()) continue;
        if (auto* w = child->GetComponent<StaffWorker>(); w && w->Role == role) return child.get();
    }
    return nullptr;
}

// Safe to repeat: a worker already present is kept, and the count starts again from zero. With the
// cashier working and the stocker at home it ends at 1.
void StaffRoster::Sync() {
    WorkersHere = 0;
    for (const StaffMember& m : Staff.Members) {
        engine::GameObject* worker = WorkerOf(m.Role);
        const bool wanted = m.Hired && !m.Home;
        if (wanted && !worker && spawnWorker) worker = spawnWorker(m, gameObject());
        if (!wanted && worker) {
            if (auto* w = worker->GetComponent<StaffWorker>()) w->LetGo();
            worker->SetActive(false);  // gone from this frame on
            world().Destroy(worker);
            worker = nullptr;
        }
        if (worker) {
            // Written to existing workers too, so they follow the record and not just the values
            // they were spawned with.
            if (auto* w = worker->GetComponent<StaffWorker>()) {
                w->Speed = m.Speed;
                w->WorkerName = m.Name;
            }
            ++WorkersHere;
        }
    }
}

bool StaffRoster::Hire(StaffRole role) {
    EnsureLoaded();
    StaffMember* m = Staff.Of(role);
    if (!m || m->Hired) return false;
    m->Hired = true;
    // A new hire starts with no absence left over, so Sync can bring the worker in at once.
    m->Home = m->HomeTomorrow = false;
    Save();
    Sync();
    return true;
}

bool StaffRoster::Fire(StaffRole role) {
    EnsureLoaded();
    StaffMember* m = Staff.Of(role);
    if (!m || !m->Hired) return false;
    m->Hired = false;
    m->Home = m->HomeTomorrow = false;
    Save();
    Sync();
    return true;
}

bool StaffRoster::Working(StaffRole role) const {
    return WorkerOf(role) != nullptr;
}

// Members are paid in list order, so the cashier comes first when money is short. With 50 in the
// wallet and two wages of 30, the cashier is paid, the stocker is marked for tomorrow, and 30 is
// returned.
int StaffRoster::EndDay() {
    EnsureLoaded();
    auto* wallet = EconomySystemManager::instance.get();
    int paid = 0;
    for (StaffMember& m : Staff.Members) {
        if (!m.Hired || m.Home) continue;
        // A zero wage counts as paid without a wallet; any other wage goes unpaid when there is
        // none.
        if (m.DailyWage == 0 || (wallet && wallet->TrySpend(m.DailyWage))) {
            paid += m.DailyWage;
            ++m.DaysPaid;
        } else {
            m.HomeTomorrow = true;
            engine().log().Info("staff: {}'s wage of {} could not be paid; {} stays home tomorrow",
                                m.Name, m.DailyWage, m.Name);
        }
    }
    Staff.LastWages = paid;
    WagesPaidHere += paid;
    Save();
    return paid;
}

// An absence lasts one day: EndDay skips members who are home, so they get no new mark and the
// next call here brings them back.
void StaffRoster::StartDay() {
    EnsureLoaded();
    for (StaffMember& m : Staff.Members) {
        m.Home = m.Hired && m.HomeTomorrow;
        m.HomeTomorrow = false;
    }
    Staff.BudgetSpent = 0;
    Save();
    Sync();
}

void StaffRoster::SetBudget(int amount) {
    EnsureLoaded();
    Staff.RestockBudget = std::clamp(amount, 0, 100000);
    // Spending is pulled down with the budget: with 200 spent, a new budget of 100 makes it 100
    // and leaves nothing.
    Staff.BudgetSpent = std::min(Staff.BudgetSpent, Staff.RestockBudget);
    Save();
}

// Adding a good already listed or removing one that is not changes nothing, so the list gains no
// duplicates here.
void StaffRoster::KeepStocked(const std::string& goods, bool keep) {
    EnsureLoaded();
    auto& list = Staff.KeepStocked;
    const auto it = std::find(list.begin(), list.end(), goods);
    if (keep && it == list.end()) list.push_back(goods);
    if (!keep && it != list.end()) list.erase(it);
    Save();
}

bool StaffRoster::IsKeptStocked(const std::string& goods) const {
    return std::find(Staff.KeepStocked.begin(), Staff.KeepStocked.end(), goods) !=
           Staff.KeepStocked.end();
}

void StaffRoster::Spend(int amount) {
    // Negative amounts count as 0 and the total stops at the budget: 240 spent of 250 plus 30
    // gives 250.
    Staff.BudgetSpent = std::min(Staff.RestockBudget, Staff.BudgetSpent + std::max(0, amount));
    Save();
}

}  // namespace game
