#include "sym/fraction_text.h"

#include <cmath>
#include <string>

#include "num/decimal_text.h"

namespace ko::sym {

// The shortest digits d1 d2 ... dn with exponent e denote d1d2...dn x 10^(e - n + 1),
// the value of reading the double's shortest text back as a literal. That
// exponent always lies within a few hundred, far inside any reading limit.
std::optional<mpq_class> fraction_from_text(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    const num::ShortestDigits d = num::shortest_digits(x);
    mpq_class q(mpz_class(std::string(d.digits())));
    const long e = d.exponent - static_cast<long>(d.digit_count) + 1;
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(e < 0 ? -e : e));
    if (e >= 0) {
        q *= scale;
    } else {
        q /= scale;  // reduced by mpq division
    }
    if (d.negative) q = -q;
    return q;
}

}  // namespace ko::sym
