#pragma once
// Money at the checkout is counted in whole cents, so totals add up and compare exactly
// (0.1 + 1.2 is 1.3, not 1.3000001). Prices come from the catalogue as decimal numbers and
// are rounded to the nearest cent once, where they enter the till.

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
// The plain decimal form of an amount: 2.5, 12, 0, 5.25 (no trailing zeros, at most two
// decimals).
std::string Plain(Cents c);
// "$ 2.5": how the register and the messages show an amount.
std::string Dollars(Cents c);

// What the player typed on the terminal, read as an amount. Empty when the text is not a
// plain decimal number (empty, ".", "1.2.3", signs, letters, too many digits).
struct Typed {
    Cents cents = 0;
    bool exact = true;  // false when it has non-zero digits below a cent: it matches no total
};
std::optional<Typed> ParseTyped(std::string_view text);

}  // namespace game::money
