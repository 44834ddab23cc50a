#include "procedures/statistical_process_control/cusum_sums.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "procedures/double_double.h"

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

// Whether s lies above h.
bool above(const DoubleDouble& s, double h) {
    return sign(s - DoubleDouble(h)) > 0;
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

    [[nodiscard]] bool above(double h, int scale) const {
        if (beyond_) return true;
        if (scale == 0) return procedures::above(sum_, h);
        const DoubleDouble s = scaled(sum_, scale);
        return std::isinf(s.hi) || procedures::above(s, h);
    }

private:
    DoubleDouble sum_;
    bool beyond_ = false;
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
    std::int64_t j = 0;
    for (const double observed : xs) {
        ++j;
        const double x = scaled(observed, -scale);
        if (!plus.add(two_sum(x, -t) - K, scale) || !minus.add(two_sum(t, -x) - K, scale))
            return std::nullopt;
        sums.plus.push_back(plus.value(scale));
        sums.minus.push_back(minus.value(scale));
        if (sums.first_signal == 0 && (plus.above(h, scale) || minus.above(h, scale)))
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
