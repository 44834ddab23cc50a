// Val: the runtime value a procedure body computes with, or the exception that
// stopped the computation, with the runtime's operators written as C++ operators.
//
// A body reads like its formula: `sqrt(((2 * D) * S) / H)` calls the runtime's
// "*", "/" and the maths module's sqrt, each charging the thread's work budget
// exactly as the runtime does. An operator or function whose operand holds an
// exception returns that exception at once and charges nothing, so a chain of
// operations ends with the first failure of the chain. Integer literals are the
// runtime's int (`1 - rho` subtracts a float from the int 1), floating literals
// its float (`0.5 * e`).
//
// C++ leaves the order of two operands of one operator unspecified: where both
// sides of an operator can fail, and the failures could differ, evaluate the
// sides into named locals in the order the formula gives.
//
// Lists, builtins, powers, methods and the outputs' lists and dicts are in
// val_list.h, written the same way.
#pragma once

#include <cmath>
#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>
#include <utility>

#include "py/arithmetic.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

class Val {
  public:
    // Implicit on purpose: values, results and literals all mix in one formula.
    Val(ko::py::RuntimeValue v) : v_(std::move(v)) {}
    Val(ko::py::RuntimeResult r) {
        if (r)
            v_ = std::move(*r);
        else
            error_ = std::make_unique<ko::py::RuntimeException>(std::move(r.error()));
    }
    Val(std::unexpected<ko::py::RuntimeException> e)
        : error_(std::make_unique<ko::py::RuntimeException>(std::move(e.error()))) {}
    Val(int i) : v_(ko::py::int_value(i)) {}       // the runtime's int
    Val(std::int64_t i) : v_(ko::py::int_value(i)) {}  // a loop counter as the runtime's int
    Val(double f) : v_(ko::py::float_value(f)) {}  // the runtime's float
    Val(bool) = delete;  // a C++ bool would silently become the int 0 or 1

    Val(const Val& other) : v_(other.v_) {
        if (other.error_) [[unlikely]]
            error_ = copy_error(*other.error_);
    }
    Val(Val&&) noexcept = default;
    Val& operator=(const Val& other) {
        Val copy(other);
        return *this = std::move(copy);
    }
    Val& operator=(Val&&) noexcept = default;
    ~Val() = default;

    // True when the value is there, false when an exception stopped it.
    [[nodiscard]] bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    // The value (precondition: ok()).
    [[nodiscard]] const ko::py::RuntimeValue& value() const { return v_; }
    // The exception (precondition: !ok()).
    [[nodiscard]] const ko::py::RuntimeException& error() const { return *error_; }
    // The value or the exception, handed over.
    [[nodiscard]] ko::py::RuntimeResult take() && {
        if (error_) return std::unexpected(std::move(*error_));
        return std::move(v_);
    }
    [[nodiscard]] ko::py::RuntimeResult result() const {
        if (error_) return std::unexpected(*error_);
        return v_;
    }

  private:
    // A failed computation is rare: its exception lives apart, so a value
    // travels as small as the runtime's own.
    ko::py::RuntimeValue v_;
    std::unique_ptr<ko::py::RuntimeException> error_;

    static std::unique_ptr<ko::py::RuntimeException> copy_error(const ko::py::RuntimeException& e);
};

namespace detail {
// The operators' general road, out of line: a failed operand, or a pair that
// is not a float with a float or an int, goes to the runtime's operator.
using RuntimeOperator = ko::py::RuntimeResult (*)(const ko::py::RuntimeValue&,
                                                  const ko::py::RuntimeValue&);
[[nodiscard]] Val general_operation(const Val& a, const Val& b, RuntimeOperator op);
// Unsupported "work limit", for an operation its step was refused to.
[[nodiscard]] Val work_limit();
}  // namespace detail

// "+", "-", "*", "/" of the runtime (one step each, charged only when both
// operands hold values). A body is mostly these, on floats: that pair is
// decided here, on the doubles, as the runtime decides it.
[[nodiscard, gnu::always_inline]] inline Val operator+(const Val& a, const Val& b) {
    double x, y;
    if (!a || !b || !ko::py::detail::plain_pair(a.value(), b.value(), x, y))
        return detail::general_operation(a, b, &ko::py::value_add);
    if (!ko::py::charge_step()) return detail::work_limit();
    return ko::py::float_value(x + y);
}
[[nodiscard, gnu::always_inline]] inline Val operator-(const Val& a, const Val& b) {
    double x, y;
    if (!a || !b || !ko::py::detail::plain_pair(a.value(), b.value(), x, y))
        return detail::general_operation(a, b, &ko::py::value_sub);
    if (!ko::py::charge_step()) return detail::work_limit();
    return ko::py::float_value(x - y);
}
[[nodiscard, gnu::always_inline]] inline Val operator*(const Val& a, const Val& b) {
    double x, y;
    if (!a || !b || !ko::py::detail::plain_pair(a.value(), b.value(), x, y))
        return detail::general_operation(a, b, &ko::py::value_mul);
    if (!ko::py::charge_step()) return detail::work_limit();
    return ko::py::float_value(x * y);
}
// A zero divisor takes the general road, which raises ZeroDivision.
[[nodiscard, gnu::always_inline]] inline Val operator/(const Val& a, const Val& b) {
    double x, y;
    if (!a || !b || !ko::py::detail::plain_pair(a.value(), b.value(), x, y) || y == 0.0)
        return detail::general_operation(a, b, &ko::py::value_div);
    if (!ko::py::charge_step()) return detail::work_limit();
    return ko::py::float_value(x / y);
}

// Unary minus (no step).
[[nodiscard]] Val operator-(const Val& a);

// a < b and a <= b as bool values (one step each).
[[nodiscard]] Val operator<(const Val& a, const Val& b);
[[nodiscard]] Val operator<=(const Val& a, const Val& b);

// abs() (no step).
[[nodiscard]] Val abs(const Val& a);

// The maths module's functions on one value (no step): math_call("erfc", x).
[[nodiscard]] Val math_call(std::string_view name, const Val& x);
namespace detail {
[[nodiscard]] Val sqrt_general(const Val& x);
}  // namespace detail
// The square root of a float that is not below zero, the one every formula
// takes, inline; anything else as the maths module answers it.
[[nodiscard, gnu::always_inline]] inline Val sqrt(const Val& x) {
    if (!x || !x.value().is(ko::py::Kind::Float) || !(x.value().as_float() >= 0.0))
        return detail::sqrt_general(x);
    return ko::py::float_value(std::sqrt(x.value().as_float()));
}
[[nodiscard]] Val erfc(const Val& x);

// None when the truth value of `cond` is true; otherwise the Value exception
// with `message` (a failed `cond` is returned as it is).
[[nodiscard]] Val require(const Val& cond, std::string_view message);

}  // namespace ie::procedures
