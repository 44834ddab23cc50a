// A JSON number held as its decimal text, exactly as it was read or made.
//
// Numbers cross the engine's edges in both directions: requests give integers
// beyond 64 bits, exponents beyond the double range and trailing zeros that a
// reader must see as written ("1.50" is not "1.5", "1e3" is not "1000"). So the
// text is the number; readings as int64 or double are views taken on demand.
// The reader (reader.h) and the writers (writer.h) keep the text byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ko::json {

// True when the whole text follows the JSON number grammar:
// "-"? ("0" | [1-9][0-9]*) ("." [0-9]+)? ([eE] [+-]? [0-9]+)?
// No "+" sign, no leading zeros, no "NaN" or "Infinity", no white space.
[[nodiscard]] bool is_number_text(std::string_view text);

// Invariant: text() always satisfies is_number_text.
class Number {
  public:
    // The decimal digits of an integer: -42 gives "-42".
    explicit Number(std::int64_t value);

    // The shortest text that reads back to the same double ("0.1", "1e+16",
    // "-0"); empty for NaN and the infinities, which JSON cannot write.
    [[nodiscard]] static std::optional<Number> from_double(double value);

    // The text itself when it is a JSON number ("1e400", "1.50" and integers of
    // any length are kept as given); empty otherwise.
    [[nodiscard]] static std::optional<Number> from_text(std::string_view text);

    // A number text the program wrote itself (a float's repr), taken over
    // without reading it again. Precondition: is_number_text(text), asserted.
    [[nodiscard]] static Number from_own_text(std::string_view text);

    // from_own_text as a constructor, so a number can be made in place inside
    // other storage (Value::own_number) with its text copied once.
    struct OwnText {};
    Number(OwnText, std::string_view text);

    // The decimal text, as read or made.
    [[nodiscard]] const std::string& text() const { return text_; }

    // The value when the text is an integer literal (digits with an optional
    // "-", no fraction, no exponent) inside the int64 range; "-0" gives 0.
    // Empty for "1.0", "1e3" and "9223372036854775808".
    [[nodiscard]] std::optional<std::int64_t> to_int64() const;

    // The nearest double; beyond the range +-inf ("1e400") or +-0 ("1e-400").
    // "-0" gives -0.0.
    [[nodiscard]] double to_double() const;

    // Same text: "1.0" and "1" are different numbers here.
    friend bool operator==(const Number&, const Number&) = default;

  private:
    explicit Number(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

}  // namespace ko::json
