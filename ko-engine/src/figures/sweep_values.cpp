/*
 * Picks the values one input takes around the user's own and writes a chosen value back into the
 * given inputs. sweep_values asks raw_values for samples, which come from an explicit list or are
 * spaced inside sweep_range, itself raw_range narrowed by the axis's bounds; the user's value is
 * then added if no sample lies on it. with_varied_input turns one sample into text through
 * varied_text. thin_values and bisection_order know nothing of the axis and work by position
 * alone.
 */
#include "figures/sweep_values.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string>

#include "pyfmt/float_repr.h"

namespace ko::figures {
namespace {

constexpr std::size_t MAX_EXPLICIT_VALUES = 64;

// The first kind that matches wins, so a step overrides the logarithmic, signed and integer rules.
// Around 5, a logarithmic axis runs from 0.5 to 50, a signed one from -5 to 15 and a plain one
// from 1.25 to 8.75.
std::pair<double, double> raw_range(const SweepAxis& axis) {
    const double v = axis.user_value;
    if (axis.step) return {v - 8 * *axis.step, v + 8 * *axis.step};
    if (axis.logarithmic && v > 0) return {v / 10, v * 10};
    if (axis.signed_values) {
        const double d = v == 0 ? 3.0 : 2 * std::fabs(v);
        return {v - d, v + d};
    }
    if (axis.integer && v >= 10) return {v - 20, v + 20};
    if (axis.integer) {
        // At least 4 each way, so that small integers still get several samples: 2 gives 0 to 6,
        // and 6 gives 1 to 11.
        const double d = std::max(std::ceil(0.75 * std::fabs(v)), 4.0);
        return {v < 0 ? v - d : std::max(v - d, 0.0), v + d};
    }
    if (v == 0) return {-1.0, 1.0};
    return {std::min(0.25 * v, 1.75 * v), std::max(0.25 * v, 1.75 * v)};
}

// A value of the list lies so close to v that v's own point is already drawn.
bool holds_value(const std::vector<double>& values, double v) {
    // Relative, because rounding errors in computed samples grow with their size: around 1000 the
    // tolerance is 1e-9. The floor leaves practically only an exact match when v is 0.
    const double tolerance = std::max(std::fabs(v), 1e-300) * 1e-12;
    return std::any_of(values.begin(), values.end(),
                       [&](double x) { return std::fabs(x - v) <= tolerance; });
}

std::vector<double> raw_values(const SweepAxis& axis, std::size_t n) {
    std::vector<double> values;
    if (axis.explicit_values) {
        for (double x : *axis.explicit_values)
            if (std::isfinite(x) && values.size() < MAX_EXPLICIT_VALUES) values.push_back(x);
        return values;
    }
    const auto [lo, hi] = sweep_range(axis);
    const double v = axis.user_value;
    if (axis.step) {
        const double s = *axis.step;
        // Steps to each side of v: n = 11 gives 5 and so up to 11 values, and from n = 16 on it
        // stays at 8, so at most 17.
        const long h = n <= 1 ? 1 : n <= 15 ? static_cast<long>(n / 2) : 8;
        for (long k = -h; k <= h; ++k) {
            const double x = v + static_cast<double>(k) * s;
            if (lo <= x && x <= hi) values.push_back(x);
        }
        return values;
    }
    if (axis.integer) {
        const double span = hi - lo;
        const double count = span >= 0 ? std::floor(span) + 1 : 1.0;
        // A whole stride keeps the samples on integers when lo is one. From 0 to 20 with n = 11,
        // the 21 integers need a stride of 2 and give 11 values; with n = 10 the stride is 3 and
        // the last of 7 values is 18, short of hi.
        const double stride = std::max(std::ceil(count / static_cast<double>(n)), 1.0);
        const double taken = std::ceil(count / stride);  // at most n, or 1
        for (double i = 0; i < taken; ++i)
            values.push_back(lo + i * stride);
        return values;
    }
    const double last = static_cast<double>(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / last;
        // Equal ratios on a logarithmic axis: 1 to 100 with n = 3 gives 1, 10 and 100. The ratio
        // needs lo above zero, so other ranges fall back to equal differences.
        values.push_back(axis.logarithmic && lo > 0
                             ? lo * std::pow(hi / lo, t)
                             : lo + static_cast<double>(i) * (hi - lo) / last);
    }
    return values;
}

std::string joined(const std::vector<double>& values, std::size_t from, std::size_t to,
                   const char* separator) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) text += separator;
        text += pyfmt::float_repr(values[i]);
    }
    return text;
}

