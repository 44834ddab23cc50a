#include "pybuiltins/sorting.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "py/comparison.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "pybuiltins/function_call.h"
#include "pybuiltins/stable_merge_sort.h"

namespace ko::pybuiltins {

using py::Ordering;
using py::RuntimeException;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

// value_less as the sorts use it: `wanted` is the ordering that puts a first. A
// failure counts as false and is kept in `held`, replacing an earlier one.
class HeldComparison {
  public:
    explicit HeldComparison(Ordering wanted) : wanted_(wanted) {}

    bool precedes(const RuntimeValue& a, const RuntimeValue& b) {
        // Two floats without a NaN are ordered as doubles, exactly as value_less
        // orders them; every other pair (NaNs included) goes through value_less.
        if (a.is(py::Kind::Float) && b.is(py::Kind::Float)) {
            const double x = a.as_float();
            const double y = b.as_float();
            if (!std::isnan(x) && !std::isnan(y)) return wanted_ == Ordering::Less ? x < y : y < x;
        }
        const auto order = py::value_less(a, b);
        if (!order) {
            held_ = order.error();
            return false;
        }
        return *order == wanted_;
    }

    [[nodiscard]] std::optional<RuntimeException>& held() { return held_; }

  private:
    Ordering wanted_;
    std::optional<RuntimeException> held_;
};

struct KeyedItem {
    RuntimeValue key;
    RuntimeValue item;
};

// The ascending order of a list of floats none of which is NaN, the common
// case: sorted as plain doubles (for which "<" is a strict weak order, so the
// library's stable sort is safe), with the same result as the general sort.
// False, and `items` untouched, for any other list.
bool sort_plain_floats(std::vector<RuntimeValue>& items) {
    std::vector<double> keys;
    keys.reserve(items.size());
    for (const RuntimeValue& item : items) {
        if (!item.is(py::Kind::Float) || std::isnan(item.as_float())) return false;
        keys.push_back(item.as_float());
    }
    // -0.0 and 0.0 are equal here as in value_less, so stability keeps their
    // input order; the values are rebuilt from the sorted doubles' own bits.
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (std::size_t i = 0; i < order.size(); ++i)
        items[i] = py::float_value(keys[order[i]]);
    return true;
}

}  // namespace

RuntimeResult sorted_by_key(const RuntimeValue& iterable, const RuntimeValue& key, bool reverse) {
    auto listed = py::value_iter(iterable);
    if (!listed) return std::unexpected(std::move(listed.error()));
    std::vector<KeyedItem> pairs;
    pairs.reserve(listed->size());
    for (RuntimeValue& item : *listed) {
        auto k = invoke_function(key, item);
        if (!k) return std::unexpected(std::move(k.error()));
        pairs.push_back(KeyedItem{std::move(*k), std::move(item)});
    }

    HeldComparison compare(reverse ? Ordering::Greater : Ordering::Less);
    detail::stable_merge_sort(pairs, [&compare](const KeyedItem& a, const KeyedItem& b) {
        return compare.precedes(a.key, b.key);
    });
    if (compare.held()) return std::unexpected(std::move(*compare.held()));

    std::vector<RuntimeValue> items;
    items.reserve(pairs.size());
    for (KeyedItem& pair : pairs)
        items.push_back(std::move(pair.item));
    return py::new_list_value(std::move(items));
}

RuntimeResult builtin_sorted(const RuntimeValue& iterable, bool reverse) {
    auto listed = py::value_iter(iterable);
    if (!listed) return std::unexpected(std::move(listed.error()));
    std::vector<RuntimeValue> items = std::move(*listed);

    if (!sort_plain_floats(items)) {
        HeldComparison compare(Ordering::Less);
        detail::stable_merge_sort(items, [&compare](const RuntimeValue& a, const RuntimeValue& b) {
            return compare.precedes(a, b);
        });
        if (compare.held()) return std::unexpected(std::move(*compare.held()));
    }
    // Reversing the ascending list, not inverting the comparison: equal items
    // come out in the opposite of their input order.
    if (reverse) std::reverse(items.begin(), items.end());
    return py::new_list_value(std::move(items));
}

}  // namespace ko::pybuiltins
