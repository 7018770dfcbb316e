#pragma once
// Money in the store is counted in whole cents, so totals add up and compare exactly
// (0.1 + 1.2 is 1.3, not 1.3000001). Prices come from the catalogue as decimal numbers and
// are rounded to the nearest cent once, where they enter the till. The wallet holds whole
// units: an amount in cents enters it through WholeUnits, truncated towards zero. This file
// is the one place where prices, cents and wallet units are converted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::money {

using Cents = int64_t;

// The largest amount a price may stand for, in cents (ten trillion dollars): sums of many such
// prices still fit.
inline constexpr double kMaxCents = 1e15;

// A catalogue price in cents (nearest cent), within +-kMaxCents.
Cents FromPrice(float price);
// An amount of cents as wallet units, truncated towards zero (2.99 -> 2, -1.5 -> -1).
int WholeUnits(Cents c);
// Wallet units as cents.
constexpr Cents FromUnits(int units) {
    return static_cast<Cents>(units) * 100;
}
// The plain decimal form of an amount: 2.5, 12, 0, 5.25 (no trailing zeros, at most two
// decimals).
std::string Plain(Cents c);
// "$ 2.5": how the register and the messages show an amount.
std::string Dollars(Cents c);
// "$2.5", a loss "-$217": how shelf tags, price lists and the day's books show an amount.
std::string Tag(Cents c);

// What the player typed on the terminal, read as an amount. Empty when the text is not a
// plain decimal number (empty, ".", "1.2.3", signs, letters, too many digits).
struct Typed {
    Cents cents = 0;
    bool exact = true;  // false when it has non-zero digits below a cent: it matches no total
};
std::optional<Typed> ParseTyped(std::string_view text);

}  // namespace game::money
