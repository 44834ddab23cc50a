/*
 * Turns the number fields of an input record into optional limits; a field of another type yields
 * none instead of an error, so loading goes on without that limit.
 */
#include "pack/input_bounds.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "pyfmt/float_repr.h"

namespace ko::pack {

std::optional<InputBound> input_bound(const json::Value& field) {
    const json::Number* number = field.as_number();
    if (!number) return std::nullopt;
    if (std::optional<std::int64_t> whole = number->to_int64())
        return InputBound{static_cast<double>(*whole), std::to_string(*whole)};
    double x = number->to_double();
    if (!std::isfinite(x)) return std::nullopt;
    return InputBound{x, pyfmt::float_repr(x)};
}

std::optional<std::uint64_t> input_length(const json::Value& field) {
    const json::Number* number = field.as_number();
    if (!number) return std::nullopt;
    const std::string& text = number->text();
    if (text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::uint64_t count = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    // from_chars reports 18446744073709551616, one past the largest 64-bit value, as out of range,
    // so it gives none instead of a wrapped count.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return count;
}

}  // namespace ko::pack
