#include "procedures/inventory/abc_classification.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/typed_decimal.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "py/list_value.h"
#include "py/str_value.h"

namespace ie::procedures {

namespace {

Val text(const char* letter) {
    return ko::py::new_str_value(letter);
}

// A power of two that brings the sum of at most 1000 values, each at most the
// largest double, back below the largest double.
constexpr double SUM_SCALE = 0x1p-11;

// The values times SUM_SCALE: exact for all but values below 1e-304, whose
// share of a total past 1e308 no output can show.
Val scaled(const Val& values) {
    const Items listed = items(values);
    if (!listed) return listed.failure();
    std::vector<Val> out;
    for (const Val& v : listed)
        out.push_back(v * SUM_SCALE);
    return list_of(std::move(out));
}

// sum(values[i] for the items of class `letter`, in input order): 0 for none.
Val class_value(const Items& values, const Items& classes, const Val& letter) {
    std::vector<Val> chosen;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (is_true(eq(classes[i], letter))) chosen.push_back(values[i]);
    return sum(list_of(std::move(chosen)));
}

}  // namespace

ko::py::RuntimeResult ie_abc_classification(ko::py::RuntimeValue annual_values,
                                            ko::py::RuntimeValue a_share,
                                            ko::py::RuntimeValue b_share) {
    InputChecks check;
    const Val listed = check.list("annual_values", annual_values, 2, 1000, false, true);
    const Val a = check.fraction("a_share", a_share, 0.0, 1.0);
    const Val b = check.fraction("b_share", b_share, 0.0, 1.0);
    if (check.failed()) return check.failure();
    if (!check.require(a < b, "a_share must be below b_share")) return check.failure();
    const Val listed_total = sum(listed);
    if (!check.require(0 < listed_total, "the annual values must not all be 0"))
        return check.failure();
    // Every share is a ratio of two sums of the values: scaled by a power of
    // two, a total past the largest double comes back and the shares, the
    // ranking and the classes stay as they are.
    const bool past_range = listed_total && std::isinf(listed_total.value().as_float());
    const Val values = past_range ? scaled(listed) : listed;
    const Val total = past_range ? sum(values) : listed_total;

    // Largest value first, equal values in input order.
    const Val n = len(values);
    const Val positions = ko::py::new_list_value(range_list(1, 0, n.value().as_int()));
    const Val order = sorted(positions, key_value_desc(values));
    const Val classes = list_of({text("C")}) * n;
    const Items ranked = items(order);
    if (!ranked) return ranked.failure();
    // The shares are judged on the values and shares as typed: cum / total < a
    // as cum < a total, exactly, so an item whose typed values before it make
    // up exactly a_share of the typed total is not in A, as in the
    // whole-number twin of the values.
    const std::optional<FloatList> typed_values = FloatList::read(listed);
    if (!typed_values || !is_float(a) || !is_float(b))
        return ko::py::raise(ko::py::ExceptionKind::Type, "ABC classification takes floats");
    const TypedUnits typed = TypedUnits::of(typed_values->values());
    mpz_class typed_total = 0;
    for (const mpz_class& u : typed.units)
        typed_total += u;
    const TypedDecimal typed_a_total =
        TypedDecimal::of(a.value().as_float()) * TypedDecimal::in_units(typed_total, 0);
    const TypedDecimal typed_b_total =
        TypedDecimal::of(b.value().as_float()) * TypedDecimal::in_units(typed_total, 0);
    mpz_class typed_cum = 0;
    Val cum = 0.0;
    for (const Val& i : ranked) {
        // The share held before the item, strictly below the threshold: the
        // item that carries the total across a_share still belongs to A. The
        // runtime's share and its tests are still taken, so that the budget
        // is charged as the formula's steps; the typed values decide.
        const Val share = cum / total;
        const Val in_a = share < a;
        if (!in_a) return in_a.result();
        if (!is_true(in_a))
            if (const Val in_b = share < b; !in_b) return in_b.result();
        const TypedDecimal typed_cum_value = TypedDecimal::in_units(typed_cum, 0);
        const char* letter = typed_cum_value < typed_a_total   ? "A"
                             : typed_cum_value < typed_b_total ? "B"
                                                               : "C";
        const Val assigned = set_item(classes, i, text(letter));
        if (!assigned) return assigned.result();
        cum = cum + item(values, i);
        typed_cum += typed.units[static_cast<std::size_t>(i.value().as_int())];
    }

    const Val count_a = method(classes, "count", {text("A")});
    const Val count_b = method(classes, "count", {text("B")});
    const Items value_items = items(values);
    const Items class_items = items(classes);
    if (!value_items) return value_items.failure();
    if (!class_items) return class_items.failure();
    return finish({
        {"classes", classes},
        {"count_a", count_a},
        {"count_b", count_b},
        {"count_c", (n - count_a) - count_b},
        {"share_a", class_value(value_items, class_items, text("A")) / total},
        {"share_b", class_value(value_items, class_items, text("B")) / total},
    });
}

}  // namespace ie::procedures
