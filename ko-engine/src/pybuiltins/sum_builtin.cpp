#include "pybuiltins/sum_builtin.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "py/arithmetic.h"
#include "py/borrow.h"
#include "py/conversions.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "py/tuple_value.h"

namespace ko::pybuiltins {

using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

bool is_integer_kind(Kind k) {
    return k == Kind::Bool || k == Kind::Int || k == Kind::BigInt;
}

// The kinds whose remaining run is added as doubles.
bool is_real_kind(Kind k) {
    return k == Kind::Bool || k == Kind::Int || k == Kind::BigInt || k == Kind::Float ||
           k == Kind::Mpf;
}

// One step of Neumaier's compensated summation: s takes x, c the bits s lost.
inline void neumaier_add(double& s, double& c, double x) {
    const double t = s + x;
    // The larger magnitude loses the low bits of the smaller; a NaN operand
    // takes the second form.
    c += std::fabs(s) >= std::fabs(x) ? (s - t) + x : (x - t) + s;
    s = t;
}

// The running sum and its correction.
struct Compensated {
    double s;
    double c;
};

// Adds a run of float items. Kept out of line and free of calls so that the sum
// and the correction stay in registers (inlined beside the converting loop
// below, the correction was kept in memory, which tripled the time).
[[gnu::noinline]] Compensated add_float_run(Compensated sum, std::span<const RuntimeValue> items) {
    double s = sum.s;
    double c = sum.c;
    for (const RuntimeValue& item : items)
        neumaier_add(s, c, item.as_float());
    return {s, c};
}

// Neumaier's compensated sum of the total and the items, as a float.
RuntimeResult compensated_sum(const RuntimeValue& total, std::span<const RuntimeValue> items) {
    const auto first = py::value_to_float(total);
    if (!first) return std::unexpected(first.error());
    Compensated sum{*first, 0.0};
    const bool all_floats = std::all_of(
        items.begin(), items.end(), [](const RuntimeValue& item) { return item.is(Kind::Float); });
    if (all_floats) {
        sum = add_float_run(sum, items);
    } else {
        for (const RuntimeValue& item : items) {
            const auto x = py::value_to_float(item);
            if (!x) return std::unexpected(x.error());
            neumaier_add(sum.s, sum.c, *x);
        }
    }
    const double s = sum.s;
    const double c = sum.c;
    // A correction that is zero or not finite would spoil -0.0 or an infinite sum.
    if (std::isfinite(c) && c != 0.0) return py::float_value(s + c);
    return py::float_value(s);
}

// The sum of the items after the start, by the three phases.
RuntimeResult sum_items(std::span<const RuntimeValue> items, const RuntimeValue& start) {
    RuntimeValue total = start;
    std::size_t next = 0;
    while ((total.is(Kind::Int) || total.is(Kind::BigInt)) && next < items.size() &&
           is_integer_kind(items[next].kind())) {
        auto sum = py::value_add(total, items[next]);
        if (!sum) return sum;
        total = std::move(*sum);
        ++next;
    }
    if (next == items.size()) return total;

    const std::span<const RuntimeValue> rest = items.subspan(next);
    const bool real_run = is_real_kind(total.kind()) &&
                          std::all_of(rest.begin(), rest.end(), [](const RuntimeValue& item) {
                              return is_real_kind(item.kind());
                          });
    if (real_run) return compensated_sum(total, rest);

    for (const RuntimeValue& item : rest) {
        auto sum = py::value_add(total, item);
        if (!sum) return sum;
        total = std::move(*sum);
    }
    return total;
}

}  // namespace

RuntimeResult builtin_sum(const RuntimeValue& iterable) {
    return builtin_sum(iterable, py::int_value(0));
}

RuntimeResult builtin_sum(const RuntimeValue& iterable, const RuntimeValue& start) {
    // A list, set or tuple is read in place (under a reader borrow: the
    // additions only read); any other iterable through value_iter.
    if (iterable.is(Kind::List) || iterable.is(Kind::Set)) {
        py::ListBox& box = py::list_box(iterable);
        py::ReadBorrow read(box);
        return sum_items(box.items, start);
    }
    if (iterable.is(Kind::Tuple)) return sum_items(py::tuple_box(iterable).items, start);
    auto listed = py::value_iter(iterable);
    if (!listed) return std::unexpected(std::move(listed.error()));
    return sum_items(*listed, start);
}

}  // namespace ko::pybuiltins
