#include "procedures/self_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "py/arithmetic.h"
#include "py/borrow.h"
#include "py/comparison.h"
#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/step_budget.h"
#include "py/tuple_value.h"
#include "pymath/math_module.h"
#include "pymethods/invoke_method.h"

namespace ie::procedures {

namespace py = ko::py;
using py::Kind;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

RuntimeValue infinity() {
    return py::float_value(INF);
}

// The items of a list or tuple (copies); nothing for any other kind.
std::optional<std::vector<RuntimeValue>> sequence_items(const RuntimeValue& v) {
    if (v.is(Kind::List)) return py::list_items(v);
    if (v.is(Kind::Tuple)) return py::tuple_box(v).items;
    return std::nullopt;
}

// max(a, b) of two values, as the runtime's max() of two arguments decides it
// (one step): b replaces a only when a < b, so a NaN b never replaces a.
RuntimeResult running_max(const RuntimeValue& a, const RuntimeValue& b) {
    const py::Result<bool> less = py::value_lt(a, b);
    if (!less) return std::unexpected(less.error());
    return *less ? b : a;
}

// Folds value_difference(x, y) into `worst`; the first failure is returned.
py::RuntimeStatus fold_difference(RuntimeValue& worst, const RuntimeValue& x,
                                  const RuntimeValue& y) {
    RuntimeResult d = value_difference(x, y);
    if (!d) return std::unexpected(std::move(d.error()));
    RuntimeResult m = running_max(worst, *d);
    if (!m) return std::unexpected(std::move(m.error()));
    worst = std::move(*m);
    return {};
}

// Pairs a sequence of the first run with one of the second, element by element,
// one more level down when an element of the second is a sequence itself.
// False (infinity) on a shape mismatch.
py::Result<bool> fold_sequences(RuntimeValue& worst, const RuntimeValue& a,
                                const std::vector<RuntimeValue>& v) {
    const std::optional<std::vector<RuntimeValue>> items = sequence_items(a);
    if (!items || items->size() != v.size()) return false;
    for (std::size_t j = 0; j < v.size(); ++j) {
        const RuntimeValue& x = (*items)[j];
        const RuntimeValue& y = v[j];
        if (std::optional<std::vector<RuntimeValue>> inner = sequence_items(y)) {
            const std::optional<std::vector<RuntimeValue>> outer = sequence_items(x);
            if (!outer || outer->size() != inner->size()) return false;
            for (std::size_t k = 0; k < inner->size(); ++k) {
                py::RuntimeStatus s = fold_difference(worst, (*outer)[k], (*inner)[k]);
                if (!s) return std::unexpected(std::move(s.error()));
            }
        } else {
            py::RuntimeStatus s = fold_difference(worst, x, y);
            if (!s) return std::unexpected(std::move(s.error()));
        }
    }
    return true;
}

// The value of the entry of the dict `first` whose key equals `key`. A dict's
// keys are unique, so the entry at the position `key` has in the second result
// (where two runs of one body put it) is tried before the others.
std::optional<RuntimeValue> first_value_of(const RuntimeValue& first, const RuntimeValue& key,
                                           std::size_t position) {
    py::DictBox& box = py::dict_box(first);
    py::ReadBorrow borrow(box);
    if (position < box.entries.size() && py::value_eq(box.entries[position].key, key))
        return box.entries[position].value;
    for (const py::DictEntry& entry : box.entries)
        if (py::value_eq(entry.key, key)) return entry.value;
    return std::nullopt;
}

// The entry of the first result at `position` when it holds the very str box
// that names `entry` (both runs of a body share their names' strs); nullptr
// otherwise, and the general lookup decides.
const py::DictEntry* twin_entry(const py::DictBox& first, const py::DictEntry& entry,
                                std::size_t position) {
    if (position >= first.entries.size() || !entry.key.is(Kind::Str)) return nullptr;
    const py::DictEntry& twin = first.entries[position];
    return twin.key.is(Kind::Str) && twin.key.box() == entry.key.box() ? &twin : nullptr;
}

// value_difference of two floats on the doubles themselves: the same
// operations, each charging its step in the same order as the general road.
struct FloatDifference {
    enum class Failure : std::uint8_t { None, WorkLimit, ZeroDivision };
    double value = 0.0;
    Failure failure = Failure::None;
};

[[gnu::always_inline]] inline FloatDifference float_difference_of(double a, double b) {
    using Failure = FloatDifference::Failure;
    if (!std::isfinite(a)) return {INF};
    if (!py::charge_step()) return {0.0, Failure::WorkLimit};  // a - b
    const double d = std::fabs(a - b);
    if (!py::charge_step()) return {0.0, Failure::WorkLimit};  // d <= AGREEMENT
    if (d <= AGREEMENT) return {0.0};
    if (!py::charge_step()) return {0.0, Failure::WorkLimit};  // max(|a|, |b|)
    const double m = std::fabs(a) < std::fabs(b) ? std::fabs(b) : std::fabs(a);
    if (!py::charge_step()) return {0.0, Failure::WorkLimit};  // d / m
    if (m == 0.0) return {0.0, Failure::ZeroDivision};
    return {d / m};
}

// The runtime's exception of a failed difference.
std::unexpected<py::RuntimeException> difference_failure(FloatDifference::Failure failure) {
    if (failure == FloatDifference::Failure::WorkLimit) return py::work_limit_error();
    return py::raise(py::ExceptionKind::ZeroDivision);
}

RuntimeResult float_difference(double a, double b) {
    const FloatDifference d = float_difference_of(a, b);
    if (d.failure != FloatDifference::Failure::None) return difference_failure(d.failure);
    return py::float_value(d.value);
}

// One pair of agree_but_out_of_range: the verdict, and whether the pair is out
// of the float range.
struct RangePair {
    bool agree = false;
    bool out_of_range = false;
};

RangePair compare_in_range(const RuntimeValue& a, const RuntimeValue& b, double limit) {
    if (a.is(Kind::Float) && b.is(Kind::Float)) {
        const double x = a.as_float();
        const double y = b.as_float();
        if (!std::isfinite(x) || !std::isfinite(y))
            return {(std::isnan(x) && std::isnan(y)) || x == y, true};
        const double d = std::fabs(x - y);
        if (d <= AGREEMENT) return {true};
        return {d / std::max(std::fabs(x), std::fabs(y)) <= limit};
    }
    const auto plain = [](const RuntimeValue& v) {
        return v.is(Kind::Int) || v.is(Kind::BigInt) || v.is(Kind::Float) || v.is(Kind::Str);
    };
    return {plain(a) && plain(b) && py::value_eq(a, b)};
}

}  // namespace

