// Random texts (bytes, including invalid UTF-8, and random characters) through
// every reader of this module: each must answer, never crash. Run under the
// sanitizer build to catch memory and undefined-behaviour faults.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "coerce/coerce_input.h"
#include "coerce/list_text.h"
#include "coerce/number_text.h"
#include "coerce/random_text.h"
#include "coerce/value_text.h"
#include "num/float_text.h"

namespace ko::coerce {
namespace {

// Pieces the readers treat specially, mixed with random bytes and code points.
std::string random_text(std::mt19937& rng) {
    static const std::string SPECIAL[] = {
        "-", "\u2013", "\u2212", ",",      ";",    " ",        "[",   "]",   ".", "e", "_",
        "1", "9",      "A",      "\u00a0", "\xff", "\xe2\x82", "inf", "nan", "/", "+", "\t"};
    return testing::random_text(rng, SPECIAL, 24);
}

TEST(CoerceFuzz, EveryReaderAnswersRandomTexts) {
    std::mt19937 rng(20240611);
    const char* types[] = {"text",   "boolean", "integer", "choice",
                           "vector", "matrix",  "edges",   "x"};
    for (int round = 0; round < 3000; ++round) {
        std::string text = random_text(rng);
        SCOPED_TRACE(text);
        GivenValue value = GivenValue::text(text);
        for (const char* type : types) {
            pack::InputSpec spec;
            spec.symbol = "s";
            spec.type = type;
            spec.choices = {"A", "\u00e9"};
            spec.min_length = 1;
            spec.max_length = 3;
            spec.min = pack::InputBound{-5.0, "-5"};
            auto read = coerce_input(spec, value);
            if (!read && read.error().message) {
                EXPECT_TRUE(read.error().message->starts_with("s: "));
            }
        }
        static_cast<void>(num::parse_float_text(text));
        static_cast<void>(looks_like_integer(text));
        if (looks_like_integer(text)) static_cast<void>(integer_text_value(text));
        static_cast<void>(split_matrix_text(text));
        static_cast<void>(given_value_repr(value));
    }
}

}  // namespace
}  // namespace ko::coerce
