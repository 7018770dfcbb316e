#pragma once
// The store's staff as saved (under kStaffKey): who can be hired, who is, their wages and
// speeds, who stays home tomorrow, the stocker's restocking budget and the goods marked "keep
// stocked". The candidates come from the authored asset assets/Staff.json.

#include "platform/engine/Reflect.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr const char* kStaffKey = "StoreStaff";
inline constexpr std::string_view kStaffAsset = "Staff";

enum class StaffRole { Cashier = 0, Stocker = 1 };
SM_ENUM(StaffRole, Cashier, Stocker)

struct StaffMember {
    StaffRole Role = StaffRole::Cashier;
    std::string Name;
    int32_t DailyWage = 30;  // paid at the end of each day worked
    float Speed = 1.f;       // 1 is a person's usual pace
    bool Hired = false;
    bool Home = false;          // stays home today (yesterday's wage was not paid)
    bool HomeTomorrow = false;  // today's wage was not paid
    int32_t DaysPaid = 0;
    SM_RECORD(StaffMember, Role, Name, DailyWage, Speed, Hired, Home, HomeTomorrow, DaysPaid)
};

struct StaffData {
    std::vector<StaffMember> Members;  // one per role
    int32_t RestockBudget = 250;       // what the stocker may spend on orders in a day
    int32_t BudgetSpent = 0;           // spent so far today
    std::vector<std::string> KeepStocked;
    int32_t LastWages = 0;  // paid at the last day's end
    SM_RECORD(StaffData, Members, RestockBudget, BudgetSpent, KeepStocked, LastWages)

    StaffMember* Of(StaffRole role) {
        for (auto& m : Members)
            if (m.Role == role) return &m;
        return nullptr;
    }
};

}  // namespace game
