#include "pyfmt/fraction_format.h"

#include <gmpxx.h>

#include <optional>

#include "py/fraction_value.h"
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

// The integer nearest to num/den (den > 0, not necessarily reduced), ties to even.
mpz_class round_half_even(const mpz_class& num, const mpz_class& den) {
    mpz_class floor, remainder;
    mpz_fdiv_qr(floor.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(),
                den.get_mpz_t());  // 0 <= remainder < den
    const int against_half = cmp(mpz_class(remainder * 2), den);
    if (against_half > 0 || (against_half == 0 && mpz_odd_p(floor.get_mpz_t()))) ++floor;
    return floor;
}

std::string exact_fixed(const mpq_class& q, unsigned long precision) {
    mpz_class scaled;
    mpz_ui_pow_ui(scaled.get_mpz_t(), 10, precision);
    scaled *= q.get_num();
    mpz_class rounded = round_half_even(scaled, q.get_den());
    const bool negative = sgn(rounded) < 0 || (sgn(rounded) == 0 && sgn(q) < 0);

    rounded = abs(rounded);
    std::string digits = decimal_text(rounded);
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

mpz_class fraction_round_half_even(const mpq_class& q) {
    return round_half_even(q.get_num(), q.get_den());
}

std::string format_fraction(const mpq_class& q, std::string_view spec) {
    if (spec.empty()) return fraction_text(q);
    if (const std::optional<unsigned long> precision = exact_fixed_precision(spec))
        return exact_fixed(q, *precision);
    return format_float(py::fraction_to_double(q), spec);
}

}  // namespace ko::pyfmt
