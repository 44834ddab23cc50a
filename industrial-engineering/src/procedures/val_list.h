// The list layer of the procedure bodies: subscripts, builtins, powers,
// equality, method calls and the two-argument maths functions on `Val`, and the
// builders of the lists, tuples and dicts a body outputs. Like val.h, each
// function returns a failed operand at once without charging anything, and
// otherwise charges exactly what the runtime's own call charges (most charge
// nothing; min and max one step per comparison; sum one step per exact
// integer addition). A list formula reads as it is written:
//
//   Items pairs = items(zip(actual, forecast));
//   Val squares = empty_list();
//   for (const Val& p : pairs) { const Val e = item(p, 0) - item(p, 1); append(squares, e * e); }
//   const Val mse = sum(squares) / len(squares);
//
// The fast road (FloatList, FloatSteps) is for the few quadratic loops over
// validated float lists: the same doubles, the same steps and the same first
// failure as the general road, without a runtime value per operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "num/hypot.h"
#include "procedures/val.h"
#include "py/exception.h"
#include "py/step_budget.h"
#include "py/value.h"

namespace ie::procedures {

// ---- subscripts, len and the builtins (pybuiltins) --------------------------

// xs[i] (no step).
[[nodiscard]] Val item(const Val& xs, const Val& i);
// xs[start:stop] (no step); bounds count from the end when negative.
[[nodiscard]] Val slice(const Val& xs, std::int64_t start, std::int64_t stop);
// len(xs), an int.
[[nodiscard]] Val len(const Val& xs);
// sum(xs) and sum(xs, start): a run of floats is added compensated (no step).
[[nodiscard]] Val sum(const Val& xs);
[[nodiscard]] Val sum(const Val& xs, const Val& start);
// min(xs), max(xs) over an iterable's items; min(a, b), max(a, b) of two values.
// One step per comparison; ties keep the earlier candidate.
[[nodiscard]] Val min(const Val& xs);
[[nodiscard]] Val max(const Val& xs);
[[nodiscard]] Val min(const Val& a, const Val& b);
[[nodiscard]] Val max(const Val& a, const Val& b);
// zip(a, b): a new list of pairs (tuples).
[[nodiscard]] Val zip(const Val& a, const Val& b);
// sorted(xs, reverse=...) and sorted(xs, key=key, reverse=...), stable, no step.
[[nodiscard]] Val sorted(const Val& xs, bool reverse = false);
[[nodiscard]] Val sorted(const Val& xs, const Val& key, bool reverse = false);
// int(x) and float(x).
[[nodiscard]] Val to_int(const Val& x);
[[nodiscard]] Val to_float(const Val& x);
// f(x) for a function value.
[[nodiscard]] Val call(const Val& f, const Val& x);
// x in xs, a bool value.
[[nodiscard]] Val contains(const Val& xs, const Val& x);

// ---- powers and equality (py) ------------------------------------------------

// a ** b (no step).
[[nodiscard]] Val pow(const Val& a, const Val& b);
// a == b and a != b, bool values (no step, never failing on values).
[[nodiscard]] Val eq(const Val& a, const Val& b);
[[nodiscard]] Val ne(const Val& a, const Val& b);

// The truth value of a value that is there (precondition: v.ok()).
[[nodiscard]] bool is_true(const Val& v);

// A float infinity (no step); false for a failure and for every other value.
[[nodiscard]] bool is_infinite(const Val& x);
// A float (no step); false for a failure and for every other value.
[[nodiscard]] bool is_float(const Val& x);

// ---- methods by name (pymethods) ---------------------------------------------

// receiver.name(*args).
[[nodiscard]] Val method(const Val& receiver, std::string_view name,
                         std::initializer_list<Val> args = {});
// list.append(x): None; the list grows in place.
[[nodiscard]] Val append(const Val& list, const Val& x);

// ---- the maths module's two-argument functions and NormalDist (pymath) -------

// math.hypot(a, b) (no step).
[[nodiscard]] Val hypot(const Val& a, const Val& b);
// math.comb(n, k), exact (no step).
[[nodiscard]] Val comb(const Val& n, const Val& k);
// NormalDist().name(x) for "cdf", "pdf", "inv_cdf" and "zscore" (no step).
[[nodiscard]] Val normal_dist(std::string_view name, const Val& x);

// ---- builders ----------------------------------------------------------------

// [] and [a, b, ...]; the first failed item is returned instead.
[[nodiscard]] Val empty_list();
[[nodiscard]] Val list_of(std::initializer_list<Val> items);
[[nodiscard]] Val list_of(std::vector<Val> items);
// (a, b, ...).
[[nodiscard]] Val tuple_of(std::initializer_list<Val> items);
// {"key": value, ...} with str keys, in the order given.
[[nodiscard]] Val dict_of(std::initializer_list<std::pair<std::string_view, Val>> entries);

// ---- loops -------------------------------------------------------------------

// The items of a value, in order, for a range loop: a snapshot taken when the
// loop starts (a body never changes the list it loops over). A failed value, or
// one that is not iterable, gives no items and keeps its exception.
//
//   Items xs = items(data);
//   if (!xs) return xs.failure();
//   for (const Val& x : xs) ...
class Items {
  public:
    explicit Items(const Val& iterable);

