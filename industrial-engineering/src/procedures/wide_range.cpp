#include "procedures/wide_range.h"

#include <cfloat>
#include <cmath>

#include "py/value.h"

namespace ie::procedures {

namespace {

// Whether any step raised Overflow or ZeroDivision or holds a float for which
// `lost` holds.
template <class Lost>
bool any_step(std::initializer_list<const Val*> steps, Lost lost) {
    for (const Val* step : steps) {
        if (!*step) {
            const ko::py::ExceptionKind kind = step->error().kind;
            if (kind == ko::py::ExceptionKind::Overflow ||
                kind == ko::py::ExceptionKind::ZeroDivision)
                return true;
            continue;
        }
        if (step->value().is(ko::py::Kind::Float) && lost(step->value().as_float())) return true;
    }
    return false;
}

}  // namespace

bool left_normal_range(std::initializer_list<const Val*> steps) {
    return any_step(steps, [](double x) { return !std::isnormal(x); });
}

bool lost_to_range(std::initializer_list<const Val*> steps) {
    return any_step(steps,
                    [](double x) { return !std::isfinite(x) || (x != 0.0 && !std::isnormal(x)); });
}

bool overflowed(std::initializer_list<const Val*> steps) {
    return any_step(steps, [](double x) { return !std::isfinite(x); });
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

Val checked_against(const Val& road, long double careful) {
    if (!road || !road.value().is(ko::py::Kind::Float) || !std::isfinite(careful)) return road;
    const long double x = road.value().as_float();
    if (careful == 0.0L) return x == 0.0L ? road : Val(0.0);
    return std::fabs(x - careful) <= 0x1p-45L * std::fabs(careful) ? road : narrow(careful);
}

}  // namespace ie::procedures
