// The difference of two output values and the residual of two result dicts.
#include "procedures/self_check.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "py/dict_value.h"
#include "py/step_budget.h"
#include "support/value_builders.h"
#include "test_support.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

// Pins down the numbers behind the self-check. value_difference compares two single values: 0 when
// they agree, a relative difference when they do not, and infinity when the first is of a kind or
// size it cannot measure. result_residual walks the keys of the second dict, goes into lists up to
// two levels deep and keeps the largest difference found. Steps are counted as well as results,
// because the work limit can stop the check midway and must do so at the same step however the
// dicts were built.
constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One comparison: a stands for the first run's value and b for the second's. The order matters, as
// several rules look at the first value only.
struct Row {
    const char* what;
    RuntimeValue a;
    RuntimeValue b;
    Expect want;
};

// The first value is judged before any arithmetic, so None against None or NaN against NaN is
// infinite, not 0. Numbers that differ by 1e-15 or less agree; beyond the threshold the difference
// is divided by the larger magnitude, so 100 against 101 gives 1/101. Hence 1e-16 against 2e-16
// counts as equal, though one is twice the other. A bad second value shows up only in the
// arithmetic, as NaN or as an error.
TEST(ValueDifference, TextKindAndNumberRules) {
    const Row rows[] = {
        {"equal strs", S("A"), S("A"), ok(F(0.0))},
        {"different strs", S("A"), S("B"), ok(F(INF))},
        {"str 5 against int 5", S("5"), I(5), ok(F(INF))},
        {"int 5 against str 5", I(5), S("5"), ok(F(INF))},
        {"True against True", B(true), B(true), ok(F(INF))},
        {"None against None", N(), N(), ok(F(INF))},
        {"complex first", C(1, 0), C(1, 0), ok(F(INF))},
        {"Fraction first", FR(1, 2), FR(1, 2), ok(F(INF))},
        {"list first", L({}), F(1.0), ok(F(INF))},
        {"dict first", D({}), D({}), ok(F(INF))},
        {"NaN first", F(NaN), F(NaN), ok(F(INF))},
        {"infinity first", F(INF), F(INF), ok(F(INF))},
        {"minus infinity first", F(-INF), F(-INF), ok(F(INF))},
        {"2.0 against int 2", F(2.0), I(2), ok(F(0.0))},
        {"one ulp apart", F(1.0), F(1.0000000000000002), ok(F(0.0))},
        {"the threshold agrees", F(1e-15), F(0.0), ok(F(0.0))},
        {"1e-14 against 0", F(1e-14), F(0.0), ok(F(1.0))},
        {"2.0 against 1.0", F(2.0), F(1.0), ok(F(0.5))},
        {"0.5 against 0.25", F(0.5), F(0.25), ok(F(0.5))},
        {"int 100 against int 101", I(100), I(101), ok(F(0.009900990099009901))},
        {"tiny numbers agree absolutely", F(1e-16), F(2e-16), ok(F(0.0))},
        {"finite against infinity", F(1.0), F(INF), ok(F(NaN))},
        {"finite against NaN", F(1.0), F(NaN), ok(F(NaN))},
        {"zero against NaN", F(0.0), F(NaN), err(ExceptionKind::ZeroDivision)},
        {"1.0 against None", F(1.0), N(), err(ExceptionKind::Type, "unsupported operand for -")},
        {"big int past doubles", POW2(1100), I(1), err(ExceptionKind::Overflow)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(value_difference(row.a, row.b), row.want));
    }
}

TEST(ValueDifference, StepsTwoWithinFourBeyondNoneForKinds) {
    auto steps = [](const RuntimeValue& a, const RuntimeValue& b) {
        // The counter keeps running across tests, so only the difference before and after means
        // anything.
        const std::uint64_t before = ko::py::step_counter();
        static_cast<void>(value_difference(a, b));
        return ko::py::step_counter() - before;
    };
    // Agreement is settled in 2 steps; a pair past the threshold takes 2 more to scale the
    // difference. Strings and unmeasurable kinds are decided without arithmetic and cost none.
    EXPECT_EQ(steps(F(1.0), F(1.0)), 2u);
    EXPECT_EQ(steps(F(2.0), F(1.0)), 4u);
    EXPECT_EQ(steps(S("a"), S("b")), 0u);
    EXPECT_EQ(steps(B(true), F(1.0)), 0u);
}

