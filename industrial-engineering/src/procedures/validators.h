// The input checks every procedure body makes before it computes: `require` and
// the seven validators, each testing one input and returning it in the form the
// body computes with (a float, an int, a new list of floats, a new list of
// lists of floats). A refusal is a Value exception whose message is the user's:
// lower case, no final full stop, almost always beginning with the input's name.
//
// Numbers here are the kinds int, big int and float; a bool is not a number,
// and neither are complex, Fraction and mpf values. Comparisons are the
// runtime's "<" and "<=" and charge one step each; everything else is free.
// Bounds in messages: counts with str() ("2", "1000"), fraction bounds with
// the format "g" ("0.5", "1", "10").
//
// InputChecks runs a body's checks in their stated order and skips every
// check after the first refusal, so a later input is never examined.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "procedures/val.h"
#include "py/exception.h"
#include "py/step_budget.h"
#include "py/value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// None when the truth value of `cond` is true, else Value `message`.
[[nodiscard]] RuntimeResult require(const RuntimeValue& cond, std::string_view message);

// x as a float; "{name} must be a finite number" unless x is a finite number.
[[nodiscard]] RuntimeResult check_finite(std::string_view name, const RuntimeValue& x);

// check_finite, then 0 < x, else "{name} must be positive".
[[nodiscard]] RuntimeResult check_positive(std::string_view name, const RuntimeValue& x);

// check_finite, then 0 <= x, else "{name} must not be negative".
[[nodiscard]] RuntimeResult check_nonnegative(std::string_view name, const RuntimeValue& x);

// x as an int: "{name} must be a whole number" unless x is a finite number whose
// float equals its int exactly (so the int 2^53 + 1 is refused); then
// "{name} must be at least {lo}", and unless hi is absent "{name} must be at most {hi}".
[[nodiscard]] RuntimeResult check_whole(std::string_view name, const RuntimeValue& x,
                                        std::int64_t lo, std::optional<std::int64_t> hi);

// check_finite, then lo < x < hi, else
// "{name} must lie strictly between {lo:g} and {hi:g} (write 95% or 0.95)".
[[nodiscard]] RuntimeResult check_fraction(std::string_view name, const RuntimeValue& x, double lo,
                                           double hi);

// A new list of floats from a list or tuple: "{name} needs at least {min} values",
// "{name} takes at most {max} values" (max absent: no limit), each item through
// check_finite under `name`, then item by item "every value of {name} must be
// positive" (when `positive`) and "no value of {name} may be negative" (when `nonneg`).
[[nodiscard]] RuntimeResult check_list(std::string_view name, const RuntimeValue& xs,
                                       std::int64_t min_count,
                                       std::optional<std::int64_t> max_count, bool positive,
                                       bool nonneg);

// A new list of new lists of floats: "{name} needs at least {min_rows} rows",
// "{name} must be a matrix (a list of rows)", each element through check_finite,
// then "{name} must be rectangular (rows of equal length)", "{name} must have
// {columns} columns" (when given), "{name} has the wrong number of columns"
// (min_columns <= n, and n <= max_columns when given). Precondition: min_rows >= 1.
[[nodiscard]] RuntimeResult check_matrix(std::string_view name, const RuntimeValue& x,
                                         std::int64_t min_rows, std::optional<std::int64_t> columns,
                                         std::int64_t min_columns,
                                         std::optional<std::int64_t> max_columns);

// A body's input checks in their stated order. Each method runs its validator
// unless an earlier check of this object refused, and returns its result; after
// a refusal it returns that refusal again without looking at its input.
//
//   InputChecks check;
//   const Val D = check.positive("demand", demand);
//   const Val P = check.positive("production_rate", production_rate);
//   if (check.failed()) return check.failure();
//   if (!check.require(D < P, "the production rate must exceed the demand rate"))
//       return check.failure();
class InputChecks {
  public:
    Val finite(std::string_view name, const Val& x);
    Val positive(std::string_view name, const Val& x) {
        if (passes_as_float(x, [](double v) { return 0.0 < v; })) return x;
        return positive_general(name, x);
    }
    Val nonnegative(std::string_view name, const Val& x) {
        if (passes_as_float(x, [](double v) { return 0.0 <= v; })) return x;
        return nonnegative_general(name, x);
    }
    Val whole(std::string_view name, const Val& x, std::int64_t lo, std::optional<std::int64_t> hi);
    Val fraction(std::string_view name, const Val& x, double lo, double hi);
    Val list(std::string_view name, const Val& xs, std::int64_t min_count,
             std::optional<std::int64_t> max_count, bool positive, bool nonneg);
    Val matrix(std::string_view name, const Val& x, std::int64_t min_rows,
               std::optional<std::int64_t> columns, std::int64_t min_columns,
               std::optional<std::int64_t> max_columns);
    // The condition's truth, else the Value exception `message`; false once refused.
    bool require(const Val& cond, std::string_view message);

    // Whether a check refused (or its condition failed).
    [[nodiscard]] bool failed() const { return first_.has_value(); }
    // The first refusal (precondition: failed()).
    [[nodiscard]] RuntimeResult failure() const { return std::unexpected(*first_); }

  private:
    // The input nearly every quantity arrives as, a finite float for which
    // `holds` (its comparison with zero) is true, passes as itself after that
    // comparison's one step, decided inline. False for any other input, and
    // for a step the work limit refuses, which the general road then meets.
    template <class Holds>
    [[nodiscard]] bool passes_as_float(const Val& x, Holds holds) {
        if (first_ || !x || !x.value().is(ko::py::Kind::Float)) return false;
        const double v = x.value().as_float();
        if (!std::isfinite(v) || !holds(v)) return false;
        return ko::py::charge_step() || refuse_for_work_limit();
    }
    // Keeps the work limit's exception as the first refusal; false.
    bool refuse_for_work_limit();
    Val positive_general(std::string_view name, const Val& x);
    Val nonnegative_general(std::string_view name, const Val& x);
    // Runs `check` unless refused already, and keeps its refusal.
    template <class Check>
    Val run(const Val& x, Check check);

    std::optional<ko::py::RuntimeException> first_;
};

}  // namespace ie::procedures
