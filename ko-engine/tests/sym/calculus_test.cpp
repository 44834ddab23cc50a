// Derivatives, multiplying out and the numeric value of the symbolic module.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sym/derivative.h"
#include "sym/expand.h"
#include "sym/numeric.h"
#include "sym/order.h"
#include "sym_builders.h"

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
