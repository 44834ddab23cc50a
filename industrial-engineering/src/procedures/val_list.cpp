/*
 * Carries the runtime's list, builtin, method and container operations over to values that may
 * hold an exception. The wrappers check operands in parameter order, return the first failure
 * before calling the runtime, and wrap what it answers. Container builders check their items the
 * same way, so a failed item never ends up inside a list, tuple or dict. A second road reads a
 * list of floats into plain doubles and keeps a failure in a member instead of a return value.
 */
#include "procedures/val_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "num/hypot.h"
#include "py/arithmetic.h"
#include "py/borrow.h"
#include "py/comparison.h"
#include "py/dict_value.h"
#include "py/item_assignment.h"
#include "py/iteration.h"
#include "py/list_value.h"
#include "py/str_value.h"
#include "py/power.h"
#include "py/tuple_value.h"
#include "pybuiltins/float_builtin.h"
#include "pybuiltins/function_call.h"
#include "pybuiltins/int_builtin.h"
#include "pybuiltins/membership.h"
#include "pybuiltins/min_max.h"
#include "pybuiltins/sorting.h"
#include "pybuiltins/subscript.h"
#include "pybuiltins/sum_builtin.h"
#include "pybuiltins/zip_builtin.h"
#include "pymath/math_module.h"
#include "pymath/normal_dist_value.h"
#include "pymethods/invoke_method.h"

namespace ie::procedures {

namespace py = ko::py;
namespace pb = ko::pybuiltins;

namespace {

// The runtime values of builder items, or the first failed item.
std::optional<Val> first_failure(std::span<const Val> items) {
    // Span order decides which exception is reported when several items failed. The items were all
    // computed beforehand, so this selects a failure but does not stop later items from being
    // evaluated.
    for (const Val& v : items)
        if (!v) return v;
    return std::nullopt;
}

// Call only after first_failure has found nothing: a failed item still has a default value member,
// which would be copied out silently as if it were a result.
std::vector<py::RuntimeValue> values_of(std::span<const Val> items) {
    std::vector<py::RuntimeValue> out;
    out.reserve(items.size());
    for (const Val& v : items)
        out.push_back(v.value());
    return out;
}

Val from_bool(const py::Result<bool>& r) {
    if (!r) return std::unexpected(r.error());
    return py::bool_value(*r);
}

// The one-argument form: the builtin gets a single argument and looks for the extreme among its
// elements, so an empty sequence is the builtin's to answer.
Val min_max_of(const Val& xs, bool want_max) {
    if (!xs) return xs;
    const std::array<py::RuntimeValue, 1> args{xs.value()};
    return pb::builtin_min_max(args, want_max);
}

// The two-argument form compares the operands themselves; two lists are compared as lists, not
// searched.
Val min_max_of(const Val& a, const Val& b, bool want_max) {
    if (!a) return a;
    if (!b) return b;
    const std::array<py::RuntimeValue, 2> args{a.value(), b.value()};
    return pb::builtin_min_max(args, want_max);
}

}  // namespace

Val item(const Val& xs, const Val& i) {
    if (!xs) return xs;
    if (!i) return i;
    return pb::get_item(xs.value(), i.value());
}

// The bounds are plain integers and cannot carry a failure, so only the sequence is checked.
Val slice(const Val& xs, std::int64_t start, std::int64_t stop) {
    if (!xs) return xs;
    return pb::get_slice(xs.value(), start, stop);
}

Val len(const Val& xs) {
    if (!xs) return xs;
    return pb::value_len(xs.value());
}

Val sum(const Val& xs) {
    if (!xs) return xs;
    return pb::builtin_sum(xs.value());
}

Val sum(const Val& xs, const Val& start) {
    if (!xs) return xs;
    if (!start) return start;
    return pb::builtin_sum(xs.value(), start.value());
}

Val min(const Val& xs) {
    return min_max_of(xs, false);
}
Val max(const Val& xs) {
    return min_max_of(xs, true);
}
Val min(const Val& a, const Val& b) {
    return min_max_of(a, b, false);
}
Val max(const Val& a, const Val& b) {
    return min_max_of(a, b, true);
}

Val zip(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return pb::builtin_zip(a.value(), b.value());
}

Val sorted(const Val& xs, bool reverse) {
    if (!xs) return xs;
    return pb::builtin_sorted(xs.value(), reverse);
}

// The key is a runtime function value, so it can itself be a failure and is checked before sorting
// starts.
Val sorted(const Val& xs, const Val& key, bool reverse) {
    if (!xs) return xs;
    if (!key) return key;
    return pb::sorted_by_key(xs.value(), key.value(), reverse);
}

Val to_int(const Val& x) {
    if (!x) return x;
    return pb::builtin_int(x.value());
}

Val to_float(const Val& x) {
    if (!x) return x;
    return pb::builtin_float(x.value());
}

Val call(const Val& f, const Val& x) {
    if (!f) return f;
    if (!x) return x;
    return pb::invoke_function(f.value(), x.value());
}

Val contains(const Val& xs, const Val& x) {
    if (!xs) return xs;
    if (!x) return x;
    // Membership can fail while comparing, so its answer passes through from_bool, which keeps the
    // exception.
    return from_bool(pb::value_contains(xs.value(), x.value()));
}

Val pow(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return py::value_pow(a.value(), b.value());
}

// The runtime's equality answers a plain bool, so beyond the operand checks there is no error to
// pass on, unlike the ordering operators.
Val eq(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return py::bool_value(py::value_eq(a.value(), b.value()));
}

Val ne(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return py::bool_value(!py::value_eq(a.value(), b.value()));
}

// Precondition: v.ok(). Nothing is checked here, so a failed value must be ruled out by the caller
// first.
bool is_true(const Val& v) {
    return py::value_truth(v.value());
}

// False for a failed value and for an int; the kind is tested before the double is read. Both
// infinities count.
bool is_infinite(const Val& x) {
    return x && x.value().is(py::Kind::Float) && std::isinf(x.value().as_float());
}

bool is_float(const Val& x) {
    return x && x.value().is(py::Kind::Float);
}

// The receiver's failure comes before those of the arguments, and the method is not invoked if one
// of them failed.
Val method(const Val& receiver, std::string_view name, std::initializer_list<Val> args) {
    if (!receiver) return receiver;
    if (std::optional<Val> failed = first_failure(args)) return *failed;
    const std::vector<py::RuntimeValue> values = values_of(args);
    return ko::pymethods::invoke_method(receiver.value(), name, values);
}

// Changes the list in place and returns the method's own result, not the list. If x failed, the
// list is left as it was and the failure is visible only in that result, so it must not be
// dropped.
Val append(const Val& list, const Val& x) {
    return method(list, "append", {x});
}

Val hypot(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return ko::pymath::math_hypot(a.value(), b.value());
}

Val comb(const Val& n, const Val& k) {
    if (!n) return n;
    if (!k) return k;
    return ko::pymath::math_comb(n.value(), k.value());
}

Val normal_dist(std::string_view name, const Val& x) {
    if (!x) return x;
    return ko::pymath::invoke_normal_dist(name, x.value());
}

Val empty_list() {
    return py::new_list_value({});
}

Val list_of(std::initializer_list<Val> items) {
    if (std::optional<Val> failed = first_failure(items)) return *failed;
    return py::new_list_value(values_of(items));
}

Val list_of(std::vector<Val> items) {
    if (std::optional<Val> failed = first_failure(items)) return *failed;
    return py::new_list_value(values_of(items));
}

Val tuple_of(std::initializer_list<Val> items) {
    if (std::optional<Val> failed = first_failure(items)) return *failed;
    return py::new_tuple_value(values_of(items));
}

// Entries are taken in the order written, and the first failed value ends the build before a dict
// exists.
Val dict_of(std::initializer_list<std::pair<std::string_view, Val>> entries) {
    std::vector<py::DictEntry> out;
    out.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        if (!value) return value;
        out.push_back({py::new_str_value(key), value.value()});
    }
    return py::new_dict_value(std::move(out));
}

