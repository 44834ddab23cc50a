#include "pyfmt/fraction_format.h"

#include <gmpxx.h>

#include <optional>

#include "pyfmt/exact_double.h"
#include "pyfmt/float_format.h"
#include "pyfmt/int_text.h"

namespace ko::pyfmt {

namespace {

// The longest digit run the exact form reads; longer specifications go the
// float way.
constexpr std::size_t kMaxExactPrecisionDigits = 16;

// N of a spec ".N f" / ".+N f" when every character between is a digit and N
// is a precision the float presentations would honour as well.
std::optional<unsigned long> exact_fixed_precision(std::string_view spec) {
    if (spec.size() < 3 || spec.front() != '.' || spec.back() != 'f') return std::nullopt;
    std::string_view digits = spec.substr(1, spec.size() - 2);
    if (digits.starts_with('+')) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > kMaxExactPrecisionDigits) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > FLOAT_MAX_PRECISION) return std::nullopt;
    return static_cast<unsigned long>(value);
}

std::string exact_fixed(mpz_srcptr num, mpz_srcptr den, unsigned long precision) {
    mpz_class scaled, rounded;
    mpz_ui_pow_ui(scaled.get_mpz_t(), 10, precision);
    scaled *= mpz_class(num);
    fraction_round_half_even(rounded.get_mpz_t(), scaled.get_mpz_t(), den);
    const bool negative = sgn(rounded) < 0 || (sgn(rounded) == 0 && mpz_sgn(num) < 0);

    rounded = abs(rounded);
    std::string digits = decimal_text(rounded.get_mpz_t());
    if (digits.size() <= precision) digits.insert(0, precision + 1 - digits.size(), '0');
    std::string out = negative ? "-" : "";
    out.append(digits, 0, digits.size() - precision);
    if (precision > 0) {
        out += '.';
        out.append(digits, digits.size() - precision);
    }
    return out;
}

}  // namespace

void fraction_round_half_even(mpz_ptr result, mpz_srcptr num, mpz_srcptr den) {
    mpz_class remainder, twice;
    mpz_fdiv_qr(result, remainder.get_mpz_t(), num, den);  // 0 <= remainder < den
    twice = remainder * 2;
    const int against_half = mpz_cmp(twice.get_mpz_t(), den);
    if (against_half > 0 || (against_half == 0 && mpz_odd_p(result))) mpz_add_ui(result, result, 1);
}

std::string format_fraction(mpz_srcptr num, mpz_srcptr den, std::string_view spec) {
    if (spec.empty()) return fraction_text(num, den);
    if (const std::optional<unsigned long> precision = exact_fixed_precision(spec))
        return exact_fixed(num, den, *precision);
    return format_float(nearest_double(num, den), spec);
}

}  // namespace ko::pyfmt
