/*
 * Builds the exceptions and the Poly value shared by the symbolic functions, so that one kind of
 * failure has one kind and text. The error builders return std::unexpected, which a function
 * yielding a RuntimeResult can return directly. Nothing is kept between calls.
 */
#include "pysym/sym_errors.h"

#include <string>

#include "py/poly_value.h"
#include "py/step_budget.h"

namespace ko::pysym {

using py::ExceptionKind;

py::RuntimeResult first_argument(std::string_view function,
                                 std::span<const py::RuntimeValue> args) {
    // Must precede the read of args[0], which is undefined on an empty span.
    if (args.empty())
        return py::raise(ExceptionKind::Type,
                         "sympy." + std::string(function) + "() missing an argument");
    return args[0];
}

std::unexpected<py::RuntimeException> new_type_error(std::string_view text) {
    return py::raise(ExceptionKind::Type, std::string(text));
}

py::RuntimeValue new_poly_value(sym::Poly p) {
    return py::poly_box(std::move(p));
}

std::unexpected<py::RuntimeException> eval_point_error() {
    return py::raise(ExceptionKind::Type, "eval() needs a point");
}

std::unexpected<py::RuntimeException> sign_error() {
    return py::raise(ExceptionKind::Unsupported, "sign");
}

std::unexpected<py::RuntimeException> poly_generator_error() {
    return py::raise(ExceptionKind::Unsupported, "Poly without a generator");
}

std::unexpected<py::RuntimeException> work_stop_error(sym::WorkStop stop, std::string_view what,
                                                      std::uint64_t bound) {
    // The bound is printed for the two bound stops only: "a derivative" with 100 gives "a
    // derivative count above 100".
    switch (stop) {
        case sym::WorkStop::CountBound:
            return py::raise(ExceptionKind::Unsupported,
                             std::string(what) + " count above " + std::to_string(bound));
        case sym::WorkStop::SizeBound:
            return py::raise(ExceptionKind::Unsupported,
                             std::string(what) + " beyond " + std::to_string(bound) + " parts");
        // Leaves the switch for the runtime's own work limit error, which uses neither what nor
        // bound.
        case sym::WorkStop::Refused:
            break;
    }
    return py::work_limit_error();
}

}  // namespace ko::pysym
