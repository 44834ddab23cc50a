#include "procedures/statistical_process_control/cusum_sums.h"

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "procedures/double_double.h"
#include "procedures/limit_comparison.h"
#include "procedures/typed_decimal.h"

namespace ie::procedures {

namespace {

// The CUSUM is linear in the observations, target and k, and max(0, .)
// keeps a common power of two: sums that pass the largest double are taken
// on everything scaled by 2^-SCALE, where one step of them can no longer
// overflow, and scaled back when rounded.
constexpr int SCALE = 3;

// Whether a double-double sum overflowed: its parts are then infinite or NaN
// (the sign of a NaN reads as 0, so this is asked before max(0, .)).
bool overflowed(const DoubleDouble& s) {
    return !std::isfinite(s.hi) || !std::isfinite(s.lo);
}

// 2^e x, exact while it stays normal.
double scaled(double x, int e) {
    return e == 0 ? x : std::ldexp(x, e);
}
DoubleDouble scaled(const DoubleDouble& s, int e) {
    return e == 0 ? s : DoubleDouble(std::ldexp(s.hi, e), std::ldexp(s.lo, e));
}

// One running sum: max(0, step + before) once the sum is known to be finite;
// a sum whose exact value has passed the largest double stays infinite, its
// output refused, whatever the samples after it.
class RunningSum {
public:
    // False where the sum overflowed on a road scaled by 2^-scale (its step
    // cannot, so the true sum lies beyond the double range only where the
    // road is scaled).
    bool add(const DoubleDouble& step, int scale) {
        if (beyond_) return true;
        const DoubleDouble s = step + sum_;
        if (overflowed(s)) {
            if (scale == 0) return false;
            beyond_ = true;
            return true;
        }
        sum_ = sign(s) > 0 ? s : DoubleDouble();
        return true;
    }

    // The sum in the given units, rounded once (infinite past the largest double).
    [[nodiscard]] double value(int scale) const {
        if (beyond_) return std::numeric_limits<double>::infinity();
        return scaled(sum_.value(), scale);
    }

    // The sum less h, in the given units (infinite past the largest double).
    [[nodiscard]] double past(double h, int scale) const {
        if (beyond_) return std::numeric_limits<double>::infinity();
        const DoubleDouble s = scaled(sum_, scale);
        if (std::isinf(s.hi)) return s.hi;
        return (s - DoubleDouble(h)).value();
    }

private:
    DoubleDouble sum_;
    bool beyond_ = false;
};

// The sums on the values as typed, C+ and C- as whole numbers of one unit,
// taken only as far as a signal asks: a sum exactly equal to h does not
// signal, though the doubles' sum lands a bit above it.
class TypedSums {
public:
    TypedSums(std::span<const double> xs, double target, double k, double h) : xs_(xs) {
        std::vector<double> values(xs.begin(), xs.end());
        values.insert(values.end(), {target, k, h});
        typed_ = TypedUnits::of(values);
    }

    // C+ (or C-) after sample j (from 0) against h.
    std::strong_ordering against_h(std::size_t j, bool plus) {
        const std::size_t n = xs_.size();
        const mpz_class& target = typed_.units[n];
        const mpz_class& k = typed_.units[n + 1];
        for (; done_ <= j; ++done_) {
            const mpz_class& x = typed_.units[done_];
            plus_ += x - target - k;
            if (sgn(plus_) < 0) plus_ = 0;
            minus_ += target - k - x;
            if (sgn(minus_) < 0) minus_ = 0;
        }
        return cmp(plus ? plus_ : minus_, typed_.units[n + 2]) <=> 0;
    }

private:
    std::span<const double> xs_;
    TypedUnits typed_;
    std::size_t done_ = 0;
    mpz_class plus_;
    mpz_class minus_;
};

// The sums on observations, target and k times 2^-scale; nothing where a
// sum overflowed on the road not scaled.
std::optional<CusumSums> sums_at(std::span<const double> xs, double target, double k, double h,
                                 int scale) {
    const double t = scaled(target, -scale);
    const DoubleDouble K = scaled(k, -scale);
    CusumSums sums;
    RunningSum plus;
    RunningSum minus;
    std::optional<TypedSums> typed_sums;
    // What the sums so far are made of: their distance from the typed sums
    // (each typed value's rounding to a double, each step's) stays below a
    // few units of 2^-53 of it.
    double magnitude = h;
    std::int64_t j = 0;
    for (const double observed : xs) {
        ++j;
        const double x = scaled(observed, -scale);
        if (!plus.add(two_sum(x, -t) - K, scale) || !minus.add(two_sum(t, -x) - K, scale))
            return std::nullopt;
        sums.plus.push_back(plus.value(scale));
        sums.minus.push_back(minus.value(scale));
        magnitude += std::fabs(observed) + std::fabs(target) + k;
        if (sums.first_signal != 0) continue;
        const auto exactly = [&](bool plus_sum) {
            return [&, plus_sum] {
                if (!typed_sums) typed_sums.emplace(xs, target, k, h);
                return typed_sums->against_h(static_cast<std::size_t>(j - 1), plus_sum);
            };
        };
        // Below the normal range a typed value's double lies up to half a
        // subnormal step off it, a step no relative bound holds: three values
        // (observation, target, k) per sample so far.
        const double error =
            rounding_error(2, magnitude) + rounding_error(3 * static_cast<double>(j), 0);
        // Strictly above h.
        if (against_limit({plus.past(h, scale), error}, exactly(true)) > 0 ||
            against_limit({minus.past(h, scale), error}, exactly(false)) > 0)
            sums.first_signal = j;
    }
    return sums;
}

}  // namespace

CusumSums cusum_sums(std::span<const double> xs, double target, double k, double h) {
    if (std::optional<CusumSums> sums = sums_at(xs, target, k, h, 0)) return *std::move(sums);
    return *sums_at(xs, target, k, h, SCALE);
}

}  // namespace ie::procedures