RuntimeResult value_difference(const RuntimeValue& a, const RuntimeValue& b) {
    if (a.is(Kind::Float) && b.is(Kind::Float)) return float_difference(a.as_float(), b.as_float());
    if (a.is(Kind::Str) || b.is(Kind::Str)) return py::float_value(py::value_eq(a, b) ? 0.0 : INF);
    if (a.is(Kind::Bool)) return infinity();
    if (a.is(Kind::Float)) {
        if (!std::isfinite(a.as_float())) return infinity();
    } else if (a.is(Kind::BigInt)) {
        // Overflow for one past the double range.
        RuntimeResult finite = ko::pymath::invoke_math("isfinite", a);
        if (!finite) return finite;
        if (!finite->as_bool()) return infinity();
    } else if (!a.is(Kind::Int)) {
        return infinity();
    }

    RuntimeResult diff = py::value_sub(a, b);
    if (!diff) return diff;
    RuntimeResult d = py::value_abs(*diff);
    if (!d) return d;
    py::Result<bool> agree = py::value_le(*d, py::float_value(AGREEMENT));
    if (!agree) return std::unexpected(std::move(agree.error()));
    if (*agree) return py::float_value(0.0);
    RuntimeResult abs_a = py::value_abs(a);
    if (!abs_a) return abs_a;
    RuntimeResult abs_b = py::value_abs(b);
    if (!abs_b) return abs_b;
    RuntimeResult m = running_max(*abs_a, *abs_b);
    if (!m) return m;
    return py::value_div(*d, *m);
}

