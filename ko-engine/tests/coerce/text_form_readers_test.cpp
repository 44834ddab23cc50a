// The readers of input texts at their edges: sign handling of whole-number
// texts, and random texts (bytes, invalid UTF-8, random characters) through
// every text reader and display text, which must answer and never crash. Run
// under the sanitizer build to catch memory and undefined-behaviour faults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <expected>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "coerce/given_value.h"
#include "coerce/list_text.h"
#include "coerce/number_text.h"
#include "coerce/random_text.h"
#include "coerce/value_text.h"
#include "json/reader.h"
#include "num/float_text.h"
#include "unicode/utf8.h"

namespace ko::coerce {
namespace {

// One sign at most: a second sign after the first is no integer, even when the
// caller did not ask looks_like_integer first.
TEST(IntegerTextValue, TakesOneSignOnly) {
    struct Row {
        const char* text;
        std::optional<std::int64_t> value;
    };
    const Row rows[] = {
        {"+-5", std::nullopt},
        {"+\u22125", std::nullopt},
        {"-+5", std::nullopt},
        {"--5", std::nullopt},
        {"\u2212-5", std::nullopt},
        {"+", std::nullopt},
        {"\u2212", std::nullopt},
        {"", std::nullopt},
        {"+_5", 5},  // grouping marks go before the sign is looked at
        {"-0", 0},
        {" +12,345 ", 12345},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(integer_text_value(row.text), row.value);
    }
}

// Pieces the readers treat specially, mixed with random bytes and code points.
std::string random_text(std::mt19937& rng) {
    static const std::string SPECIAL[] = {
        "-",      "\u2212", ",",      ";",   " ",        "[",    "]",        "]]",
        "[[",     ".",      "e",      "E",   "_",        "1",    "0",        "9",
        "+",      "\t",     "inf",    "nan", "Infinity", "\xff", "\xe2\x88", "\xc0\x80",
        "\u00a0", "\u3000", "\u2028", "'",   "\"",       "\\"};
    return testing::random_text(rng, SPECIAL, 32);
}

TEST(TextFormReadersFuzz, EveryReaderAnswersRandomTexts) {
    std::mt19937 rng(20240719);
    for (int round = 0; round < 4000; ++round) {
        const std::string text = random_text(rng);
        SCOPED_TRACE(text);
        const GivenValue given = GivenValue::text(text);

        std::expected<double, std::string> number = read_number(given, "x");
        if (number) {
            EXPECT_TRUE(std::isfinite(*number));
        } else {
            EXPECT_TRUE(number.error().starts_with("x: ")) << number.error();
        }
        static_cast<void>(num::parse_float_text(text));
        if (looks_like_integer(text)) static_cast<void>(integer_text_value(text));
        static_cast<void>(integer_text_value(text));

        for (const std::string& item : split_list_text(text))
            EXPECT_FALSE(item.empty());
        for (const std::string& row : split_matrix_text(text))
            EXPECT_FALSE(row.empty());
        EXPECT_EQ(text_characters(text).size(), unicode::count_code_points(text));
        EXPECT_TRUE(given_sequence_items(given).has_value());
        EXPECT_FALSE(given_list_items(given).has_value());
        static_cast<void>(given_value_repr(given));
        EXPECT_EQ(given_text(given), text);

        // The same text as a JSON string, and as a JSON document when it is one.
        const json::Value string_value = json::Value::string(text);
        static_cast<void>(read_number(GivenValue::json(string_value), "x"));
        static_cast<void>(json_value_text(string_value));
        if (std::expected<json::Value, std::string> document = json::parse(text)) {
            const GivenValue from_json = json_to_input(*document);
            static_cast<void>(read_number(from_json, "x"));
            static_cast<void>(given_value_repr(from_json));
            static_cast<void>(given_sequence_items(from_json));
            static_cast<void>(json_value_text(*document));
        }
    }
}

// Texts made only of the characters the readers cut or strip at.
TEST(TextFormReadersFuzz, SeparatorOnlyTextsGiveNoItems) {
    for (const char* text : {"", " ", ",", ";", "[]", "[,;]", " ; ; ", "\u3000,\u00a0"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(split_list_text(text), std::vector<std::string>{});
    }
    for (const char* text : {"", ";", " ; ;", "[[]]", "[[ ]]", "[[]] [[]]", "[[ ], [ ]]"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(split_matrix_text(text), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace ko::coerce
