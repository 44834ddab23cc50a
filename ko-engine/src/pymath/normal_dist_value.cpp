#include "pymath/normal_dist_value.h"

#include <expected>
#include <optional>
#include <string>

#include "num/normal_dist.h"
#include "py/conversions.h"
#include "pybuiltins/float_builtin.h"

namespace ko::pymath {

namespace {

using num::NormalDistError;
using num::NormalDistMethod;
using py::ExceptionKind;
using py::RuntimeResult;
using py::RuntimeValue;

// NormalDist() has mu 0.0 and sigma 1.0; they are read as Python reads the
// constructor's arguments, float(x), on every call.
constexpr double STANDARD_MU = 0.0;
constexpr double STANDARD_SIGMA = 1.0;

py::Result<double> read_parameter(double constant) {
    const RuntimeResult as_float = pybuiltins::builtin_float(py::float_value(constant));
    if (!as_float) return std::unexpected(as_float.error());
    return py::value_to_float(*as_float);
}

std::unexpected<py::RuntimeException> normal_dist_exception(NormalDistError e) {
    return py::raise(ExceptionKind::Value, std::string(num::normal_dist_message(e)));
}

}  // namespace

RuntimeResult invoke_normal_dist(std::string_view name, const RuntimeValue& arg) {
    const py::Result<double> mu = read_parameter(STANDARD_MU);
    if (!mu) return std::unexpected(mu.error());
    const py::Result<double> sigma = read_parameter(STANDARD_SIGMA);
    if (!sigma) return std::unexpected(sigma.error());

    // The distribution's own check comes before the method is looked up, and
    // the method's checks on sigma before its argument is converted.
    if (const std::optional<NormalDistError> e = num::normal_sigma_error(*sigma))
        return normal_dist_exception(*e);
    const std::optional<NormalDistMethod> method = num::normal_dist_method_named(name);
    if (!method) return py::raise(ExceptionKind::Unsupported, "NormalDist." + std::string(name));
    if (const std::optional<NormalDistError> e = num::normal_method_sigma_error(*method, *sigma))
        return normal_dist_exception(*e);

    const py::Result<double> x = py::value_to_float(arg);
    if (!x) return std::unexpected(x.error());
    const std::expected<double, NormalDistError> r =
        num::normal_dist_apply(*method, *x, *mu, *sigma);
    if (!r) return normal_dist_exception(r.error());
    return py::float_value(*r);
}

}  // namespace ko::pymath