// Keys are taken from the second dict, so a key only the first has goes unnoticed. An infinite
// difference does not end the walk: in the row with True, the later 1.0 against None still turns
// the result into an error. A NaN difference never replaces the largest so far, so 1.0 against NaN
// followed by 2.0 against 1.0 gives 0.5.
TEST(ResultResidual, WalksTheSecondResult) {
    const Row rows[] = {
        {"empty against empty", D({}), D({}), ok(F(0.0))},
        {"equal", D({{S("Q"), F(200.0)}, {S("n"), S("x")}}),
         D({{S("Q"), F(200.0)}, {S("n"), S("x")}}), ok(F(0.0))},
        {"largest difference", D({{S("a"), F(2.0)}, {S("b"), F(0.5)}}),
         D({{S("a"), F(1.0)}, {S("b"), F(0.25)}}), ok(F(0.5))},
        {"key the first lacks", D({{S("a"), F(1.0)}}), D({{S("a"), F(1.0)}, {S("b"), F(1.0)}}),
         ok(F(INF))},
        {"key only the first has", D({{S("a"), F(1.0)}, {S("b"), F(1.0)}}), D({{S("a"), F(1.0)}}),
         ok(F(0.0))},
        {"list against tuple", D({{S("a"), L({F(1.0), F(2.0)})}}),
         D({{S("a"), T({F(1.0), F(2.0)})}}), ok(F(0.0))},
        {"lengths 3 and 4", D({{S("a"), L({F(1.0), F(2.0), F(3.0)})}}),
         D({{S("a"), L({F(1.0), F(2.0), F(3.0), F(4.0)})}}), ok(F(INF))},
        {"list against number", D({{S("a"), F(1.0)}}), D({{S("a"), L({F(1.0)})}}), ok(F(INF))},
        {"list of lists", D({{S("a"), L({L({F(1.0), F(2.0)}), L({F(3.0)})})}}),
         D({{S("a"), L({L({F(1.0), F(4.0)}), L({F(3.0)})})}}), ok(F(0.5))},
        {"inner shapes differ", D({{S("a"), L({L({F(1.0)})})}}),
         D({{S("a"), L({L({F(1.0), F(2.0)})})}}), ok(F(INF))},
        {"three levels deep", D({{S("a"), L({L({L({F(1.0)})})})}}),
         D({{S("a"), L({L({L({F(1.0)})})})}}), ok(F(INF))},
        {"a True output", D({{S("ok"), B(true)}}), D({{S("ok"), B(true)}}), ok(F(INF))},
        {"a None output", D({{S("x"), N()}}), D({{S("x"), N()}}), ok(F(INF))},
        {"a dict output", D({{S("x"), D({})}}), D({{S("x"), D({})}}), ok(F(INF))},
        {"an infinity does not stop the walk", D({{S("a"), B(true)}, {S("b"), F(1.0)}}),
         D({{S("a"), B(true)}, {S("b"), N()}}),
         err(ExceptionKind::Type, "unsupported operand for -")},
        {"a NaN difference is ignored", D({{S("a"), F(1.0)}, {S("b"), F(2.0)}}),
         D({{S("a"), F(NaN)}, {S("b"), F(1.0)}}), ok(F(0.5))},
        {"second not a dict", D({}), L({}), err(ExceptionKind::Unsupported, "method .items")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(result_residual(row.a, row.b), row.want));
    }
}

