// Break-even outputs against their exact values, at typed inputs and where a
// product or a sum of inputs passes the largest double while the margin
// brings the output back.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenValue;

void expect_break_even_digits(double F, double p, double v, std::optional<double> T) {
    SCOPED_TRACE("F, p, v, T " + text_of({F, p, v, T.value_or(std::nan(""))}));
    std::vector<ko::coerce::GivenInput> inputs = {{"fixed_cost", GivenValue::real(F)},
                                                  {"price", GivenValue::real(p)},
                                                  {"variable_cost", GivenValue::real(v)}};
    if (T) inputs.push_back({"target_profit", GivenValue::real(*T)});
    const Answer answer = compute("ie_break_even", inputs);
    const mpq_class m = exact(p) - exact(v);
    struct Output {
        const char* name;
        mpq_class truth;
    };
    std::vector<Output> outputs = {{"break_even_units", exact(F) / m},
                                   {"break_even_revenue", exact(p) * exact(F) / m},
                                   {"contribution_margin", m},
                                   {"contribution_margin_ratio", m / exact(p)}};
    if (T) outputs.push_back({"units_for_target_profit", (exact(F) + exact(*T)) / m});
    for (const Output& o : outputs)
        if (past_the_doubles(o.truth)) {
            EXPECT_FALSE(answer.solved()) << o.name << " is past the largest double";
            return;
        }
    ASSERT_TRUE(answer.solved()) << answer.result.message;
    for (const Output& o : outputs)
        EXPECT_TRUE(every_digit_right(answer.number(o.name), o.truth))
            << digits_note(o.name, answer.number(o.name), o.truth);
}

TEST(BreakEvenDigits, TargetAndFixedCostPastTheLargestDoubleTogether) {
    expect_break_even_digits(1e308, 100000, 1, 1e308);
    expect_break_even_digits(1.7e308, 3, 1, 1.7e308);
}

TEST(BreakEvenDigits, RandomTypedAndHugeInputs) {
    std::mt19937_64 rng(19);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const bool huge = i % 2 == 1;
        // Costs of up to seven digits, or within a factor ten of the largest double.
        const double F = huge ? (0.1 + 0.9 * unit(rng)) * DBL_MAX : std::round(unit(rng) * 1e7);
        const double p = std::round((1 + unit(rng) * 999) * 100) / 100;
        const double v = std::round(unit(rng) * 0.99 * p * 100) / 100;
        std::optional<double> T;
        if (rng() % 4)
            T = (huge ? (0.1 + 0.9 * unit(rng)) * DBL_MAX : std::round(unit(rng) * 1e6)) *
                (rng() % 3 ? 1 : -1);
        expect_break_even_digits(F, p, v, T);
    }
}

}  // namespace
}  // namespace ie::testing
