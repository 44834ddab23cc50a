// The complex elementary functions and the modulus: the real line kept exact,
// the principal values off it, and the special values of powers of zero.
#include "expr/complex_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "expr/hypot_f64.h"
#include "expr_test_support.h"

namespace ko::expr {
namespace {

using testing::same_double;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

void expect_complex(ComplexValue actual, double re, double im) {
    EXPECT_TRUE(same_double(actual.re, re)) << "re " << actual.re << " expected " << re;
    EXPECT_TRUE(same_double(actual.im, im)) << "im " << actual.im << " expected " << im;
}

struct PowRow {
    ComplexValue z;
    ComplexValue w;
    double re;
    double im;
};

TEST(ComplexPow, RealOperands) {
    const PowRow rows[] = {
        {{-8, 0}, {2, 0}, 64, 0},  // a negative base with a whole exponent stays real
        {{-2, 0}, {3, 0}, -8, 0},  // and keeps the sign of an odd power
        {{2, 0}, {0.5, 0}, 1.4142135623730951, 0},
        {{-2, 0}, {kInf, 0}, kInf, 0},  // an infinite exponent counts as whole
        {{-0.5, 0}, {kInf, 0}, 0, 0},
        {{0, 0}, {0.5, 0}, 0, 0},
        {{0, 0}, {-0.5, 0}, kInf, 0},  // 0 to a negative power: a pole
        {{0, 0}, {-1, 0}, kInf, 0},
        {{-0.0, 0}, {-1, 0}, -kInf, 0},  // whole exponents go through pow
        {{0, 0}, {0, 0}, 1, 0},
        {{0, 0}, {kNan, 0}, kNan, 0},  // no value, rather than a pole
        {{-8, 0}, {0.5, 0}, 1.7319121124709863e-16, 2.82842712474619},
        {{-1, 0}, {0.5, 0}, 6.123233995736766e-17, 1.0},
        {{-8, 0}, {1.0 / 3.0, 0}, 1.0, 1.732050807568877},
        {{8, 0}, {-1.0 / 3.0, 0}, 0.5, 0},
    };
    for (const PowRow& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.z.re << " ^ " << row.w.re);
        expect_complex(complex_pow(row.z, row.w), row.re, row.im);
    }
}

TEST(ComplexPow, ComplexOperands) {
    const PowRow rows[] = {
        {{0, 0}, {1, 1}, 0, 0},  // a zero base with a complex exponent
        {{0, 0}, {-1, 1}, kNan, 0},
        {{0, 0}, {0, 1}, kNan, 0},
        {{1, 1}, {2, 0}, 1.2246467991473532e-16, 2.0},
        {{0, 1}, {0, 1}, 0.20787957635076193, 0},  // i^i is real
        {{2, 3}, {0.5, -1}, 3.5670732346067537, -3.6078246079478276},
    };
    for (const PowRow& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.z.re << "," << row.z.im << " ^ " << row.w.re << "," << row.w.im);
        expect_complex(complex_pow(row.z, row.w), row.re, row.im);
    }
}

TEST(ComplexInverseSine, RealInsideTheIntervalComplexOutside) {
    struct Row {
        ComplexValue z;
        double asin_re, asin_im, acos_re, acos_im;
    };
    const Row rows[] = {
        {{0.5, 0}, 0.5235987755982989, 0, 1.0471975511965979, 0},
        {{-1, 0}, -1.5707963267948966, 0, 3.141592653589793, 0},
        // What the formula gives with these kernels, to the last bit.
        {{2, 0}, 1.5707963267948966, -1.3169578969248168, 0, 1.3169578969248168},
        {{-2, 0}, -1.5707963267948961, 1.3169578969248172, 3.1415926535897927, -1.3169578969248172},
        {{1, 1}, 0.6662394324925153, 1.0612750619050355, 0.9045568943023813, -1.0612750619050355},
        {{0, 2}, 0, 1.4436354751788099, 1.5707963267948966, -1.4436354751788099},
        {{1.5, -0.5},
         1.1711572594583723,
         -1.0693110431581105,
         0.3996390673365242,
         1.0693110431581105},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.z.re << "," << row.z.im);
        expect_complex(complex_asin(row.z), row.asin_re, row.asin_im);
        expect_complex(complex_acos(row.z), row.acos_re, row.acos_im);
    }
}

TEST(ComplexElementary, LogExpSinCos) {
    expect_complex(complex_log({-1, 0}), 0, 3.141592653589793);
    expect_complex(complex_log({0, 0}), -kInf, 0);
    expect_complex(complex_log({3, 4}), 1.6094379124341003, 0.9272952180016122);
    expect_complex(complex_log({1, -0.0}), 0, 0);
    expect_complex(complex_exp({1, 3.141592653589793}), -2.718281828459045, 3.328935140402784e-16);
    expect_complex(complex_exp({-kInf, 0}), 0, 0);
    expect_complex(complex_sin({1, 1}), 1.2984575814159773, 0.6349639147847361);
    expect_complex(complex_cos({1, 1}), 0.8337300251311491, -0.9888977057628651);
    expect_complex(complex_sin({-0.0, 0}), -0.0, 0);
}

TEST(HypotF64, ExactWhereItCanBe) {
    struct Row {
        double a, b, expected;
    };
    const Row rows[] = {
        {3, 4, 5},
        {-3, -4, 5},
        {-0.0, -0.0, 0},
        {-2, 0, 2},
        {1, 1, 1.4142135623730951},
        {1e308, 1e308, 1.4142135623730951e308},  // no overflow in between
        {3e300, 4e300, 5e300},
        {3e-320, 4e-320, 5e-320},  // nor underflow
        {1e-200, 1e-200, 1.414213562373095e-200},
        {5e-324, 5e-324, 5e-324},
        {1, 1e-300, 1},  // far apart: the larger
        {kInf, kNan, kInf},
        {kNan, -kInf, kInf},
        {kNan, 1, kNan},
        {-kInf, 1, kInf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.a << ", " << row.b);
        EXPECT_TRUE(same_double(hypot_f64(row.a, row.b), row.expected)) << hypot_f64(row.a, row.b);
        EXPECT_TRUE(same_double(hypot_f64(row.b, row.a), row.expected));
    }
}

}  // namespace
}  // namespace ko::expr
