#include "procedures/output_digits.h"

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

}  // namespace ie::procedures
