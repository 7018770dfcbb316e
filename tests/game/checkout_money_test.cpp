// Money at the checkout: whole cents, the register's plain form, and what the terminal accepts.
#include "data/Money.h"

#include <gtest/gtest.h>

namespace game::money {
namespace {

TEST(CheckoutMoney, PricesAddUpExactly) {
    // 0.1 + 1.2 as floats is 1.3000001; in cents it is 130, and typing "1.3" matches it.
    const Cents total = FromPrice(0.1f) + FromPrice(1.2f);
    EXPECT_EQ(total, 130);
    auto typed = ParseTyped("1.3");
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->cents, total);
    EXPECT_EQ(FromPrice(2.5f) + FromPrice(3.f), 550);
}

TEST(CheckoutMoney, PlainForm) {
    const struct {
        Cents c;
        const char* text;
    } cases[] = {{0, "0"}, {250, "2.5"}, {300, "3"}, {550, "5.5"}, {525, "5.25"}, {1205, "12.05"}, {-150, "-1.5"}};
    for (const auto& k : cases) EXPECT_EQ(Plain(k.c), k.text) << k.c;
    EXPECT_EQ(Dollars(550), "$ 5.5");
    // Tags and the day's books: a loss puts its sign before the dollar, not after it.
    const struct {
        Cents c;
        const char* text;
    } tags[] = {{0, "$0"}, {250, "$2.5"}, {14040, "$140.4"}, {-21700, "-$217"}, {-5, "-$0.05"}};
    for (const auto& k : tags) EXPECT_EQ(Tag(k.c), k.text) << k.c;
}

TEST(CheckoutMoney, TerminalEntries) {
    const struct {
        const char* text;
        bool number;
        Cents cents;
        bool exact;
    } cases[] = {
        {"5.5", true, 550, true},   {"5.50", true, 550, true}, {"05", true, 500, true},
        {"5.", true, 500, true},    {".5", true, 50, true},    {"5.501", true, 550, false},
        {"5.500", true, 550, true}, {"", false, 0, true},      {".", false, 0, true},
        {"1.2.3", false, 0, true},  {"5..", false, 0, true},   {"-5", false, 0, true},
        {"5a", false, 0, true},     {"1234567890", false, 0, true},
    };
    for (const auto& k : cases) {
        auto t = ParseTyped(k.text);
        EXPECT_EQ(t.has_value(), k.number) << '"' << k.text << '"';
        if (!t || !k.number) continue;
        EXPECT_EQ(t->cents, k.cents) << k.text;
        EXPECT_EQ(t->exact, k.exact) << k.text;
    }
}

}  // namespace
}  // namespace game::money