// Leaves either the elements or the exception, never both. The elements are gathered into a
// separate vector up front, so a loop over them is not disturbed when its body appends to the
// original list.
Items::Items(const Val& iterable) {
    if (!iterable) {
        error_ = iterable.error();
        return;
    }
    py::Result<std::vector<py::RuntimeValue>> values = py::value_iter(iterable.value());
    if (!values) {
        error_ = std::move(values.error());
        return;
    }
    items_.reserve(values->size());
    for (py::RuntimeValue& v : *values)
        items_.emplace_back(std::move(v));
}

// True for an empty span, where the lambda and its front() never run. A NaN makes it false, even
// as the sole value, since NaN differs from itself.
bool all_identical(std::span<const double> values) {
    return std::ranges::all_of(values, [&](double v) { return v == values.front(); });
}

// Accepts a list holding nothing but floats: [1.0, 2] gives nullopt because 2 is an int, and
// reading it as 2.0 would lose that kind. An empty list gives an empty result, not nullopt.
// Failure also reads as nullopt, so the caller still has to look at xs for the exception.
std::optional<FloatList> FloatList::read(const Val& xs) {
    if (!xs || !xs.value().is(py::Kind::List)) return std::nullopt;
    FloatList out;
    py::ListBox& box = py::list_box(xs.value());
    // Declared ahead of the loop so that it lives until the return and spans the reading of the
    // items.
    py::ReadBorrow borrow(box);
    out.values_.reserve(box.items.size());
    for (const py::RuntimeValue& v : box.items) {
        if (!v.is(py::Kind::Float)) return std::nullopt;
        out.values_.push_back(v.as_float());
    }
    return out;
}

// Goes straight to the kernel on doubles and charges no step here.
double FloatSteps::hypot(double a, double b) const {
    return ko::num::hypot_kernel(a, b);
}

// These steps yield doubles and cannot return an exception, so it is stored in error_ for the
// caller to find.
void FloatSteps::refuse() {
    error_ = py::work_limit_error().error();
}

// The NaN only fills the place of a quotient; the outcome is the stored exception, so the caller
// must consult that before using the number.
double FloatSteps::zero_divisor(double a) {
    // The runtime's own refusal, its step already charged above.
    py::RuntimeResult r = py::detail::div_charged(py::float_value(a), py::float_value(0.0));
    error_ = std::move(r.error());
    return NAN_VALUE;
}

Val floordiv(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return py::value_floordiv(a.value(), b.value());
}

// All three operands are checked before the assignment, so a failed one leaves the container
// unchanged. Success gives None, and a refusal by the runtime comes back as the exception.
Val set_item(const Val& xs, const Val& i, const Val& x) {
    if (!xs) return xs;
    if (!i) return i;
    if (!x) return x;
    const py::RuntimeStatus done = py::set_item(xs.value(), i.value(), x.value());
    if (!done) return std::unexpected(done.error());
    return py::none_value();
}

}  // namespace ie::procedures
