// The chi-square functions behind the MTBF bounds: known quantiles, the exact
// zero at the origin, the large-x road against independently computed values,
// and the equation's failures.
#include "procedures/reliability/chi_square.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "py/function_value.h"
#include "pybuiltins/function_call.h"
#include "pyfmt/format_sig.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;

double float_of(const Val& v) {
    EXPECT_TRUE(v.ok());
    if (!v || !v.value().is(ko::py::Kind::Float)) return std::nan("");
    return v.value().as_float();
}

TEST(ChiSquare, QuantilesToTwelveDigits) {
    const struct {
        double p;
        int k;
        double want;
    } rows[] = {
        {0.9, 5, 15.9871791721}, {0.5, 1, 1.38629436112},  // 2 ln 2
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.k);
        const double got = float_of(chi_square_quantile(row.p, row.k));
        EXPECT_EQ(std::stod(ko::pyfmt::format_sig(got, 12)), row.want);
    }
}

// A small tail, below or above, found from the tail itself: 1 - (Poisson sum)
// would leave none of its digits at 1e-300 and few at 1e-10. Values from an
// independent 60-digit inversion of the regularised incomplete gamma function.
TEST(ChiSquare, SmallTailQuantilesToTwelveDigits) {
    const struct {
        bool upper;
        double tail;
        std::int64_t k;
        double want;
    } rows[] = {
        {false, 1e-300, 5, 5.21034216939e-60}, {false, 1e-6, 1, 2.00000100000e-6},
        {false, 0x1p-11, 1000, 1798.02470387}, {false, 5e-324, 1, 9.88131291682e-324},
        {false, 1e-20, 10001, 18205.5556022},  {true, 0x1p-54, 1, 74.8598955005},
        {true, 1e-10, 5, 68.1676181386},       {true, 0x1p-11, 10001, 20668.0596191},
        {true, 1e-300, 3, 1406.39299520},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.upper << " " << row.tail << " " << row.k);
        const long double x = row.upper ? chi_square_upper_quantile(row.tail, row.k)
                                        : chi_square_lower_quantile(row.tail, row.k);
        EXPECT_NEAR(static_cast<double>(x / row.want), 1.0, 5e-12);
    }
}

TEST(ChiSquare, DistributionIsExactlyZeroAtTheOrigin) {
    for (int k : {1, 2, 5, 1000, 10001}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(same_double(float_of(chi_square_cdf(0.0, k)), 0.0));
    }
    // No terms at all: the whole mass is below any x.
    EXPECT_TRUE(same_double(float_of(chi_square_cdf(3.0, 0)), 1.0));
}

// Where e^(-x/2) is no longer a normal double (x above about 1416.8) the plain
// recurrence loses every digit: these values come from an independent
// 50-digit evaluation of the regularised incomplete gamma function.
TEST(ChiSquare, LargeArgumentsKeepTheirDigits) {
    const struct {
        double x;
        int k;
        double want;
    } rows[] = {
        {1416.0, 700, 0.6231690724014016},  // the last normal start
        {1417.0, 700, 0.6302687074051602},  // the first start below
        {1500.0, 746, 0.5629247094649084},    {1800.0, 1001, 0.0004906327328575939},
        {2000.0, 1001, 0.491590632831494},    {3000.0, 1001, 1.0},
        {4000.0, 2000, 0.5029735484442025},   {19500.0, 10001, 0.0057382607139722114},
        {20000.0, 10001, 0.4973404187809924},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_NEAR(float_of(chi_square_cdf(row.x, row.k)), row.want, 3e-14);
    }
}

TEST(ChiSquare, HugeArgumentsEndAtOne) {
    EXPECT_TRUE(same_double(float_of(chi_square_cdf(1e300, 5)), 1.0));
    EXPECT_TRUE(same_double(float_of(chi_square_cdf(1e6, 10001)), 1.0));
    // The plain road's 0 * inf.
    const Val at_infinity = chi_square_cdf(std::numeric_limits<double>::infinity(), 5);
    ASSERT_TRUE(at_infinity.ok());
    EXPECT_TRUE(std::isnan(at_infinity.value().as_float()));
}

TEST(ChiSquare, EquationHoldsKAndP) {
    const Val f = chi_square_equation(5, 0.9);
    ASSERT_TRUE(f.ok());
    const ko::py::RuntimeResult at_zero = ko::pybuiltins::invoke_function(f.value(), F(0.0));
    EXPECT_TRUE(matches(at_zero, ok(F(-0.9))));
    // No argument: x is None, and x / 2 fails as the runtime's division does.
    const ko::py::RuntimeResult none = ko::py::function_box(f.value()).call({});
    EXPECT_TRUE(matches(none, err(ExceptionKind::Type, "unsupported operand for /")));
}

}  // namespace
}  // namespace ie::procedures
