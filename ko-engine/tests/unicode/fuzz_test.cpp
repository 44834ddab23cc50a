// Random bytes through every function: nothing may crash or read out of bounds
// (run under the sanitizer build), and the functions must agree with each other
// on how ill-formed input decodes. The seed is fixed, so a failure reproduces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "unicode/case_mapping.h"
#include "unicode/char_properties.h"
#include "unicode/trace_names.h"
#include "unicode/trim.h"
#include "unicode/utf8.h"

namespace ko::unicode {
namespace {

using testing::code_point_name;

// Bytes weighted towards the interesting ones: ASCII (white space and letters),
// continuation bytes, every kind of lead byte, and pieces of valid sequences
// (Greek sigma, no-break and ideographic space) so that well-formed runs occur.
std::string random_text(std::mt19937& rng) {
    static constexpr std::string_view PIECES[] = {
        " ",    "\t",   "a",      "Z",      "\x80", "\xBF", "\xC0", "\xC2", "\xDF", "\xE0",
        "\xED", "\xEF", "\xF0",   "\xF4",   "\xF5", "\xFF", "\xA0", "\x9F", "\x8F", "\x90",
        "Σ",    "ΟΔ",   "\u00A0", "\u3000", "ß",    "ﬁ",    "😀",    "İ",
    };
    std::uniform_int_distribution<int> length(0, 40);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(PIECES) - 1);
    std::uniform_int_distribution<int> any_byte(0, 255);
    std::string text;
    const int n = length(rng);
    for (int i = 0; i < n; ++i) {
        if (i % 3 == 2) {
            text.push_back(static_cast<char>(any_byte(rng)));
        } else {
            text += PIECES[pick(rng)];
        }
    }
    return text;
}

bool is_within(std::string_view part, std::string_view whole) {
    return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

TEST(Fuzz, RandomBytesThroughEveryFunction) {
    std::mt19937 rng(20240611);
    for (int round = 0; round < 3000; ++round) {
        // Each text lives in a buffer of exactly its size, so the sanitizer
        // catches a read one byte past the end.
        const std::string source = random_text(rng);
        const std::unique_ptr<char[]> buffer(new char[source.size()]);
        std::copy(source.begin(), source.end(), buffer.get());
        const std::string_view text(buffer.get(), source.size());
        SCOPED_TRACE(round);

        std::size_t iterated = 0;
        std::size_t bytes = 0;
        bool all_valid = true;
        for (auto it = code_points(text).begin(); it != std::default_sentinel; ++it) {
            ASSERT_EQ(it.offset(), bytes);
            ASSERT_GE(it.length(), 1u);
            ASSERT_EQ(code_point_offset(text, iterated), it.offset());
            ASSERT_TRUE(is_scalar_value(*it));
            all_valid = all_valid && it.valid();
            bytes += it.length();
            ++iterated;
        }
        ASSERT_EQ(bytes, text.size());
        ASSERT_EQ(count_code_points(text), iterated);
        ASSERT_EQ(code_point_offset(text, iterated), text.size());
        ASSERT_EQ(code_point_offset(text, iterated + 1), std::nullopt);
        ASSERT_EQ(is_valid_utf8(text), all_valid);

        const std::string valid = make_valid_utf8(text);
        ASSERT_TRUE(is_valid_utf8(valid));
        ASSERT_EQ(count_code_points(valid), iterated);
        ASSERT_EQ(valid == text, all_valid);

        const std::string upper = to_upper(text);
        const std::string lower = to_lower(text);
        ASSERT_TRUE(is_valid_utf8(upper));
        ASSERT_TRUE(is_valid_utf8(lower));
        ASSERT_EQ(upper, to_upper(valid));
        ASSERT_EQ(lower, to_lower(valid));

        const std::string_view trimmed = trim_white_space(text);
        ASSERT_TRUE(is_within(trimmed, text));
        ASSERT_TRUE(is_within(trim_white_space_start(text), text));
        ASSERT_TRUE(is_within(trim_white_space_end(text), text));
        ASSERT_EQ(trim_white_space(trimmed), trimmed);
        if (!trimmed.empty()) {
            ASSERT_FALSE(is_white_space(decode_utf8(trimmed, 0).code_point));
        }

        for (std::size_t offset = 0; offset <= text.size() + 1; ++offset) {
            const Decoded d = decode_utf8(text, offset);
            ASSERT_LE(offset + d.length, std::max(text.size(), offset));
        }
    }
}

TEST(Fuzz, RandomValuesThroughCharacterFunctions) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::uint32_t> any_value;
    std::uniform_int_distribution<std::uint32_t> near_range(0, 0x110100);
    std::string out;
    for (int round = 0; round < 20000; ++round) {
        const char32_t c = round % 2 == 0 ? any_value(rng) : near_range(rng);
        SCOPED_TRACE(code_point_name(c));
        (void)is_white_space(c);
        (void)is_alphabetic(c);
        (void)is_uppercase(c);
        (void)is_lowercase(c);
        (void)is_numeric(c);
        const std::optional<int> digit = decimal_digit_value(c);
        ASSERT_EQ(digit.has_value(), is_decimal_digit(c));
        if (digit) {
            ASSERT_TRUE(*digit >= 0 && *digit <= 9);
        }
        const CharMapping upper = char_to_upper(c);
        const CharMapping lower = char_to_lower(c);
        ASSERT_TRUE(upper.size >= 1 && upper.size <= CharMapping::MAX_SIZE);
        ASSERT_TRUE(lower.size >= 1 && lower.size <= CharMapping::MAX_SIZE);
        ASSERT_TRUE(is_valid_utf8(upper.text()));
        out.clear();
        append_utf8(out, c);
        ASSERT_TRUE(is_valid_utf8(out));
    }
}

}  // namespace
}  // namespace ko::unicode
