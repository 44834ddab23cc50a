// mpf values in the runtime: conversions by kind, the operators that offer
// their pairs here first, comparisons and the float views.
#include "py/mpf_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "py/arithmetic.h"
#include "py/comparison.h"
#include "py/conversions.h"
#include "py/power.h"
#include "pympf/mpf_to_double.h"
#include "support/value_builders.h"

namespace ko::py {
namespace {

using namespace ko::py::testing;
using EK = ExceptionKind;

// Values holding an mpf number are checked as operands of the runtime's ordinary operators and
// through their own conversions. A double is wrapped as an mpf value, combined or compared with
// other kinds, and the outcome is read back as a float, an error or an Ordering. mpf_binop is also
// called directly to show when it gives no result and leaves the pair to the operator's general
// rules.
RuntimeValue M(double d) {
    return new_mpf_value(mpf::MpfNumber::from_double(d));
}

// A failed conversion is recorded and then yields NaN, which is equal to nothing, so the caller's
// comparison fails too and no missing value is dereferenced.
double as_double(const RuntimeValue& v) {
    const auto n = to_mpf(v);
    EXPECT_TRUE(n.has_value());
    return n ? mpf::mpf_to_f64(*n) : std::nan("");
}

TEST(ToMpf, ByKind) {
    EXPECT_EQ(as_double(B(true)), 1.0);
    EXPECT_EQ(as_double(I(-7)), -7.0);
    EXPECT_EQ(as_double(F(0.1)), 0.1);
    EXPECT_EQ(as_double(M(2.5)), 2.5);
    // 2^64 + 1 rounds to 2^64 at 64 bits.
    EXPECT_EQ(as_double(BIG("18446744073709551617")), 18446744073709551616.0);
    EXPECT_EQ(as_double(FR(1, 3)), 1.0 / 3.0);
    // The text "1" is refused although it spells a number: conversion goes by kind, not by
    // content.
    for (const RuntimeValue& v : {N(), C(1, 2), S("1"), L({})}) {
        SCOPED_TRACE(describe(v));
        EXPECT_FALSE(to_mpf(v).has_value());
    }
}

// The results are ordinary floats even when both operands are exact, as in 1.0 - 1/4 = 0.75.
// Division by an int zero or by -0.0 is an error, not an infinity.
TEST(MpfBinop, OperatorsGiveFloats) {
    EXPECT_TRUE(matches(value_mul(M(2.5), I(4)), ok(F(10.0))));
    EXPECT_TRUE(matches(value_add(I(1), M(0.5)), ok(F(1.5))));
    EXPECT_TRUE(matches(value_sub(M(1.0), FR(1, 4)), ok(F(0.75))));
    EXPECT_TRUE(matches(value_div(M(1.0), I(0)), err(EK::ZeroDivision)));
    EXPECT_TRUE(matches(value_div(I(1), M(-0.0)), err(EK::ZeroDivision)));
    EXPECT_TRUE(matches(value_div(M(1.0), F(INFINITY)), ok(F(0.0))));
    EXPECT_TRUE(
        matches(value_add(M(1.0), S("a")), err(EK::Type, "unsupported operand type(s) for +")));
    // A complex operand is left to the operator's own rules.
    EXPECT_FALSE(mpf_binop(M(1.0), C(1, 1), "+").has_value());
    // Neither operand is an mpf value, so the call gives no result.
    EXPECT_FALSE(mpf_binop(I(1), F(1.0), "+").has_value());
}

TEST(MpfBinop, Powers) {
    const char* const COMPLEX = "a complex power (mpc) of a negative mpf";
    EXPECT_TRUE(matches(value_pow(M(0.0), I(-1)), err(EK::ZeroDivision)));
    EXPECT_TRUE(matches(value_pow(M(0.0), I(0)), ok(F(1.0))));
    EXPECT_TRUE(matches(value_pow(M(0.0), F(0.5)), ok(F(0.0))));
    EXPECT_TRUE(matches(value_pow(M(0.0), F(-0.5)), err(EK::ZeroDivision)));
    EXPECT_TRUE(matches(value_pow(M(0.0), F(NAN)), ok(F(0.0))));
    EXPECT_TRUE(matches(value_pow(M(-8.0), F(1.0 / 3.0)), err(EK::Unsupported, COMPLEX)));
    EXPECT_TRUE(matches(value_pow(M(-8.0), I(3)), ok(F(-512.0))));
    EXPECT_TRUE(matches(value_pow(M(-1.0), F(1e9)), err(EK::Unsupported, COMPLEX)));
    EXPECT_TRUE(matches(value_pow(M(-1.0), F(999999999.0)), ok(F(-1.0))));
    EXPECT_TRUE(matches(value_pow(I(2), M(-2.0)), ok(F(0.25))));
}

TEST(MpfViews, FloatNegAbsTruth) {
    EXPECT_TRUE(same_double(mpf_to_f64(M(-0.0)), 0.0));
    // Negating a double 0.0 would give -0.0. The mpf views expect a plain 0.0, so the sign of zero
    // does not survive them.
    EXPECT_TRUE(same_double(mpf_neg_to_f64(M(0.0)), 0.0));
    EXPECT_EQ(mpf_neg_to_f64(M(1.5)), -1.5);
    EXPECT_EQ(mpf_abs_to_f64(M(-1.5)), 1.5);
    EXPECT_TRUE(matches(value_neg(M(2.0)), ok(F(-2.0))));
    EXPECT_FALSE(value_truth(M(-0.0)));
    EXPECT_TRUE(value_truth(M(NAN)));
    EXPECT_EQ(*value_to_float(M(0.25)), 0.25);
}

// compare_mpf has no error channel: a NaN and a text operand both come back as Unordered, and
// value_eq turns the NaN case into false.
TEST(CompareMpf, ByValueAcrossKinds) {
    EXPECT_EQ(compare_mpf(M(1.0), I(1)), Ordering::Equal);
    EXPECT_EQ(compare_mpf(M(0.0), M(-0.0)), Ordering::Equal);
    EXPECT_EQ(compare_mpf(M(0.5), FR(1, 3)), Ordering::Greater);
    EXPECT_EQ(compare_mpf(M(INFINITY), BIG("100000000000000000000000")), Ordering::Greater);
    EXPECT_EQ(compare_mpf(M(NAN), M(NAN)), Ordering::Unordered);
    EXPECT_EQ(compare_mpf(M(1.0), S("1")), Ordering::Unordered);
    EXPECT_TRUE(value_eq(M(3.0), F(3.0)));
    EXPECT_FALSE(value_eq(M(NAN), M(NAN)));
}

}  // namespace
}  // namespace ko::py