// Each pair costs one step on top of its value_difference: 2 + 1 for the equal floats, 4 + 1 for
// 2.0 against 1.0, and 0 + 1 for the equal strings, 9 in all.
TEST(ResultResidual, ThreeStepsPerAgreeingPairFivePerDiffering) {
    const RuntimeValue first = D({{S("a"), F(1.0)}, {S("b"), F(2.0)}, {S("c"), S("x")}});
    const RuntimeValue second = D({{S("a"), F(1.0)}, {S("b"), F(1.0)}, {S("c"), S("x")}});
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(result_residual(first, second));
    EXPECT_EQ(ko::py::step_counter() - before, 3u + 5u + 1u);
}

// Two runs of one body name their outputs with the same str boxes; the
// residual must come out the same, with the same steps, as for names made
// apart, including when the work limit stops it at any one of its steps.
TEST(ResultResidual, SharedNamesDecideAsSeparateOnes) {
    struct Pair {
        const char* name;
        RuntimeValue a;
        RuntimeValue b;
    };
    // The cases mix agreeing and differing floats, NaN and infinity on either side, zeros of both
    // signs, ints and strings, so that a shortcut for shared names cannot skip a rule unnoticed.
    const std::vector<std::vector<Pair>> cases = {
        {{"Q", F(1224.74487139), F(1224.74487139)}, {"c", F(2.5), F(2.5000000001)}},
        {{"a", F(1.0), F(2.0)}, {"b", F(NaN), F(1.0)}, {"c", F(3.0), F(NaN)}},
        {{"a", F(INF), F(INF)}, {"b", F(-0.0), F(0.0)}, {"c", F(-INF), F(1.0)}},
        {{"a", F(0.0), F(1e-300)}, {"n", I(3), I(4)}, {"b", F(1.0), F(3.0)}},
        {{"a", F(5e8), F(5e8 - 1.0)}, {"b", S("x"), S("x")}, {"c", F(1.0), F(1.0)}},
    };
    // Builds the two dicts of a case. The values are the same either way; only the key objects
    // differ.
    const auto make = [](const std::vector<Pair>& pairs, bool shared) {
        std::vector<ko::py::DictEntry> first, second;
        for (const Pair& p : pairs) {
            const RuntimeValue key = S(p.name);
            first.push_back({key, p.a});
            // Reuses the first dict's key, or makes a new str with the same text.
            second.push_back({shared ? key : S(p.name), p.b});
        }
        return std::pair{ko::py::new_dict_value(std::move(first)),
                         ko::py::new_dict_value(std::move(second))};
    };
    const auto run = [](const std::pair<RuntimeValue, RuntimeValue>& dicts, std::uint64_t limit) {
        return test_support::run_counted([&] { return result_residual(dicts.first, dicts.second); },
                                         limit);
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto shared = make(cases[c], true);
        const auto apart = make(cases[c], false);
        // Three differing pairs of numbers take 15 steps, so the small limits cut the walk off at
        // various points, inside a pair as well as between two, and 100 lets each case finish.
        for (const std::uint64_t limit :
             std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5, 7, 9, 11, 13, 100}) {
            SCOPED_TRACE(testing::Message() << "case " << c << ", limit " << limit);
            const test_support::Counted r1 = run(shared, limit);
            const test_support::Counted r2 = run(apart, limit);
            EXPECT_EQ(r1.steps, r2.steps);
            // Has to stop the test on a mismatch, because the code below reads either both errors
            // or both values.
            ASSERT_EQ(r1.result.has_value(), r2.result.has_value());
            if (!r1.result) {
                EXPECT_EQ(r1.result.error(), r2.result.error());
                // There is no residual to compare after a failure; equal steps and equal errors
                // settle this limit.
                continue;
            }
            ASSERT_TRUE(r1.result->is(ko::py::Kind::Float) && r2.result->is(ko::py::Kind::Float));
            // Compares bits, since NaN is not equal to itself and 0.0 == -0.0 would hide a change
            // of sign.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(r1.result->as_float()),
                      std::bit_cast<std::uint64_t>(r2.result->as_float()));
        }
    }
}

}  // namespace
}  // namespace ie::procedures
