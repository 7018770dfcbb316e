/*
 * Registers the staff components and the operations scripts may call on the roster and the
 * stocker. Hiring and firing are exposed through one method per role, so scripts need not pass a
 * role value.
 */
#include "staff/StaffTypes.h"

#include "staff/StaffRoster.h"
#include "staff/Workers.h"

namespace game {

void RegisterStaffTypes(engine::TypeRegistry& types) {
    types.Type<StaffRoster>()
        .Op("HireCashier", &StaffRoster::HireCashier)
        .Op("HireStocker", &StaffRoster::HireStocker)
        .Op("FireCashier", &StaffRoster::FireCashier)
        .Op("FireStocker", &StaffRoster::FireStocker)
        .Op("EndDay", &StaffRoster::EndDay)
        .Op("StartDay", &StaffRoster::StartDay)
        .Op("SetBudget", &StaffRoster::SetBudget)
        .Op("KeepStocked", &StaffRoster::KeepStocked);
    types.Type<StaffWorker>();
    types.Type<CashierWorker>();
    types.Type<StockerWorker>().Op("Reorder", &StockerWorker::Reorder);
}

}  // namespace game
