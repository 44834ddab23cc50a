// Double-double numbers: the unevaluated sum hi + lo of two doubles, about 106
// bits, for the careful roads of formulas whose double steps cancel the
// digits of their answer (residuals about the means of offset data, running
// sums and recursions whose result is small beside their terms). Built from
// error-free transformations (the exact error of a sum, and of a product by a
// fused multiply-add); meant for magnitudes well inside the normal range,
// where the low part does not underflow.
#pragma once

#include <span>

namespace ie::procedures {

struct DoubleDouble {
    double hi = 0.0;
    double lo = 0.0;  // |lo| at most half an ulp of hi

    DoubleDouble() = default;
    DoubleDouble(double x) : hi(x) {}  // NOLINT: every double is one exactly
    DoubleDouble(double high, double low) : hi(high), lo(low) {}

    // The double nearest hi + lo.
    [[nodiscard]] double value() const { return hi + lo; }
};

// The operations are inline: the careful roads take a few of them per
// observation over lists of up to 100000, beside bodies whose own steps cost
// little more.

// a + b exactly: the rounded sum and its error.
[[nodiscard]] inline DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    return {s, (a - (s - b_part)) + (b - b_part)};
}

// a + b exactly when |a| >= |b| (or a is 0).
[[nodiscard]] inline DoubleDouble quick_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a as the sum of two halves of 26 bits each (Veltkamp's split), whose
// products with other halves are exact.
[[nodiscard]] inline DoubleDouble split(double a) {
    constexpr double SPLITTER = 0x1p27 + 1.0;
    const double t = SPLITTER * a;
    const double high = t - (t - a);
    return {high, a - high};
}

// a * b exactly: the rounded product and its error, by Dekker's product of
// the halves (a fused multiply-add is a library call on the baseline
// instruction set the program is built for). Magnitudes below 2^995.
[[nodiscard]] inline DoubleDouble two_product(double a, double b) {
    const double p = a * b;
    const DoubleDouble x = split(a);
    const DoubleDouble y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

// The low parts added plainly: the error stays below about 2^-104 of the
// larger operand (not of the sum), all the careful roads ask of a sum.
[[nodiscard]] inline DoubleDouble operator+(const DoubleDouble& a, const DoubleDouble& b) {
    const DoubleDouble s = two_sum(a.hi, b.hi);
    return quick_two_sum(s.hi, s.lo + (a.lo + b.lo));
}

[[nodiscard]] inline DoubleDouble operator-(const DoubleDouble& a) {
    return {-a.hi, -a.lo};
}

[[nodiscard]] inline DoubleDouble operator-(const DoubleDouble& a, const DoubleDouble& b) {
    return a + (-b);
}

[[nodiscard]] inline DoubleDouble operator*(const DoubleDouble& a, const DoubleDouble& b) {
    const DoubleDouble p = two_product(a.hi, b.hi);
    return quick_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// Three quotient digits, each from the remainder the one before left.
[[nodiscard]] DoubleDouble operator/(const DoubleDouble& a, const DoubleDouble& b);

// The sign of hi + lo taken exactly: -1, 0 or 1.
[[nodiscard]] inline int sign(const DoubleDouble& a) {
    const double lead = a.hi != 0.0 ? a.hi : a.lo;
    return (lead > 0.0) - (lead < 0.0);
}

// The sum of the values and their mean, the error of every addition carried.
[[nodiscard]] DoubleDouble sum_of(std::span<const double> values);
[[nodiscard]] DoubleDouble mean_of(std::span<const double> values);

}  // namespace ie::procedures
