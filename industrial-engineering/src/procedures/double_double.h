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

// a + b exactly: the rounded sum and its error.
[[nodiscard]] DoubleDouble two_sum(double a, double b);
// a * b exactly: the rounded product and its error.
[[nodiscard]] DoubleDouble two_product(double a, double b);

[[nodiscard]] DoubleDouble operator+(const DoubleDouble& a, const DoubleDouble& b);
[[nodiscard]] DoubleDouble operator-(const DoubleDouble& a, const DoubleDouble& b);
[[nodiscard]] DoubleDouble operator-(const DoubleDouble& a);
[[nodiscard]] DoubleDouble operator*(const DoubleDouble& a, const DoubleDouble& b);
[[nodiscard]] DoubleDouble operator/(const DoubleDouble& a, const DoubleDouble& b);

// The sign of hi + lo taken exactly: -1, 0 or 1.
[[nodiscard]] int sign(const DoubleDouble& a);

// The sum of the values and their mean, the error of every addition carried.
[[nodiscard]] DoubleDouble sum_of(std::span<const double> values);
[[nodiscard]] DoubleDouble mean_of(std::span<const double> values);

}  // namespace ie::procedures
