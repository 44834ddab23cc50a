// The small error and value constructors of the symbolic module, shared with
// the method dispatcher's expression and polynomial methods.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "py/exception.h"
#include "py/value.h"
#include "sym/poly.h"
#include "sym/work_bound.h"

namespace ko::pysym {

// The first argument (a new reference), or Type "sympy.{}() missing an argument".
[[nodiscard]] py::RuntimeResult first_argument(std::string_view function,
                                               std::span<const py::RuntimeValue> args);

// Type exception carrying the text ("subs() arguments", "diff() needs a variable").
[[nodiscard]] std::unexpected<py::RuntimeException> new_type_error(std::string_view text);

// A Poly moved into a new Poly value.
[[nodiscard]] py::RuntimeValue new_poly_value(sym::Poly p);

// Type "eval() needs a point".
[[nodiscard]] std::unexpected<py::RuntimeException> eval_point_error();

// Unsupported "sign".
[[nodiscard]] std::unexpected<py::RuntimeException> sign_error();

// Unsupported "Poly without a generator".
[[nodiscard]] std::unexpected<py::RuntimeException> poly_generator_error();

// The refusal of symbolic work that ended at a bound: Unsupported
// "{what} count above {bound}" for a count of repeats, "{what} beyond {bound}
// parts" for the size of what it built, or the runtime's "work limit" when
// the step budget refused its charge.
[[nodiscard]] std::unexpected<py::RuntimeException> work_stop_error(sym::WorkStop stop,
                                                                    std::string_view what,
                                                                    std::uint64_t bound);

}  // namespace ko::pysym
