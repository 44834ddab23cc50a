/*
 * Formats integers of either width through one routine, format_integer, which reads them through
 * IntOperand. The specification is parsed first, then the type picks a base, the digits are
 * produced without a sign, grouped, and handed with sign and prefix to pad_formatted. A
 * specification that isn't an integer one comes back as NotIntegerSpec, and format_i64 and
 * format_big_int then retry the same text with format_float on a double. Errors travel as values
 * inside the variant until settle turns them into an expected.
 */
#include "pyfmt/int_format.h"

#include <array>
#include <charconv>
#include <optional>

#include "py/big_int_value.h"
#include "pyfmt/float_format.h"
#include "pyfmt/format_spec.h"
#include "pyfmt/int_text.h"
#include "unicode/utf8.h"

namespace ko::pyfmt {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

FormatError value_error(std::string message) {
    return FormatError{FormatErrorKind::Value, std::move(message)};
}

// A machine integer or a GMP one, read the same way by the formatter.
class IntOperand {
  public:
    explicit IntOperand(std::int64_t x) : small_(x) {}
    // Only the address is kept, so the GMP integer must outlive the operand. A non-null big_ is
    // also what tells the two forms apart, and small_ is then ignored.
    explicit IntOperand(const mpz_class& x) : big_(&x) {}

    bool negative() const { return big_ != nullptr ? sgn(*big_) < 0 : small_ < 0; }

    // The value as a Unicode scalar value, if it is one.
    std::optional<char32_t> scalar_value() const {
        // This test has to come before get_si, which would silently truncate a value too large for
        // a long.
        if (big_ != nullptr && !big_->fits_slong_p()) return std::nullopt;
        const long long v = big_ != nullptr ? big_->get_si() : small_;
        if (v < 0 || v > static_cast<long long>(kMaxCodePoint)) return std::nullopt;
        const auto cp = static_cast<char32_t>(v);
        // Surrogates lie inside the numeric range but are not scalar values and have no valid
        // UTF-8 form, so 0xD800 is refused like 0x110000.
        if (cp >= kFirstSurrogate && cp <= kLastSurrogate) return std::nullopt;
        return cp;
    }

    // Lower-case digits of |x| in the base; base 10 of a big integer is
    // subject to the 4300-digit limit.
    std::expected<std::string, FormatError> magnitude_digits(int base) const {
        if (big_ == nullptr) {
            // Negating in unsigned arithmetic keeps the smallest int64 defined: -2^63 gives the
            // magnitude 2^63, which a signed negation could not hold.
            const auto magnitude = small_ < 0
                                       ? std::uint64_t{0} - static_cast<std::uint64_t>(small_)
                                       : static_cast<std::uint64_t>(small_);
            // Base 2 is the longest case, at most 64 digits, so to_chars cannot run out of room
            // and its error code is not examined.
            std::array<char, 72> buffer{};
            auto [end, ec] =
                std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, base);
            return std::string(buffer.data(), end);
        }
        std::string text;
        if (base == 10) {
            std::expected<std::string, FormatError> limited = int_text_limited(*big_);
            if (!limited) return limited;
            text = std::move(*limited);
        } else {
            // The size from GMP leaves out the sign and the terminating NUL, hence the two extra
            // characters. It may also be one too large in some bases, so the text is cut at the
            // NUL afterwards.
            text.assign(mpz_sizeinbase(big_->get_mpz_t(), base) + 2, '\0');
            mpz_get_str(text.data(), base, big_->get_mpz_t());
            text.resize(std::char_traits<char>::length(text.data()));
        }
        // The sign is dropped because format_integer passes it separately, ahead of any prefix:
        // -255 with "#x" needs "-", "0x" and "ff" as three pieces.
        if (text.starts_with('-')) text.erase(0, 1);
        return text;
    }

  private:
    const mpz_class* big_ = nullptr;
    std::int64_t small_ = 0;
};

// The separator between groups of `size` digits counted from the right.
std::string group_digits(std::string_view digits, char separator, std::size_t size) {
    std::string out;
    out.reserve(digits.size() + digits.size() / size);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits still to come fill whole groups. For "1234567"
        // in threes that is at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567"; i > 0
        // prevents a leading one for "123".
        if (i > 0 && (digits.size() - i) % size == 0) out += separator;
        out += digits[i];
    }
    return out;
}

