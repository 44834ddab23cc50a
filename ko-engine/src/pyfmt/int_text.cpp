#include "pyfmt/int_text.h"

#include <cstring>

#include "py/big_int_value.h"

namespace ko::pyfmt {

namespace {

// 10^4300 has 14285 bits: every integer of at most 14284 bits has at most 4300
// digits, and every integer of 14289 bits or more has more. Only the four bit
// lengths between need their digits counted.
constexpr std::uint64_t kBitsAlwaysWithinLimit = 14284;
constexpr std::uint64_t kBitsAlwaysBeyondLimit = 14289;

std::string digit_limit_message() {
    return "Exceeds the limit (" + std::to_string(INT_MAX_STR_DIGITS) +
           " digits) for integer string conversion; use sys.set_int_max_str_digits() to "
           "increase the limit";
}

}  // namespace

std::string decimal_text(const mpz_class& x) {
    // mpz_sizeinbase may overestimate by one; room for the sign and the NUL too.
    std::string text(mpz_sizeinbase(x.get_mpz_t(), 10) + 2, '\0');
    mpz_get_str(text.data(), 10, x.get_mpz_t());
    text.resize(std::strlen(text.data()));
    return text;
}

std::expected<std::string, FormatError> int_text_limited(const mpz_class& x) {
    const std::uint64_t bits = py::bit_length(x);
    if (bits >= kBitsAlwaysBeyondLimit)
        return std::unexpected(FormatError{FormatErrorKind::Value, digit_limit_message()});
    std::string text = decimal_text(x);
    if (bits > kBitsAlwaysWithinLimit) {
        const std::size_t digits = text.size() - (text.starts_with('-') ? 1 : 0);
        if (digits > INT_MAX_STR_DIGITS)
            return std::unexpected(FormatError{FormatErrorKind::Value, digit_limit_message()});
    }
    return text;
}

std::string big_int_repr(const mpz_class& x) {
    std::expected<std::string, FormatError> text = int_text_limited(x);
    if (text) return std::move(*text);
    return "<int of " + std::to_string(py::bit_length(x)) + " bits>";
}

std::string fraction_text(const mpq_class& q) {
    if (q.get_den() == 1) return decimal_text(q.get_num());
    return decimal_text(q.get_num()) + "/" + decimal_text(q.get_den());
}

std::string fraction_repr(const mpq_class& q) {
    return "Fraction(" + decimal_text(q.get_num()) + ", " + decimal_text(q.get_den()) + ")";
}

}  // namespace ko::pyfmt
