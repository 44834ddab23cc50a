// The normal distribution, rounding up to whole counts, bisection and sort keys.
#include "procedures/numeric_helpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <span>

#include "py/arithmetic.h"
#include "py/function_value.h"
#include "py/step_budget.h"
#include "pybuiltins/sorting.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Takes the difference of two readings, so the result does not depend on the steps that earlier
// tests have already counted.
std::uint64_t steps_of(const std::function<void()>& run) {
    const std::uint64_t before = ko::py::step_counter();
    run();
    return ko::py::step_counter() - before;
}

TEST(NormalDistribution, CdfTailAndQuantile) {
    EXPECT_TRUE(matches(normal_cdf(I(0)).result(), ok(F(0.5))));
    EXPECT_TRUE(matches(normal_upper_tail(F(0.0)).result(), ok(F(0.5))));
    const Val p = normal_cdf(F(1.959963984540054));
    ASSERT_TRUE(p);
    // Doubles just below 1 lie about 1.1e-16 apart, so this tolerance admits no neighbour: the
    // result has to be the very double 0.975.
    EXPECT_NEAR(p.value().as_float(), 0.975, 1e-16);
    EXPECT_TRUE(matches(normal_quantile(F(0.5)).result(), ok(F(0.0))));
    const Val z = normal_quantile(F(0.975));
    ASSERT_TRUE(z);
    // The tolerance is wider here because the expected number is rounded to six decimals; it is
    // already about 1.5e-8 away from 1.959963984540054.
    EXPECT_NEAR(z.value().as_float(), 1.959964, 1e-6);
    // The quantile is defined strictly between 0 and 1, so both ends are errors and not
    // infinities.
    for (double bad : {0.0, 1.0}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(matches(normal_quantile(F(bad)).result(),
                            err(ExceptionKind::Value, "p must be in the range 0.0 < p < 1.0")));
    }
    // The message names the unary minus, which shows that a wrong type is reported by the
    // arithmetic on the argument and not by a check of its own.
    EXPECT_TRUE(matches(normal_cdf(S("x")).result(),
                        err(ExceptionKind::Type, "unsupported operand for unary -")));
    EXPECT_EQ(steps_of([] { static_cast<void>(normal_cdf(F(0.3))); }), 2u);
    EXPECT_EQ(steps_of([] { static_cast<void>(normal_upper_tail(F(0.3))); }), 2u);
}

// A value just above a whole number is taken as that number, so noise does not add a unit:
// 7.000000001 gives 7, while 7.00000001 gives 8. Positive values near zero are the exception. Even
// 1e-300 gives 1, because some work needs at least one whole unit, while zero and -1e-11 give 0.
TEST(CeilInt, ForgivesNoiseRoundsUpOtherwise) {
    const struct {
        const char* what;
        RuntimeValue x;
        Expect want;
    } rows[] = {
        {"int 7", I(7), ok(I(7))},
        {"7.000000001 within tolerance", F(7.000000001), ok(I(7))},
        {"7.00000001 beyond it", F(7.00000001), ok(I(8))},
        {"3.0000000001", F(3.0000000001), ok(I(3))},
        {"2.9999999999", F(2.9999999999), ok(I(3))},
        {"3.2", F(3.2), ok(I(4))},
        {"0.5", F(0.5), ok(I(1))},
        {"-2.5", F(-2.5), ok(I(-2))},
        {"1e-11 of positive work is one", F(1.53658352828e-11), ok(I(1))},
        {"1e-300 of positive work is one", F(1e-300), ok(I(1))},
        {"Fraction 1/10**12 is one", FR(1, 1000000000000), ok(I(1))},
        {"0.0 is none", F(0.0), ok(I(0))},
        {"-1e-11 is none", F(-1e-11), ok(I(0))},
        {"int 0", I(0), ok(I(0))},
        {"1e20 past 64 bits", F(1e20), ok(BIG("100000000000000000000"))},
        {"Fraction 5/2 ties to even, then up", FR(5, 2), ok(I(3))},
        {"Fraction 7/1", FR(7, 1), ok(I(7))},
        {"NaN", F(NaN), err(ExceptionKind::Value, "cannot convert float NaN to integer")},
        {"infinity", F(INF), err(ExceptionKind::Overflow)},
        {"a str", S("3"), err(ExceptionKind::Type, "a number is required")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ceil_int(row.x).result(), row.want));
    }
    // The step cost is pinned for a value that really has to be rounded up.
    EXPECT_EQ(steps_of([] { static_cast<void>(ceil_int(F(3.2))); }), 4u);
}

// The function x * x - 2, negative at 0 and positive at 2, so the root of 2 lies between them. An
// error from the multiplication is passed on before its value would be used.
RuntimeValue square_minus_two() {
    return ko::py::new_function_value([](std::span<const RuntimeValue> args) -> RuntimeResult {
        RuntimeResult sq = ko::py::value_mul(args[0], args[0]);
        if (!sq) return sq;
        return ko::py::value_sub(*sq, I(2));
    });
}

TEST(SolveRoot, BisectionToTheLastBit) {
    // The wrapper below holds this counter by reference, so the counter has to outlive every call
    // made through it.
    int calls = 0;
    const RuntimeValue counted = ko::py::new_function_value(
        [&calls, f = square_minus_two()](std::span<const RuntimeValue> args) {
            ++calls;
            return ko::py::function_box(f).call(args);
        });
    // The 300 is only an upper limit on the halvings. The search ends earlier, when the midpoint
    // no longer differs from an end.
    const Val root = solve_root(counted, F(0.0), F(2.0), I(300));
    // This is the last double whose square is still below 2. The next one up, 1.4142135623730951,
    // already gives a positive result, so no double lies between the two ends and the search stops
    // on the lower one.
    EXPECT_TRUE(matches(root.result(), ok(F(1.414213562373095))));
    // f(lo), f(hi) and one call per halving: 53 halvings, the 54th midpoint equals an end.
    EXPECT_EQ(calls, 2 + 53);
}

