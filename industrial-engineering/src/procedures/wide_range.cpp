#include "procedures/wide_range.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "procedures/val_list.h"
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

bool products_lost_below_normal_range(const Val& sum, const Val& xs, const Val& ws) {
    // Up to 2^14 products, each losing less than DBL_MIN: a sum above 2^80
    // DBL_MIN keeps every one of its digits.
    constexpr double DROWNING_SUM = DBL_MIN * 0x1p80;
    if (!sum || !sum.value().is(ko::py::Kind::Float) ||
        std::fabs(sum.value().as_float()) >= DROWNING_SUM)
        return false;
    const std::optional<FloatList> x = FloatList::read(xs);
    const std::optional<FloatList> w = FloatList::read(ws);
    if (!x || !w) return false;
    for (std::size_t i = 0; i < std::min(x->size(), w->size()); ++i) {
        // Never 0 in long double for two non-zero doubles.
        const long double product = std::fabs(static_cast<long double>((*x)[i]) * (*w)[i]);
        if (product != 0.0L && product < DBL_MIN) return true;
    }
    return false;
}

std::optional<double> exactly_double(const Val& v) {
    if (!v) return std::nullopt;
    if (v.value().is(ko::py::Kind::Float)) return v.value().as_float();
    constexpr std::int64_t EXACT = std::int64_t{1} << 53;
    if (v.value().is(ko::py::Kind::Int) && std::llabs(v.value().as_int()) <= EXACT)
        return static_cast<double>(v.value().as_int());
    return std::nullopt;
}

long double wide(const Val& v) {
    if (v.value().is(ko::py::Kind::Int)) return static_cast<long double>(v.value().as_int());
    return v.value().as_float();
}

Val narrow(long double x) {
    return static_cast<double>(x);
}

Val checked_against(const Val& road, long double careful) {
    if (!road || !road.value().is(ko::py::Kind::Float) || std::isnan(careful)) return road;
    const long double x = road.value().as_float();
    // An overflow of the double road is never taken back; one the careful
    // road alone finds (its exact value past the largest double) is kept.
    if (!std::isfinite(x)) return road;
    if (std::fabs(careful) > DBL_MAX) return narrow(careful);
    if (careful == 0.0L) return x == 0.0L ? road : Val(0.0);
    return std::fabs(x - careful) <= 0x1p-45L * std::fabs(careful) ? road : narrow(careful);
}

}  // namespace ie::procedures
