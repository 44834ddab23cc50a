#include "procedures/double_double.h"

#include <cmath>

namespace ie::procedures {

namespace {

// a + b exactly when |a| >= |b| (or a is 0).
DoubleDouble quick_two_sum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

}  // namespace

DoubleDouble two_sum(double a, double b) {
    const double s = a + b;
    const double b_part = s - a;
    return {s, (a - (s - b_part)) + (b - b_part)};
}

DoubleDouble two_product(double a, double b) {
    const double p = a * b;
    return {p, std::fma(a, b, -p)};
}

DoubleDouble operator+(const DoubleDouble& a, const DoubleDouble& b) {
    DoubleDouble s = two_sum(a.hi, b.hi);
    const DoubleDouble t = two_sum(a.lo, b.lo);
    s = quick_two_sum(s.hi, s.lo + t.hi);
    return quick_two_sum(s.hi, s.lo + t.lo);
}

DoubleDouble operator-(const DoubleDouble& a) {
    return {-a.hi, -a.lo};
}

DoubleDouble operator-(const DoubleDouble& a, const DoubleDouble& b) {
    return a + (-b);
}

DoubleDouble operator*(const DoubleDouble& a, const DoubleDouble& b) {
    const DoubleDouble p = two_product(a.hi, b.hi);
    return quick_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// Three quotient digits, each from the remainder the one before left.
DoubleDouble operator/(const DoubleDouble& a, const DoubleDouble& b) {
    const double q1 = a.hi / b.hi;
    DoubleDouble r = a - b * DoubleDouble(q1);
    const double q2 = r.hi / b.hi;
    r = r - b * DoubleDouble(q2);
    const double q3 = r.hi / b.hi;
    return quick_two_sum(q1, q2) + DoubleDouble(q3);
}

int sign(const DoubleDouble& a) {
    const double lead = a.hi != 0.0 ? a.hi : a.lo;
    return (lead > 0.0) - (lead < 0.0);
}

DoubleDouble sum_of(std::span<const double> values) {
    DoubleDouble total;
    for (const double v : values)
        total = total + DoubleDouble(v);
    return total;
}

DoubleDouble mean_of(std::span<const double> values) {
    return sum_of(values) / DoubleDouble(static_cast<double>(values.size()));
}

}  // namespace ie::procedures