TEST(SolveRoot, EndsSignsAndFailures) {
    const RuntimeValue f = square_minus_two();
    // The function is 2 at the lower end and 7 at the upper one. Without a change of sign there is
    // nothing to bisect, so the range is refused.
    EXPECT_TRUE(matches(solve_root(f, F(2.0), F(3.0), I(300)).result(),
                        err(ExceptionKind::Value, "no solution in the admissible range")));
    // f(lo) == 0 returns lo itself, an int included.
    const RuntimeValue identity = ko::py::new_function_value(
        [](std::span<const RuntimeValue> args) -> RuntimeResult { return args[0]; });
    EXPECT_TRUE(matches(solve_root(identity, I(0), F(5.0), I(300)).result(), ok(I(0))));
    // The upper end is treated alike: the function is -5 at the lower end and 0 at the upper one,
    // so the upper end comes back as the int it was given as.
    EXPECT_TRUE(matches(solve_root(identity, F(-5.0), I(0), I(300)).result(), ok(I(0))));
    // No halving: the midpoint after the sign test.
    EXPECT_TRUE(matches(solve_root(f, F(0.0), F(2.0), I(0)).result(), ok(F(1.0))));
    // A value that is not a function is not checked in advance by the caller; it comes back as an
    // ordinary Type error.
    EXPECT_TRUE(matches(solve_root(F(1.0), F(0.0), F(2.0), I(300)).result(),
                        err(ExceptionKind::Type, "object is not callable")));
    // The sum is 14 steps. Each call of f costs two, one for the multiplication and one for the
    // subtraction, which accounts for the first two terms and for f(mid).
    EXPECT_EQ(steps_of([&] { static_cast<void>(solve_root(f, F(0.0), F(2.0), I(1))); }),
              2u + 2u + 2u + 4u + 2u + 2u);  // f twice, signs, one halving, f(mid), midpoint
}

// A function that is NaN everywhere but at the points where it is -1.
RuntimeValue nan_except_minus_one_at(double where) {
    // The point is captured by value because the function outlives this call. The exact comparison
    // works since the tests use 0.0 and 1.0, which reach the function unchanged.
    return ko::py::new_function_value([where](std::span<const RuntimeValue> args) -> RuntimeResult {
        return F(args[0].as_float() == where ? -1.0 : NaN);
    });
}

// Three halvings of the range 0 to 1 are traced by the results. If the upper end moves, it goes
// 0.5, 0.25, 0.125 and the final midpoint is 0.0625. If the lower end moves, it goes 0.5, 0.75,
// 0.875 and the final midpoint is 0.9375. In the third row the special point 5.0 lies outside the
// range, so it is never hit.
TEST(SolveRoot, NaNCountsAsNonNegative) {
    const struct {
        const char* what;
        RuntimeValue f;
        Expect want;
    } rows[] = {
        // Negative at lo, NaN elsewhere: every midpoint is non-negative, so hi moves.
        {"NaN above lo", nan_except_minus_one_at(0.0), ok(F(0.0625))},
        // Negative at hi, NaN elsewhere: every midpoint has the sign of f(lo), so lo moves.
        {"NaN below hi", nan_except_minus_one_at(1.0), ok(F(0.9375))},
        // NaN at both ends: two non-negative ends.
        {"NaN at both ends", nan_except_minus_one_at(5.0),
         err(ExceptionKind::Value, "no solution in the admissible range")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(solve_root(row.f, F(0.0), F(1.0), I(3)).result(), row.want));
    }
}

// The keys sort positions, not values. With the values 5, 9, 5, 1, descending order gives 1, 0, 2,
// 3 and ascending order gives 3, 0, 2, 1. The two fives keep the order 0, 2 in both, because the
// direction comes from the key and the last argument of the sort stays false.
TEST(SortKeys, PositionsByValueTiesByPosition) {
    const RuntimeValue values = L({I(5), I(9), I(5), I(1)});
    const RuntimeValue positions = L({I(0), I(1), I(2), I(3)});
    const Val desc = key_value_desc(values);
    const Val asc = key_value_asc(values);
    ASSERT_TRUE(desc && asc);
    EXPECT_TRUE(matches(ko::pybuiltins::sorted_by_key(positions, desc.value(), false),
                        ok(L({I(1), I(0), I(2), I(3)}))));
    EXPECT_TRUE(matches(ko::pybuiltins::sorted_by_key(positions, asc.value(), false),
                        ok(L({I(3), I(0), I(2), I(1)}))));
    // A key function called without an argument must answer with an error instead of reading past
    // an empty span.
    EXPECT_TRUE(matches(ko::py::function_box(desc.value()).call({}),
                        err(ExceptionKind::Type, "an integer is required")));
    // Position 7 is beyond the four values and must give an Index error. The span only points at
    // this variable, so it has to be a named local that lives through the call.
    const RuntimeValue i = I(7);
    EXPECT_TRUE(matches(ko::py::function_box(asc.value()).call(std::span(&i, 1)),
                        err(ExceptionKind::Index)));
}

}  // namespace
}  // namespace ie::procedures