IntFormat format_integer(const IntOperand& x, std::string_view text) {
    const std::optional<FormatSpec> spec = parse_format_spec(text);
    if (!spec) return NotIntegerSpec{};

    int base = 10;
    bool upper = false;
    const std::string& type = spec->type;
    if (type == "b") {
        base = 2;
    } else if (type == "o") {
        base = 8;
    } else if (type == "x") {
        base = 16;
    } else if (type == "X") {
        base = 16;
        upper = true;
    } else if (type == "c") {
        // Sign, "#", grouping and precision are ignored for a character.
        const std::optional<char32_t> cp = x.scalar_value();
        if (!cp) return value_error("%c arg not in range(0x110000)");
        std::string body;
        unicode::append_utf8(body, *cp);
        // Returning here is what makes a character skip the precision and grouping checks below.
        return pad_formatted(*spec, "", "", body, '<');
    } else if (!type.empty() && type != "d" && type != "n") {
        return NotIntegerSpec{};
    }

    // Other types have already left by now, so ".2f" reaches the float formatter while ".2" and
    // ".2d" are errors.
    if (spec->has_precision)
        return value_error("Precision not allowed in integer format specifier");
    if (spec->grouping == ',' && base != 10)
        return value_error("Cannot specify ',' with '" + type + "'.");

    std::expected<std::string, FormatError> digits = x.magnitude_digits(base);
    if (!digits) return std::move(digits.error());
    if (upper)
        for (char& c : *digits)
            if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    // Grouping sees bare digits, so neither sign nor prefix shifts the groups. Decimal uses
    // threes, the other bases fours: 255 with "_b" becomes "1111_1111".
    if (spec->grouping != 0) *digits = group_digits(*digits, spec->grouping, base == 10 ? 3 : 4);

    std::string_view sign;
    // A minus sign is shown whatever the sign option says; the option only decides what zero and
    // positive numbers get.
    if (x.negative()) {
        sign = "-";
    } else if (spec->sign == '+') {
        sign = "+";
    } else if (spec->sign == ' ') {
        sign = " ";
    }
    std::string_view prefix;
    if (spec->alternate) {
        if (base == 2) prefix = "0b";
        if (base == 8) prefix = "0o";
        if (base == 16) prefix = upper ? "0X" : "0x";
    }
    return pad_formatted(*spec, sign, prefix, *digits, '>');
}

// Precondition: the variant does not hold NotIntegerSpec, for which std::get would throw. Both
// callers rule that out first.
std::expected<std::string, FormatError> settle(IntFormat&& formatted) {
    if (auto* text = std::get_if<std::string>(&formatted)) return std::move(*text);
    return std::unexpected(std::move(std::get<FormatError>(formatted)));
}

}  // namespace

IntFormat format_int(const mpz_class& x, std::string_view spec) {
    return format_integer(IntOperand(x), spec);
}

IntFormat format_int(std::int64_t x, std::string_view spec) {
    return format_integer(IntOperand(x), spec);
}

std::expected<std::string, FormatError> format_i64(std::int64_t x, std::string_view spec) {
    IntFormat formatted = format_int(x, spec);
    if (std::holds_alternative<NotIntegerSpec>(formatted))
        return format_float(static_cast<double>(x), spec);
    return settle(std::move(formatted));
}

std::expected<std::string, FormatError> format_bool(bool b, std::string_view spec) {
    // Only the empty specification yields the words; True with "d" is formatted as the number 1.
    if (spec.empty()) return b ? "True" : "False";
    return format_i64(b ? 1 : 0, spec);
}

std::expected<std::string, FormatError> format_big_int(const mpz_class& x, std::string_view spec) {
    // These common specifications are answered without parsing, and share the digit limit with the
    // general path.
    if (spec.empty() || spec == "d") return int_text_limited(x);
    if (spec == "," || spec == ",d") {
        std::expected<std::string, FormatError> text = int_text_limited(x);
        if (!text) return text;
        return group_thousands(*text);
    }
    IntFormat formatted = format_int(x, spec);
    if (!std::holds_alternative<NotIntegerSpec>(formatted)) return settle(std::move(formatted));
    // The conversion is tried only after the integer form has declined, so a huge value with "x"
    // never meets the double range, whereas with ".2f" it can end in Overflow.
    const py::Result<double> nearest = py::big_to_double(x);
    if (!nearest) return std::unexpected(FormatError{FormatErrorKind::Overflow, {}});
    return format_float(*nearest, spec);
}

}  // namespace ko::pyfmt
