// The exact 12-digit reduction agrees bit for bit with the text road of
// format(x, ".12g") read back by float().
#include "procedures/output_digits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "num/decimal_text.h"
#include "pyfmt/format_sig.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using ko::py::testing::same_double;

double through_text(double x) {
    return *ko::num::read_decimal(ko::pyfmt::format_sig(x, OUTPUT_DIGITS));
}

TEST(RoundToOutputDigits, ChosenValues) {
    const struct {
        double x;
        double want;
    } rows[] = {
        {1224.744871391589, 1224.74487139},
        {123456789012345.6, 123456789012000.0},
        {1e-320, 1e-320},
        {1.9999999999999998, 2.0},
        {2.0 / 3.0, 0.666666666667},
        {0.1 + 0.2, 0.3},
        {-0.1 - 0.2, -0.3},
        {123456789012.5, 123456789012.0},  // a decimal tie goes to the even digit
        {123456789013.5, 123456789014.0},
        {999999999999.5, 1000000000000.0},  // rounds up to one more digit
        {5e-324, 5e-324},
        {std::numeric_limits<double>::max(), 1.79769313486e+308},
        {1e22, 1e22},
        {1e23, 1e23},
        {0.0430331482912, 0.0430331482912},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.x);
        EXPECT_TRUE(same_double(round_to_output_digits(row.x), row.want));
        EXPECT_TRUE(same_double(round_to_output_digits(row.x), through_text(row.x)));
    }
}

TEST(RoundToOutputDigits, AgreesWithTheTextRoadEverywhere) {
    std::mt19937_64 rng(20240611);
    int mismatches = 0;
    for (int i = 0; i < 400000 && mismatches < 10; ++i) {
        double x = 0;
        if (i % 4 == 0) {
            // Any bit pattern of a finite, non-zero double.
            do {
                x = std::bit_cast<double>(rng());
            } while (!std::isfinite(x) || x == 0.0);
        } else {
            // Magnitudes where the exact road works, and its edges.
            std::uniform_real_distribution<double> mantissa(1.0, 10.0);
            std::uniform_int_distribution<int> exponent(-14, 36);
            x = mantissa(rng) * std::pow(10.0, exponent(rng));
            if (i % 3 == 0) x = std::nextafter(x, 0.0);
            if (i % 5 == 0) x = -x;
        }
        // Halfway numbers of 12 digits, exactly representable or nearly.
        if (i % 7 == 0) x = std::round(x * 2.0) / 2.0 + 0.0;
        if (x == 0.0) continue;
        const double got = round_to_output_digits(x);
        const double want = through_text(x);
        if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(want)) {
            ++mismatches;
            ADD_FAILURE() << "x=" << ko::num::shortest_text(x) << " got "
                          << ko::num::shortest_text(got) << " want "
                          << ko::num::shortest_text(want);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Below the normal doubles an output is printed only where the text shows the
// exact value's 12 digits: down to about 1e-311, depending on the digits.
TEST(PrintsOutputDigits, TheSubnormalGridDecides) {
    const struct {
        long double exact;
        bool prints;
    } rows[] = {
        {0.0L, true},
        {1.0L, true},
        {-19.4339811320566L, true},
        {2.2250738585072014e-308L, true},
        {1.7976931348623157e308L, true},
        {1.8e308L, false},  // beyond the largest double
        {2.49971104176e-310L, true},
        {-2.49971104176e-310L, true},
        {1.23456789012345e-313L, false},     // the grid holds 10 digits there
        {5.73e-322L, true},                  // prints as 5.73e-322, the double nearest it
        {std::ldexp(116.0L, -1074), false},  // that double itself: 5.73116149176e-322
        {4.9406564584124654e-324L, false},   // prints as 5e-324
        {2.4e-324L, false},                  // a non-zero value that would print as 0
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<double>(row.exact));
        EXPECT_EQ(prints_output_digits(row.exact), row.prints);
    }
}

// A value known only to within an error prints below the normal doubles only
// where every value the error allows shows the printed 12 digits; an exact 0
// prints, a 0 that may not be one does not. The normal range is not judged.
TEST(PrintsOutputDigits, TheErrorIntervalMustKeepTheDigits) {
    const struct {
        long double exact;
        long double error;
        bool prints;
    } rows[] = {
        {2.49971104176e-310L, 0.0L, true},
        {2.49971104176e-310L, 1e-323L, true},       // far inside its 12-digit cell
        {2.49971104176e-310L, 2e-321L, false},      // reaches past the 12th digit
        {-4.34583908984e-311L, 9.3e-317L, false},   // some 6 digits known
        {0.0L, 0.0L, true},
        {0.0L, 0x1p-1072L, false},                  // a total that may be 1e-324
        {1.0L, 0.5L, true},                         // the normal range keeps its rule
        {2.2250738585072014e-308L, 1e-310L, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<double>(row.exact));
        EXPECT_EQ(prints_output_digits(row.exact, row.error), row.prints);
    }
}

}  // namespace
}  // namespace ie::procedures