    [[nodiscard]] bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // The exception (precondition: !ok()).
    [[nodiscard]] ko::py::RuntimeResult failure() const { return std::unexpected(*error_); }

    [[nodiscard]] std::size_t size() const { return items_.size(); }
    [[nodiscard]] const Val& operator[](std::size_t i) const { return items_[i]; }
    [[nodiscard]] auto begin() const { return items_.begin(); }
    [[nodiscard]] auto end() const { return items_.end(); }

  private:
    std::vector<Val> items_;
    std::optional<ko::py::RuntimeException> error_;
};
[[nodiscard]] inline Items items(const Val& iterable) {
    return Items(iterable);
}

// ---- checks the bodies add --------------------------------------------------

// Whether every value equals the first (C++ ==, so -0.0 equals 0.0, with no
// tolerance); true for no values. Charges no step: the bodies use it for the
// "must vary" refusals, which their arithmetic alone would miss.
[[nodiscard]] bool all_identical(std::span<const double> values);

// ---- the fast road for quadratic loops over float lists ----------------------

// A list whose every item is a float, read once.
class FloatList {
  public:
    // The floats of `xs`, or nothing when it failed, is not a list or holds
    // anything but floats.
    [[nodiscard]] static std::optional<FloatList> read(const Val& xs);

    [[nodiscard]] std::span<const double> values() const { return values_; }
    [[nodiscard]] std::size_t size() const { return values_.size(); }
    [[nodiscard]] double operator[](std::size_t i) const { return values_[i]; }

  private:
    std::vector<double> values_;
};

// The runtime's float operators on doubles: "+", "-", "*", "/", "<" and "<="
// charge one step each, hypot none, as the runtime's operators on two floats
// do. The first failure (the work limit, a zero divisor) is kept; every later
// operation then charges nothing and gives NaN (false for a comparison), so a
// loop may run on and ask failed() where the general road would have stopped.
class FloatSteps {
  public:
    [[nodiscard]] double add(double a, double b) { return charge() ? a + b : NAN_VALUE; }
    [[nodiscard]] double sub(double a, double b) { return charge() ? a - b : NAN_VALUE; }
    [[nodiscard]] double mul(double a, double b) { return charge() ? a * b : NAN_VALUE; }
    [[nodiscard]] double div(double a, double b) {
        if (!charge()) return NAN_VALUE;
        if (b == 0.0) return zero_divisor(a);
        return a / b;
    }
    [[nodiscard]] bool lt(double a, double b) { return charge() && a < b; }
    [[nodiscard]] bool le(double a, double b) { return charge() && a <= b; }
    [[nodiscard]] double hypot(double a, double b) const;

    // Charges n steps at once for operations already done on plain doubles
    // (PlainFloats): false, charging nothing, after a failure or when the
    // budget has no room for all n; the caller then repeats them here one by
    // one, which gives the same doubles and stops at the same operation.
    [[nodiscard]] bool charge_done(std::uint64_t n) {
        return !error_ && ko::py::charge_steps_if_room(n);
    }

    [[nodiscard]] bool failed() const { return error_.has_value(); }
    // The first failure (precondition: failed()).
    [[nodiscard]] ko::py::RuntimeResult failure() const { return std::unexpected(*error_); }

  private:
    static constexpr double NAN_VALUE = __builtin_nan("");
    // One step, unless a failure came first; false when refused or failed.
    bool charge() {
        if (error_) return false;
        if (ko::py::charge_step()) return true;
        refuse();
        return false;
    }
    void refuse();
    double zero_divisor(double a);

    std::optional<ko::py::RuntimeException> error_;
};

// FloatSteps' operators on plain doubles, charging nothing and counting what
// they did, for FloatSteps::charge_done. A zero divisor never reaches them: a
// caller uses them only where every divisor is known to be positive.
struct PlainFloats {
    std::uint64_t operations = 0;

    [[nodiscard]] double add(double a, double b) { return ++operations, a + b; }
    [[nodiscard]] double sub(double a, double b) { return ++operations, a - b; }
    [[nodiscard]] double mul(double a, double b) { return ++operations, a * b; }
    [[nodiscard]] double div(double a, double b) { return ++operations, a / b; }
    [[nodiscard]] bool lt(double a, double b) { return ++operations, a < b; }
    [[nodiscard]] bool le(double a, double b) { return ++operations, a <= b; }
    [[nodiscard]] static double hypot(double a, double b) { return ko::num::hypot_kernel(a, b); }
};

// Does `work(ops, state)` on plain doubles and charges the operations it did
// at once; where the budget has no room for them all, does it again from the
// state before with `steps` itself, one charged operation at a time, which
// gives the same doubles and stops at the same operation.
template <class State, class Work>
void charged_at_once(FloatSteps& steps, State& state, Work&& work) {
    PlainFloats plain;
    State next = state;
    work(plain, next);
    if (steps.charge_done(plain.operations))
        state = std::move(next);
    else
        work(steps, state);
}

// ---- added by the bodies that need them --------------------------------------

// a // b, the floor quotient (no step); ZeroDivision for a zero divisor.
[[nodiscard]] Val floordiv(const Val& a, const Val& b);

// xs[i] = x in place (no step): None; the failures of the runtime's item
// assignment (Index outside the list, Type for a kind that takes none).
[[nodiscard]] Val set_item(const Val& xs, const Val& i, const Val& x);

}  // namespace ie::procedures
