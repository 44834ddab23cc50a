#include "coerce/given_value.h"

#include <cmath>
#include <limits>
#include <utility>

namespace ko::coerce {

GivenValue GivenValue::json(json::Value value) {
    GivenValue given;
    given.data_.emplace<json::Value>(std::move(value));
    return given;
}

GivenValue GivenValue::text(std::string value) {
    GivenValue given;
    given.data_.emplace<std::string>(std::move(value));
    return given;
}

GivenValue GivenValue::integer(std::int64_t value) {
    GivenValue given;
    given.data_.emplace<std::int64_t>(value);
    return given;
}

GivenValue GivenValue::real(double value) {
    GivenValue given;
    given.data_.emplace<double>(value);
    return given;
}

GivenValue json_to_input(const json::Value& value) {
    if (const std::string* text = value.as_string()) return GivenValue::text(*text);
    if (const json::Number* number = value.as_number()) {
        if (auto whole = number->to_int64()) return GivenValue::integer(*whole);
        double x = number->to_double();
        // A number beyond the double range is not a usable value, but the
        // request still names it: NaN lets the readers say so in their words.
        if (std::isinf(x)) x = std::numeric_limits<double>::quiet_NaN();
        return GivenValue::real(x);
    }
    return GivenValue::json(value);
}

}  // namespace ko::coerce
