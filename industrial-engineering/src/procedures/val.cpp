/*
 * The out-of-line half of the value operators. Functions taking operands return the first failed
 * one unchanged, and otherwise unwrap the values, call the runtime or the maths kernel, and let
 * its result or exception become the new value.
 */
#include "procedures/val.h"

#include "num/math_functions.h"
#include "py/arithmetic.h"
#include "py/comparison.h"
#include "pymath/math_module.h"

namespace ie::procedures {

namespace py = ko::py;

namespace {

// The left operand is tested first, so when both have failed its exception is the one reported.
Val comparison(const Val& a, const Val& b,
               py::Result<bool> (*op)(const py::RuntimeValue&, const py::RuntimeValue&)) {
    if (!a) return a;
    if (!b) return b;
    py::Result<bool> r = op(a.value(), b.value());
    if (!r) return std::unexpected(std::move(r.error()));
    return py::bool_value(*r);
}

// A maths function of a float argument straight from its kernel, with the
// maths module's exceptions; any other argument through the module by name.
Val float_math(ko::num::MathFunction f, const Val& x) {
    if (!x) return x;
    if (!x.value().is(py::Kind::Float))
        return ko::pymath::invoke_math(ko::num::math_function_name(f), x.value());
    const std::expected<double, ko::num::MathError> r =
        ko::num::apply_math_function(f, x.value().as_float());
    if (r) return py::float_value(*r);
    switch (r.error()) {
        case ko::num::MathError::Domain:
            return py::raise(py::ExceptionKind::Value, "math domain error");
        case ko::num::MathError::Range:
            return py::raise(py::ExceptionKind::Overflow);
        // Leaves the switch for the raise below it, which keeps a return on each path.
        case ko::num::MathError::NanToInteger:
            break;
    }
    return py::raise(py::ExceptionKind::Value, "cannot convert float NaN to integer");
}

}  // namespace

// A deep copy, because each value owns its exception alone.
std::unique_ptr<py::RuntimeException> Val::copy_error(const py::RuntimeException& e) {
    return std::make_unique<py::RuntimeException>(e);
}

// The inline operators come here before charging a step, so the charge is left to the runtime's
// operator and is not made twice.
Val detail::general_operation(const Val& a, const Val& b, RuntimeOperator op) {
    if (!a) return a;
    if (!b) return b;
    return op(a.value(), b.value());
}

Val detail::work_limit() {
    return py::work_limit_error();
}

Val operator-(const Val& a) {
    if (!a) return a;
    return py::value_neg(a.value());
}

Val operator<(const Val& a, const Val& b) {
    return comparison(a, b, &py::value_lt);
}

Val operator<=(const Val& a, const Val& b) {
    return comparison(a, b, &py::value_le);
}

Val abs(const Val& a) {
    if (!a) return a;
    return py::value_abs(a.value());
}

Val math_call(std::string_view name, const Val& x) {
    if (!x) return x;
    return ko::pymath::invoke_math(name, x.value());
}

// Receives what the inline version turns away: failed operands, non-floats, negative floats and
// NaN, which fails the >= 0.0 test.
Val detail::sqrt_general(const Val& x) {
    return float_math(ko::num::MathFunction::Sqrt, x);
}

Val erfc(const Val& x) {
    return float_math(ko::num::MathFunction::Erfc, x);
}

// Success gives None rather than the condition, so callers test the result for failure, not for
// truth.
Val require(const Val& cond, std::string_view message) {
    if (!cond) return cond;
    if (!py::value_truth(cond.value()))
        return py::raise(py::ExceptionKind::Value, std::string(message));
    return py::none_value();
}

}  // namespace ie::procedures
