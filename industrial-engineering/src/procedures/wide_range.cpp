#include "procedures/wide_range.h"

#include <cfloat>
#include <cmath>

#include "py/value.h"

namespace ie::procedures {

bool left_normal_range(std::initializer_list<const Val*> steps) {
    for (const Val* step : steps) {
        if (!*step) {
            const ko::py::ExceptionKind kind = step->error().kind;
            if (kind == ko::py::ExceptionKind::Overflow ||
                kind == ko::py::ExceptionKind::ZeroDivision)
                return true;
            continue;
        }
        if (step->value().is(ko::py::Kind::Float) && !std::isnormal(step->value().as_float()))
            return true;
    }
    return false;
}

bool within_normal_range(std::initializer_list<long double> steps) {
    for (const long double step : steps) {
        const long double magnitude = std::fabs(step);
        if (magnitude != 0.0L && !(magnitude >= DBL_MIN && magnitude <= DBL_MAX)) return false;
    }
    return true;
}

long double wide(const Val& v) {
    if (v.value().is(ko::py::Kind::Int)) return static_cast<long double>(v.value().as_int());
    return v.value().as_float();
}

Val narrow(long double x) {
    return static_cast<double>(x);
}

}  // namespace ie::procedures
