// Derivatives, multiplying out and the numeric value of the symbolic module.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "sym/derivative.h"
#include "sym/expand.h"
#include "sym/numeric.h"
#include "sym/order.h"
#include "sym/work_bound.h"
#include "sym_builders.h"
#include "support/runaway_guard.h"

namespace ko::sym {
namespace {

using namespace ko::sym::testing;

struct DiffRow {
    const char* name;
    SymExpr e;
    const char* derivative;
};

TEST(SymDiff, ByVariant) {
    const DiffRow rows[] = {
        {"x**2", pw(x, n(2)), "2*x"},
        {"y", y, "0"},
        {"pi", SymExpr::pi(), "0"},
        {"zoo", SymExpr::zoo(), "nan"},
        {"x*y", mul({x, y}), "y"},
        {"x**x", pw(x, x), "(log(x) + 1)*x**x"},
        {"tan(x)", fn(FuncKind::Tan, x), "tan(x)**2 + 1"},
        {"atan(x)", fn(FuncKind::Atan, x), "1/(x**2 + 1)"},
        {"asin(x)", fn(FuncKind::Asin, x), "1/sqrt(-x**2 + 1)"},
        {"log(x)", fn(FuncKind::Log, x), "1/x"},
        {"cosh(2*x)", fn(FuncKind::Cosh, mul({n(2), x})), "2*sinh(2*x)"},
        {"sin(y)", fn(FuncKind::Sin, y), "0"},
    };
    for (const DiffRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(sym_print(sym_diff(row.e, "x")), row.derivative);
    }
}

TEST(SymDiffTimes, RepeatsShortenHugeCounts) {
    constexpr std::uint64_t MAX = std::numeric_limits<std::uint64_t>::max();
    const SymExpr cube = pw(x, n(3));
    EXPECT_EQ(sym_print(*sym_diff_times(cube, "x", 2)), "6*x");
    EXPECT_EQ(sym_print(*sym_diff_times(cube, "x", 0)), "x**3");
    EXPECT_EQ(sym_print(*sym_diff_times(cube, "x", MAX)), "0");
    const SymExpr cos_x = fn(FuncKind::Cos, x);
    EXPECT_EQ(sym_print(*sym_diff_times(cos_x, "x", 1'000'000'000'000'000'003ull)), "sin(x)");
    EXPECT_EQ(sym_print(*sym_diff_times(cos_x, "x", 3)), "sin(x)");
    // A chain that keeps changing runs as long as the bound allows, no longer.
    const SymExpr log_x = fn(FuncKind::Log, x);
    EXPECT_TRUE(sym_diff_times(log_x, "x", DIFF_REPEAT_BOUND).has_value());
    EXPECT_FALSE(sym_diff_times(log_x, "x", DIFF_REPEAT_BOUND + 1).has_value());
    // No variable in it: the first derivative is 0, a fixed point.
    EXPECT_EQ(sym_print(*sym_diff_times(log_x, "y", MAX)), "0");
}

// A meter that records what it is charged and refuses past an allowance.
struct TestMeter {
    static inline std::uint64_t charged = 0;
    static inline std::uint64_t allowance = UINT64_MAX;
    static bool charge(std::uint64_t units) {
        charged += units;
        return charged <= allowance;
    }
    TestMeter(std::uint64_t allow = UINT64_MAX) {
        charged = 0;
        allowance = allow;
    }
};

TEST(SymDiffTimes, GrowingDerivativesStopAtTheSizeBound) {
    // The derivatives of x**x about double in size: the tenth has 16379
    // parts, the eleventh 34436.
    const SymExpr x_to_x = pw(x, x);
    const ko::testing::RunawayGuard guard;
    ASSERT_TRUE(sym_diff_times(x_to_x, "x", 10).has_value());
    EXPECT_EQ(parts_within(*sym_diff_times(x_to_x, "x", 10), DIFF_SIZE_BOUND), 16379u);
    EXPECT_EQ(sym_diff_times(x_to_x, "x", 11).error(), WorkStop::SizeBound);
    EXPECT_EQ(sym_diff_times(x_to_x, "x", 1'000'000'000'000'000'000ull).error(),
              WorkStop::SizeBound);
    // These grow slower, yet pass the size bound long before the count bound.
    const SymExpr exp_tan = mul({fn(FuncKind::Exp, pw(x, n(2))), fn(FuncKind::Tan, x)});
    EXPECT_EQ(sym_diff_times(exp_tan, "x", 1'000'000'000'000'000'000ull).error(),
              WorkStop::SizeBound);
    EXPECT_TRUE(guard.within_bound());
}

TEST(SymDiffTimes, ChargesEachDerivativeItsSize) {
    const SymExpr cube = pw(x, n(3));
    std::uint64_t sizes = 0;
    // 3*x**2, 6*x, 6, 0 and the 0 that repeats.
    const SymExpr derivatives[] = {mul({n(3), pw(x, n(2))}), mul({n(6), x}), n(6), n(0), n(0)};
    for (const SymExpr& d : derivatives)
        sizes += parts_within(d, DIFF_SIZE_BOUND);
    {
        TestMeter meter;
        EXPECT_EQ(sym_print(*sym_diff_times(cube, "x", 1'000'000, TestMeter::charge)), "0");
        EXPECT_EQ(TestMeter::charged, sizes);
    }
    // A meter that refuses ends the work at the derivative it refused.
    TestMeter meter(sizes - 1);
    EXPECT_EQ(sym_diff_times(cube, "x", 1'000'000, TestMeter::charge).error(), WorkStop::Refused);
    EXPECT_EQ(TestMeter::charged, sizes);
}

TEST(SymExpand, MultiplyingOutStopsAtTheSizeBound) {
    const SymExpr five_terms = add({x, y, z, sym("t"), n(1)});
    const ko::testing::RunawayGuard guard;
    // Whole powers up to 64 of a two-term sum come out in full.
    const auto x_plus_one = sym_expand(SymExpr::pow_node(add({x, n(1)}), n(64)));
    ASSERT_TRUE(x_plus_one.has_value());
    EXPECT_EQ(x_plus_one->items().size(), 65u);
    const auto tenth = sym_expand(SymExpr::pow_node(five_terms, n(10)));
    ASSERT_TRUE(tenth.has_value());
    EXPECT_EQ(tenth->items().size(), 1001u);  // terms of degree up to 10 in four symbols
    // The thirtieth power has 46376 terms and would form 1.4 million products.
    EXPECT_EQ(sym_expand(SymExpr::pow_node(five_terms, n(30))).error(), WorkStop::SizeBound);
    EXPECT_EQ(sym_expand(mul({x, SymExpr::pow_node(five_terms, n(30))})).error(),
              WorkStop::SizeBound);
    EXPECT_EQ(sym_expand(fn(FuncKind::Sin, SymExpr::pow_node(five_terms, n(30)))).error(),
              WorkStop::SizeBound);
    EXPECT_TRUE(guard.within_bound());
}

TEST(SymExpand, ChargesWhatItForms) {
    // (x + 1)*(y + 1): four products of one-node terms over two factors:
    // 1 times x + 1 first, then each of those two terms times y + 1.
    const SymExpr product = SymExpr::mul_node({add({x, n(1)}), add({y, n(1)})});
    const std::uint64_t one = parts_within(n(1), 10);
    {
        TestMeter meter;
        EXPECT_EQ(sym_print(*sym_expand(product, TestMeter::charge)), "x*y + x + y + 1");
        EXPECT_EQ(TestMeter::charged, 2 * one + (1 + one) + 2 * (1 + one) + 2 * (1 + one));
    }
    TestMeter meter(0);
    EXPECT_EQ(sym_expand(product, TestMeter::charge).error(), WorkStop::Refused);
    // Nothing to multiply out charges nothing.
    TestMeter untouched(0);
    EXPECT_EQ(sym_print(*sym_expand(add({x, n(1)}), TestMeter::charge)), "x + 1");
    EXPECT_EQ(TestMeter::charged, 0u);
}

TEST(SymNumeric, DiffersFromEvalfWhereItMust) {
    const auto value = [](const SymExpr& e) { return sym_numeric(e, no_symbols); };
    EXPECT_EQ(value(SymExpr::pow_node(n(0), n(-1))).error(), NumericFailure::DivisionByZero);
    EXPECT_EQ(value(pw(n(0), n(-1))).error(), NumericFailure::NoValue);  // zoo
    EXPECT_EQ(value(SymExpr::func_node(FuncKind::Csc, n(0))).error(),
              NumericFailure::DivisionByZero);
    EXPECT_EQ(value(SymExpr::func_node(FuncKind::Log, n(0))).value(), -INFINITY);
    EXPECT_EQ(value(SymExpr::func_node(FuncKind::Log, n(-1))).error(), NumericFailure::Domain);
    EXPECT_EQ(value(SymExpr::pow_node(n(-8), q(1, 3))).error(), NumericFailure::Domain);
    EXPECT_EQ(value(x).error(), NumericFailure::NoValue);
    // Exponents are clamped to 32 bits: 2**(2**40) overflows to infinity, a value.
    EXPECT_EQ(
        value(SymExpr::pow_node(n(2), SymExpr::number(mpq_class(mpz_class(1) << 40)))).value(),
        INFINITY);
    EXPECT_EQ(value(SymExpr::pow_node(q(1, 2), n(-1))).value(), 2.0);

    // The same functions through sym_evalf: a pole is no value, outside the
    // real domain is a domain failure in both.
    const auto evalf = [](const SymExpr& e) { return sym_evalf(e, no_symbols); };
    EXPECT_EQ(evalf(SymExpr::func_node(FuncKind::Csc, n(0))).error(), EvalFailure::NoValue);
    EXPECT_EQ(evalf(SymExpr::func_node(FuncKind::Cot, n(0))).error(), EvalFailure::NoValue);
    EXPECT_EQ(evalf(SymExpr::func_node(FuncKind::Log, n(0))).error(), EvalFailure::NoValue);
    EXPECT_EQ(evalf(SymExpr::func_node(FuncKind::Log, n(-1))).error(), EvalFailure::Domain);
    EXPECT_EQ(evalf(SymExpr::func_node(FuncKind::Asin, n(2))).error(), EvalFailure::Domain);
    EXPECT_EQ(value(SymExpr::func_node(FuncKind::Asin, n(2))).error(), NumericFailure::Domain);
    EXPECT_EQ(*evalf(SymExpr::func_node(FuncKind::Log, n(1))), 0.0);
}

}  // namespace
}  // namespace ko::sym