RuntimeResult result_residual(const RuntimeValue& first, const RuntimeValue& second) {
    if (!first.is(Kind::Dict))
        throw std::logic_error("result_residual needs the first result dict");
    if (!second.is(Kind::Dict)) {
        RuntimeResult items = ko::pymethods::invoke_method(second, "items", {});
        if (!items) return items;
        return py::raise(py::ExceptionKind::Value, "unpack");
    }
    // Read in place: nothing below writes to a dict.
    py::DictBox& box = py::dict_box(second);
    py::ReadBorrow borrow(box);
    const py::DictBox& first_box = py::dict_box(first);
    RuntimeValue worst = py::float_value(0.0);
    for (std::size_t i = 0; i < box.entries.size(); ++i) {
        const py::DictEntry& entry = box.entries[i];
        // The pair results are made of: two floats under one shared name at one
        // position. The same operations on the doubles, charging the same
        // steps: the difference's, then max()'s "<" (a NaN never replaces).
        if (const py::DictEntry* twin = twin_entry(first_box, entry, i);
            twin && twin->value.is(Kind::Float) && entry.value.is(Kind::Float) &&
            worst.is(Kind::Float)) {
            const FloatDifference d =
                float_difference_of(twin->value.as_float(), entry.value.as_float());
            if (d.failure != FloatDifference::Failure::None) return difference_failure(d.failure);
            if (!py::charge_step()) return py::work_limit_error();
            if (worst.as_float() < d.value) worst = py::float_value(d.value);
            continue;
        }
        // `key in first`, then first[key]: both find the entry whose key equals
        // this one, so one lookup answers both.
        std::optional<RuntimeValue> a = first_value_of(first, entry.key, i);
        if (!a) return infinity();
        if (std::optional<std::vector<RuntimeValue>> v = sequence_items(entry.value)) {
            py::Result<bool> same_shape = fold_sequences(worst, *a, *v);
            if (!same_shape) return std::unexpected(std::move(same_shape.error()));
            if (!*same_shape) return infinity();
        } else {
            py::RuntimeStatus s = fold_difference(worst, *a, entry.value);
            if (!s) return std::unexpected(std::move(s.error()));
        }
    }
    return worst;
}

bool agree_but_out_of_range(const RuntimeValue& first, const RuntimeValue& second, double limit) {
    if (!first.is(Kind::Dict) || !second.is(Kind::Dict)) return false;
    bool out_of_range = false;
    const auto fold = [&](const RuntimeValue& a, const RuntimeValue& b) {
        const RangePair pair = compare_in_range(a, b, limit);
        out_of_range = out_of_range || pair.out_of_range;
        return pair.agree;
    };
    py::DictBox& box = py::dict_box(second);
    py::ReadBorrow borrow(box);
    for (std::size_t i = 0; i < box.entries.size(); ++i) {
        const RuntimeValue& b = box.entries[i].value;
        const std::optional<RuntimeValue> a = first_value_of(first, box.entries[i].key, i);
        if (!a) return false;
        const std::optional<std::vector<RuntimeValue>> inner = sequence_items(b);
        if (!inner) {
            if (!fold(*a, b)) return false;
            continue;
        }
        const std::optional<std::vector<RuntimeValue>> outer = sequence_items(*a);
        if (!outer || outer->size() != inner->size()) return false;
        for (std::size_t j = 0; j < inner->size(); ++j) {
            const std::optional<std::vector<RuntimeValue>> y = sequence_items((*inner)[j]);
            if (!y) {
                if (!fold((*outer)[j], (*inner)[j])) return false;
                continue;
            }
            const std::optional<std::vector<RuntimeValue>> x = sequence_items((*outer)[j]);
            if (!x || x->size() != y->size()) return false;
            for (std::size_t k = 0; k < y->size(); ++k)
                if (!fold((*x)[k], (*y)[k])) return false;
        }
    }
    return out_of_range;
}

}  // namespace ie::procedures
