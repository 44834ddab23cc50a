// NormalDist() on runtime values: the four methods by name, the order of the
// checks (name before argument), the range of p and the conversion errors.
#include "pymath/normal_dist_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/value_builders.h"

namespace ko::pymath {
namespace {

using namespace ko::py::testing;
using py::RuntimeValue;
using EK = py::ExceptionKind;

// Infinity is valid input for cdf, which gives exactly 1.0 or 0.0 for it, but inv_cdf refuses it.
constexpr double INF = std::numeric_limits<double>::infinity();
// std::nan is an ordinary run-time call, hence const here and constexpr above.
const double NaN = std::nan("");

// Shared by the refusal rows below, so a change of wording in the implementation is matched in one
// place.
const char* const P_RANGE = "p must be in the range 0.0 < p < 1.0";

// One call and its expected outcome. `what` only labels a failure, while `want` holds either a
// value built with ok() or an exception kind built with err().
struct NormalRow {
    const char* what;
    const char* name;
    RuntimeValue arg;
    Expect want;
};

// EXPECT rather than ASSERT lets the remaining rows run after a failure. The trace lives for one
// loop pass, so a failure message carries the label of its own row only.
void check_rows(const std::initializer_list<NormalRow>& rows) {
    for (const NormalRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(invoke_normal_dist(row.name, row.arg), row.want));
    }
}

// Expected values from CPython 3.11's statistics.NormalDist().
TEST(InvokeNormalDist, CdfPdfAndZscore) {
    // The two tails mirror each other: cdf(1.5) + cdf(-1.5) is 0.9332 + 0.0668 = 1. At 40
    // deviations the density is about exp(-800), below the smallest double, so 0.0 is the exact
    // expectation and not an approximation. The nan rows can pass only if matches() accepts NaN
    // against NaN, since == would not.
    check_rows({
        {"cdf 0", "cdf", I(0), ok(F(0.5))},
        {"cdf inf", "cdf", F(INF), ok(F(1.0))},
        {"cdf -inf", "cdf", F(-INF), ok(F(0.0))},
        {"cdf 1.5", "cdf", F(1.5), ok(F(0.9331927987311419))},
        {"cdf -1.5", "cdf", F(-1.5), ok(F(0.06680720126885809))},
        {"cdf 3/2 as a Fraction", "cdf", FR(3, 2), ok(F(0.9331927987311419))},
        {"cdf -40", "cdf", F(-40.0), ok(F(0.0))},
        {"cdf nan", "cdf", F(NaN), ok(F(NaN))},
        {"pdf 0", "pdf", I(0), ok(F(0.3989422804014327))},
        {"pdf 1.5", "pdf", F(1.5), ok(F(0.12951759566589174))},
        {"pdf -1.5", "pdf", F(-1.5), ok(F(0.12951759566589174))},
        {"pdf 8.3", "pdf", F(8.3), ok(F(4.3816394355093266e-16))},
        {"pdf 40", "pdf", F(40.0), ok(F(0.0))},
        {"pdf of a big int", "pdf", POW2(60), ok(F(0.0))},
        {"zscore 2.5", "zscore", F(2.5), ok(F(2.5))},
        {"zscore -0.0 keeps its sign", "zscore", F(-0.0), ok(F(-0.0))},
        {"zscore True", "zscore", B(true), ok(F(1.0))},
    });
}

TEST(InvokeNormalDist, InverseCdfInEachRegion) {
    // The central region reaches 0.425 to either side of 0.5, so 0.075 and 0.925 sit on its edges,
    // while 0.0749 is 0.4251 away and takes the tail formula. Mirrored inputs do not give exactly
    // mirrored digits (compare 0.025 with 0.975), so an expected value cannot be had by negating
    // its partner. NaN gets through because comparing it with either bound is false.
    check_rows({
        {"0.5, central", "inv_cdf", F(0.5), ok(F(0.0))},
        {"0.3, central", "inv_cdf", F(0.3), ok(F(-0.5244005127080407))},
        {"0.7, central", "inv_cdf", F(0.7), ok(F(0.5244005127080407))},
        {"0.075, the central edge", "inv_cdf", F(0.075), ok(F(-1.4395314709384557))},
        {"0.925, the central edge", "inv_cdf", F(0.925), ok(F(1.439531470938456))},
        {"0.0749, intermediate tail", "inv_cdf", F(0.0749), ok(F(-1.4402382675279632))},
        {"0.975, intermediate tail", "inv_cdf", F(0.975), ok(F(1.9599639845400536))},
        {"0.025, intermediate tail", "inv_cdf", F(0.025), ok(F(-1.9599639845400538))},
        {"1e-10", "inv_cdf", F(1e-10), ok(F(-6.361340902404056))},
        {"1 - 2^-53", "inv_cdf", F(0.9999999999999999), ok(F(8.209536151601386))},
        {"1e-150, far tail", "inv_cdf", F(1e-150), ok(F(-26.122961190593987))},
        {"1e-300, far tail", "inv_cdf", F(1e-300), ok(F(-37.0470962993612))},
        {"5e-324, the smallest double", "inv_cdf", F(5e-324), ok(F(-38.46740561714434))},
        {"1/2 as a Fraction", "inv_cdf", FR(1, 2), ok(F(0.0))},
        {"nan passes the range test", "inv_cdf", F(NaN), ok(F(NaN))},
    });
}

TEST(InvokeNormalDist, InverseCdfRefusesPOutsideTheOpenInterval) {
    // Both ends are excluded. -0.0 compares equal to 0.0 and is refused with it, and the int 1 and
    // True become 1.0 before the range test, so they fail on range and not on type.
    check_rows({
        {"0", "inv_cdf", F(0.0), err(EK::Value, P_RANGE)},
        {"-0.0", "inv_cdf", F(-0.0), err(EK::Value, P_RANGE)},
        {"1", "inv_cdf", F(1.0), err(EK::Value, P_RANGE)},
        {"the int 1", "inv_cdf", I(1), err(EK::Value, P_RANGE)},
        {"True", "inv_cdf", B(true), err(EK::Value, P_RANGE)},
        {"-0.5", "inv_cdf", F(-0.5), err(EK::Value, P_RANGE)},
        {"inf", "inv_cdf", F(INF), err(EK::Value, P_RANGE)},
        {"-inf", "inv_cdf", F(-INF), err(EK::Value, P_RANGE)},
    });
}

TEST(InvokeNormalDist, UnknownNamesAndConversionErrors) {
    // The name is settled first: None is a type error for cdf but an unsupported name for ppf.
    // Likewise 2**1100, beyond the largest double (just under 2**1024), overflows only under a
    // known name. A text is not parsed, and a complex is refused even with a zero imaginary part.
    check_rows({
        {"cdf None", "cdf", N(), err(EK::Type, "a number is required")},
        {"pdf of a text", "pdf", S("0.5"), err(EK::Type, "a number is required")},
        {"inv_cdf of a complex", "inv_cdf", C(0.5, 0.0), err(EK::Type, "a number is required")},
        {"zscore of a list", "zscore", L({}), err(EK::Type, "a number is required")},
        {"cdf of a big int past the double range", "cdf", POW2(1100), err(EK::Overflow)},
        {"ppf with a float", "ppf", F(0.5), err(EK::Unsupported, "NormalDist.ppf")},
        {"ppf with None: the argument is not looked at", "ppf", N(),
         err(EK::Unsupported, "NormalDist.ppf")},
        {"ppf with a big int past the range", "ppf", POW2(1100),
         err(EK::Unsupported, "NormalDist.ppf")},
        {"names are case-sensitive", "CDF", F(0.0), err(EK::Unsupported, "NormalDist.CDF")},
        {"the empty name", "", F(0.0), err(EK::Unsupported, "NormalDist.")},
    });
}

}  // namespace
}  // namespace ko::pymath
