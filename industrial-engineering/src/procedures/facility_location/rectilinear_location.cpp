#include "procedures/facility_location/rectilinear_location.h"

#include <bit>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "procedures/facility_location/center_of_gravity.h"
#include "procedures/limit_comparison.h"
#include "procedures/numeric_helpers.h"
#include "procedures/power_of_two_scale.h"
#include "procedures/result_finishing.h"
#include "procedures/typed_decimal.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/exception.h"
#include "py/list_value.h"
#include "pyfmt/format_value.h"

namespace ie::procedures {

namespace {

// Value "every value between {a:g} and {b:g} is optimal (the median is not unique)".
Val not_unique(const Val& a, const Val& b) {
    ko::py::Result<std::string> from = ko::pyfmt::format_value(a.value(), "g");
    if (!from) return std::unexpected(std::move(from.error()));
    ko::py::Result<std::string> to = ko::pyfmt::format_value(b.value(), "g");
    if (!to) return std::unexpected(std::move(to.error()));
    return ko::py::raise(
        ko::py::ExceptionKind::Value,
        "every value between " + *from + " and " + *to + " is optimal (the median is not unique)");
}

// [0, 1, ..., n - 1]
Val positions(std::int64_t n) {
    return ko::py::new_list_value(range_list(1, 0, n));
}

// The loads as typed, summed in sorted order only as far as a tie asks: the
// running total at sorted position k against the rest.
class TypedBalance {
public:
    TypedBalance(const Val& weights, const Val& order) : order_(items(order)) {
        const std::optional<FloatList> w = FloatList::read(weights);
        loads_ = TypedUnits::of(w->values());
        for (const mpz_class& u : loads_.units)
            total_ += u;
    }

    // The loads up to sorted position k against the rest.
    std::strong_ordering at(std::int64_t k) {
        for (; done_ <= k; ++done_)
            running_ += loads_.units[static_cast<std::size_t>(
                order_[static_cast<std::size_t>(done_)].value().as_int())];
        return cmp(mpz_class(2 * running_), total_) <=> 0;
    }

private:
    Items order_;
    TypedUnits loads_;
    mpz_class total_;
    mpz_class running_;
    std::int64_t done_ = 0;
};

// A power of two that brings the total of any list of demand points' weights
// below the largest double.
constexpr int OVERFLOW_ROOM = 64 - std::countl_zero(static_cast<std::uint64_t>(MAX_DEMAND_POINTS));

}  // namespace

Val weighted_median_location(const Val& values, const Val& weights) {
    const Val count = len(values);
    if (!count) return count;
    const std::int64_t n = count.value().as_int();
    const Val order = sorted(positions(n), key_value_asc(values));
    // Weights whose total passes the largest double (loads near it) would
    // never reach an infinite half: the running total is taken on the weights
    // brought below it by a power of two, which leaves every comparison of
    // sums as it was; the exact balance still reads the weights given.
    Val counted = weights;
    Val half = sum(weights) / 2;
    if (overflowed({&half})) {
        counted = scaled_down(weights, OVERFLOW_ROOM);
        half = sum(counted) / 2;
    }
    // The running total meets the half where the loads as typed do: the
    // floats decide where their roundings cannot reach the difference.
    const double error = rounding_error(static_cast<double>(2 * n + 2), 2 * wide(half));
    std::optional<TypedBalance> typed;
    Val cumulative = 0.0;
    for (std::int64_t k = 0; k < n; ++k) {
        const Val i = item(order, Val(k));
        cumulative = cumulative + item(counted, i);  // plain, in sorted order
        // The float tests are taken, and charged, as before; the verdict is
        // that of the typed loads.
        const Val at_half = eq(cumulative, half);
        if (!at_half) return at_half;
        const Val reached = half <= cumulative;
        if (!reached) return reached;
        const std::strong_ordering balance = against_limit(
            {cumulative.value().as_float() - half.value().as_float(), error}, [&] {
                if (!typed) typed.emplace(weights, order);
                return typed->at(k);
            });
        if (balance < 0) continue;
        if (balance == 0) {
            const Val after = Val(k) + 1;
            const Val more = after < count;
            if (!more) return more;
            const Val next = is_true(more) ? item(values, item(order, after)) : item(values, i);
            const Val differs = ne(next, item(values, i));
            if (!differs) return differs;
            if (is_true(differs)) return not_unique(item(values, i), next);
        }
        return item(values, i);
    }
    return item(values, item(order, count - 1));
}

RuntimeResult ie_rectilinear_location(RuntimeValue x, RuntimeValue y, RuntimeValue weights) {
    InputChecks check;
    const auto [xs, ys, w] = check_points_weights(check, x, y, weights);
    if (check.failed()) return check.failure();

    const Val mx = weighted_median_location(xs, w);
    if (!mx) return mx.result();
    const Val my = weighted_median_location(ys, w);
    if (!my) return my.result();

    Items loads = items(w);
    if (!loads) return loads.failure();
    Val distances = empty_list();
    bool past_largest = false;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const Val at = Val(static_cast<std::int64_t>(i));
        const Val d = loads[i] * (abs(mx - item(xs, at)) + abs(my - item(ys, at)));
        if (!d) return d.result();
        past_largest = past_largest || !std::isfinite(d.value().as_float());
        (void)append(distances, d);
    }
    // A distance past the largest double (points far apart on both sides of
    // the origin) that a small load brings back: the total in long double,
    // whose range holds every distance and product of doubles, rounded once.
    Val total = sum(distances);
    if (past_largest) {
        long double wide_total = 0.0L;
        for (std::size_t i = 0; i < loads.size(); ++i) {
            const Val at = Val(static_cast<std::int64_t>(i));
            wide_total += wide(loads[i]) * (std::fabs(wide(mx) - wide(item(xs, at))) +
                                            std::fabs(wide(my) - wide(item(ys, at))));
        }
        total = narrow(wide_total);
    }
    return finish({
        {"x", mx},
        {"y", my},
        {"total_weighted_distance", total},
    });
}

}  // namespace ie::procedures
