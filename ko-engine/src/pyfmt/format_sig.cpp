#include "pyfmt/format_sig.h"

#include <cmath>
#include <string_view>

#include "pyfmt/scientific_digits.h"

namespace ko::pyfmt {

namespace {

std::string_view without_trailing_zeros(std::string_view digits) {
    while (!digits.empty() && digits.back() == '0')
        digits.remove_suffix(1);
    return digits;
}

}  // namespace

std::string format_sig(double x, unsigned n) {
    if (n == 0) n = 1;
    // A double has at most 767 significant digits and a decimal exponent of at
    // most 308, so any n beyond the bound writes the same text as the bound.
    if (n > FORMAT_SIG_MAX_DIGITS) n = FORMAT_SIG_MAX_DIGITS;
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x > 0 ? "inf" : "-inf";

    std::string out = std::signbit(x) ? "-" : "";
    if (x == 0.0) return out + "0";

    // Rounding first, then the choice of layout: 9999.5 with 4 digits becomes
    // 1.000e4, which is written in exponent form although 9999.5 < 10^4.
    ScientificDigits sci(std::fabs(x), n);
    const std::string_view digits = sci.digits();
    const int e = sci.exponent();

    if (e < -4 || e >= static_cast<long long>(n)) {
        out += digits[0];
        std::string_view rest = without_trailing_zeros(digits.substr(1));
        if (!rest.empty()) {
            out += '.';
            out += rest;
        }
        append_exponent(out, e);
        return out;
    }
    if (e < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += without_trailing_zeros(digits);
        return out;
    }
    const std::size_t int_len = static_cast<std::size_t>(e) + 1;
    out += digits.substr(0, int_len);
    std::string_view fraction = without_trailing_zeros(digits.substr(int_len));
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return out;
}

}  // namespace ko::pyfmt
