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
#pragma once

#include <cstdint>
#include <expected>
#include <string_view>
#include <utility>

#include "py/arithmetic.h"
#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

class Val {
  public:
    // Implicit on purpose: values, results and literals all mix in one formula.
    Val(ko::py::RuntimeValue v) : r_(std::move(v)) {}
    Val(ko::py::RuntimeResult r) : r_(std::move(r)) {}
    Val(std::unexpected<ko::py::RuntimeException> e) : r_(std::move(e)) {}
    Val(int i) : r_(ko::py::int_value(i)) {}       // the runtime's int
    Val(double f) : r_(ko::py::float_value(f)) {}  // the runtime's float
    Val(bool) = delete;  // a C++ bool would silently become the int 0 or 1

    // True when the value is there, false when an exception stopped it.
    [[nodiscard]] bool ok() const { return r_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value (precondition: ok()).
    [[nodiscard]] const ko::py::RuntimeValue& value() const { return *r_; }
    // The exception (precondition: !ok()).
    [[nodiscard]] const ko::py::RuntimeException& error() const { return r_.error(); }
    // The value or the exception, handed over.
    [[nodiscard]] ko::py::RuntimeResult take() && { return std::move(r_); }
    [[nodiscard]] const ko::py::RuntimeResult& result() const { return r_; }

  private:
    ko::py::RuntimeResult r_;
};

// "+", "-", "*", "/" of the runtime (one step each, charged only when both
// operands hold values). Inline: a body is mostly these, on two floats.
[[nodiscard]] inline Val operator+(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return ko::py::value_add(a.value(), b.value());
}
[[nodiscard]] inline Val operator-(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return ko::py::value_sub(a.value(), b.value());
}
[[nodiscard]] inline Val operator*(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return ko::py::value_mul(a.value(), b.value());
}
[[nodiscard]] inline Val operator/(const Val& a, const Val& b) {
    if (!a) return a;
    if (!b) return b;
    return ko::py::value_div(a.value(), b.value());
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
[[nodiscard]] Val sqrt(const Val& x);
[[nodiscard]] Val erfc(const Val& x);

// None when the truth value of `cond` is true; otherwise the Value exception
// with `message` (a failed `cond` is returned as it is).
[[nodiscard]] Val require(const Val& cond, std::string_view message);

}  // namespace ie::procedures
