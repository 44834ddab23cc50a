#include "procedures/output_digits.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "num/decimal_text.h"
#include "num/significant_digits.h"
#include "pyfmt/format_sig.h"

namespace ie::procedures {

double round_to_output_digits(double x) {
    if (const auto d = ko::num::round_significant(x, OUTPUT_DIGITS)) {
        const double y = ko::num::significant_value(*d);
        return x < 0 ? -y : y;
    }
    // Far from 1: through the text, as format(x, ".12g") and float() do it.
    return *ko::num::read_decimal(ko::pyfmt::format_sig(x, OUTPUT_DIGITS));
}

namespace {

// The value of v's 12 leading digits, correctly rounded.
long double leading_digits(long double v) {
    char digits[48];
    std::snprintf(digits, sizeof digits, "%.*Le", OUTPUT_DIGITS - 1, v);
    return std::strtold(digits, nullptr);
}

}  // namespace

bool prints_output_digits(long double exact, long double error) {
    if (exact == 0.0L && error == 0.0L) return true;
    const double output = static_cast<double>(exact);
    if (!std::isfinite(output)) return false;
    if (std::fabs(output) >= DBL_MIN) return true;
    if (output == 0.0) return false;
    // The printed text is the shortest that reads back to the output; at most
    // 12 digits, so reading it in long double keeps it apart from any other.
    const std::string printed = ko::num::shortest_text(round_to_output_digits(output));
    const long double shown = std::strtold(printed.c_str(), nullptr);
    return shown == leading_digits(exact - error) && shown == leading_digits(exact + error);
}

}  // namespace ie::procedures
