/*
 * Checks which kind json_to_input gives a parsed JSON value and that the content survives the
 * change. Source text goes through parse_json, then json_to_input, and the kind is asserted before
 * the matching accessor is dereferenced. That order matters because an accessor for another kind
 * returns null, as the last test shows.
 */
#include "coerce/given_value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "json/reader.h"

namespace ko::coerce {
namespace {

// A parse failure is recorded with the source text, and the test then carries on with a default
// value.
json::Value parse_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(json::Value());
}

TEST(JsonToInput, WholeNumberTextsWithin64BitsAreInts) {
    struct Row {
        const char* json;
        std::int64_t value;
    };
    // Both ends of the 64-bit range are included. "-0" becomes plain 0, since an integer has no
    // signed zero.
    const Row rows[] = {
        {"7", 7},
        {"1000", 1000},
        {"-0", 0},
        {"-42", -42},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        GivenValue given = json_to_input(parse_json(row.json));
        ASSERT_EQ(given.kind(), GivenKind::Int);
        EXPECT_EQ(*given.as_int(), row.value);
    }
}

TEST(JsonToInput, OtherNumbersAreFloatsByTheirBits) {
    struct Row {
        const char* json;
        double value;
    };
    // Spelling decides the kind: "7.0" and "1e3" are whole but still become floats. Integers one
    // step outside the 64-bit range become floats instead of wrapping, and values too small for a
    // double become zero with their sign kept.
    const Row rows[] = {
        {"7.0", 7.0},
        {"1000.0", 1000.0},
        {"1e3", 1000.0},
        {"-0.0", -0.0},
        {"0.1", 0.1},
        {"9223372036854775808", 9.223372036854776e18},
        {"-9223372036854775809", -9.223372036854776e18},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        GivenValue given = json_to_input(parse_json(row.json));
        ASSERT_EQ(given.kind(), GivenKind::Float);
        // Comparing with == would treat 0.0 and -0.0 as equal; their bits differ.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*given.as_float()),
                  std::bit_cast<std::uint64_t>(row.value));
    }
}

TEST(JsonToInput, NumbersBeyondTheDoubleRangeAreNan) {
    // Both lie beyond the largest double, about 1.8e308, and become nan rather than a signed
    // infinity. nan does not equal itself, hence isnan.
    for (const char* text : {"1e400", "-1e400"}) {
        SCOPED_TRACE(text);
        GivenValue given = json_to_input(parse_json(text));
        ASSERT_EQ(given.kind(), GivenKind::Float);
        EXPECT_TRUE(std::isnan(*given.as_float()));
    }
}

TEST(JsonToInput, StringsAreTextsWithTheSameCharacters) {
    GivenValue given = json_to_input(parse_json(R"("7")"));
    ASSERT_EQ(given.kind(), GivenKind::Text);
    EXPECT_EQ(*given.as_text(), "7");
    GivenValue unicode = json_to_input(parse_json(R"("\u2212 5 \u00b0C")"));
    ASSERT_EQ(unicode.kind(), GivenKind::Text);
    EXPECT_EQ(*unicode.as_text(), "\u2212 5 \u00b0C");
}

TEST(JsonToInput, EverythingElseIsHeldWholeAsJson) {
    for (const char* text :
         {"null", "true", "false", "[1, 2]", R"({"b": [1.50, "x"], "a": null})"}) {
        SCOPED_TRACE(text);
        json::Value value = parse_json(text);
        GivenValue given = json_to_input(value);
        ASSERT_EQ(given.kind(), GivenKind::Json);
        // Numbers inside arrays and objects are not converted, so 1.50 keeps its written form.
        EXPECT_EQ(*given.as_json(), value);  // numbers compare by their text
    }
}

TEST(GivenValue, DefaultIsTheJsonNull) {
    GivenValue given;
    ASSERT_EQ(given.kind(), GivenKind::Json);
    EXPECT_TRUE(given.as_json()->is_null());
    EXPECT_EQ(given.as_text(), nullptr);
    EXPECT_EQ(given.as_int(), nullptr);
    EXPECT_EQ(given.as_float(), nullptr);
}

}  // namespace
}  // namespace ko::coerce