// Writes out the whole vector or matrix with one entry changed. With two columns the entries a, b,
// c, d read "a b; c d". An index past the end leaves the entries as they were.
std::string entry_text(const SweepAxis& axis, double x) {
    std::vector<double> values = axis.vector_values;
    if (axis.entry_index < values.size()) values[axis.entry_index] = x;
    if (!axis.matrix_columns) return joined(values, 0, values.size(), ", ");
    // With zero columns the row loop below would never advance.
    const std::size_t columns = std::max<std::size_t>(*axis.matrix_columns, 1);
    std::string text;
    for (std::size_t row = 0; row < values.size(); row += columns) {
        if (row > 0) text += "; ";
        text += joined(values, row, std::min(row + columns, values.size()), " ");
    }
    return text;
}

// The order of the cases matters: a number inside a longer text comes first, and only its own
// characters are replaced, so "ab12cd" with the span 2 to 4 and x = 7 becomes "ab7cd".
std::string varied_text(const SweepAxis& axis, double x) {
    if (axis.number_text) {
        const std::string& whole = *axis.number_text;
        const std::size_t start = std::min(axis.number_start, whole.size());
        const std::size_t end = std::clamp(axis.number_end, start, whole.size());
        return whole.substr(0, start) + std::to_string(nearest(x)) + whole.substr(end);
    }
    if (axis.axis_kind == AxisKind::entry) return entry_text(axis, x);
    if (axis.integer) return std::to_string(nearest(x));
    if (axis.input_unit.empty()) return pyfmt::float_repr(x);
    return pyfmt::float_repr(x) + " " + axis.input_unit;
}

}  // namespace

std::int64_t nearest(double x) {
    // A double holds 2^63 exactly but not the largest int64_t. The range checks must precede the
    // cast, which is undefined for values that do not fit.
    constexpr double two_63 = 9223372036854775808.0;
    if (std::isnan(x)) return 0;
    const double r = std::round(x);
    if (r >= two_63) return std::numeric_limits<std::int64_t>::max();
    if (r <= -two_63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

std::pair<double, double> sweep_range(const SweepAxis& axis) {
    auto [lo, hi] = raw_range(axis);
    if (axis.lower_bound && !std::isnan(*axis.lower_bound)) lo = std::max(lo, *axis.lower_bound);
    if (axis.upper_bound && !std::isnan(*axis.upper_bound)) hi = std::min(hi, *axis.upper_bound);
    // Clamping can leave lo at or above hi, for instance when the user's value lies far outside
    // the bounds; hi is then set anew from lo. An end that is NaN is left alone.
    if (!std::isnan(lo) && !std::isnan(hi) && !(lo < hi)) hi = lo + (axis.integer ? 4 : 1);
    return {lo, hi};
}

std::vector<double> sweep_values(const SweepAxis& axis, std::size_t n) {
    n = std::max<std::size_t>(n, 2);  // even spacing divides by n - 1
    std::vector<double> values = raw_values(axis, n);
    const double v = axis.user_value;
    // A user's value that is no number has no point to add (nor a place in the order).
    if (std::isnan(v) || holds_value(values, v)) return values;
    values.push_back(v);
    // Puts the added value in its place; when nothing was added, the samples keep the order
    // raw_values gave them.
    std::sort(values.begin(), values.end());
    return values;
}

std::vector<double> thin_values(const std::vector<double>& values, std::size_t k) {
    const std::size_t length = values.size();
    if (k < 2 || k >= length) return values;
    std::vector<double> kept;
    // As k is below the length here, the positions grow by at least one each time and no position
    // repeats. Ten values with k = 4 keep positions 0, 3, 6 and 9.
    for (std::uint64_t i = 0; i < k; ++i)
        kept.push_back(values[i * (length - 1) / (k - 1)]);
    return kept;
}

std::vector<std::size_t> bisection_order(std::size_t n) {
    if (n == 0) return {};
    if (n == 1) return {0};
    std::vector<std::size_t> order{0, n - 1};
    std::deque<std::pair<std::size_t, std::size_t>> queue{{0, n - 1}};
    while (!queue.empty()) {
        const auto [a, b] = queue.front();
        queue.pop_front();
        const std::size_t m = a + (b - a) / 2;
        // Neighbouring ends have nothing between them. The two halves share only m, which is
        // already listed, so no position comes twice: n = 5 gives 0, 4, 2, 1, 3.
        if (m == a || m == b) continue;
        order.push_back(m);
        queue.push_back({a, m});
        queue.push_back({m, b});
    }
    return order;
}

std::vector<coerce::GivenInput> with_varied_input(const std::vector<coerce::GivenInput>& given,
                                                  const SweepAxis& axis, double x) {
    std::vector<coerce::GivenInput> varied = given;  // GivenValue copies deeply
    for (coerce::GivenInput& input : varied)
        if (input.name == axis.input_name)
            input.value = coerce::GivenValue::text(varied_text(axis, x));
    return varied;
}

}  // namespace ko::figures
