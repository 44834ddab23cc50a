/*
 * Table-driven checks of how a text is split into a value and a unit, and of how a parsed JSON
 * value becomes such a pair. Both tests share one row type: the first hands the given text
 * straight to the splitter, the second parses it as JSON before reading it. In the second table a
 * unit comes out of a JSON string alone; numbers, arrays and objects give value text with an empty
 * unit.
 */
#include "search/read_value.h"

#include <gtest/gtest.h>

#include <string>

#include "json/reader.h"

namespace korvel::desktop {
namespace {

struct Case {
    const char* given;
    const char* value;
    const char* unit;
};

TEST(SplitNumberAndUnit, SplitsOnlyAtWhiteSpaceAfterALeadingNumber) {
    const Case cases[] = {
        {"12 kg", "12", "kg"},
        {"12kg", "12kg", ""},
        {"-1.5e3 m/s", "-1.5e3", "m/s"},
        {".5 h", ".5", "h"},
        {". h", ". h", ""},
        {"+3 units per hour", "+3", "units per hour"},
        {"- kg", "- kg", ""},
        {"12", "12", ""},
        {"1e5 s", "1e5", "s"},
        {"2E-3 m", "2E-3", "m"},
        // An "e" that starts no exponent ends the number where it stands.
        {"1e h", "1e h", ""},
        {"3e+ kg", "3e+ kg", ""},
        {"1e5x s", "1e5x s", ""},
        {"1.2.3 x", "1.2.3", "x"},
        {"12 \t kg", "12", "kg"},
        // White space is a code point: a no-break space is two bytes, an em space three.
        {"12\u00a0kg", "12", "kg"},
        {"12\u2003kg\u3000", "12", "kg"},
        {"12\u00e9", "12\u00e9", ""},
        {"kg 12", "kg 12", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const ValueText text = split_number_and_unit(c.given);
        EXPECT_EQ(text.value, c.value);
        EXPECT_EQ(text.unit, c.unit);
    }
}

TEST(ReadValueText, EachJsonKindHasItsText) {
    // Numbers keep their source spelling, so 2.50 stays 2.50. A flat array is joined with comma
    // and space and its strings are not trimmed, but one nested array or object turns the whole
    // into compact JSON.
    const Case cases[] = {
        {"null", "", ""},
        {"true", "true", ""},
        {"false", "false", ""},
        {"2.50", "2.50", ""},
        {"-1e3", "-1e3", ""},
        {R"("  12 kg ")", "12", "kg"},
        {R"("\u00a012kg\u00a0")", "12kg", ""},
        {R"("fifo")", "fifo", ""},
        {"[1, 2, 3]", "1, 2, 3", ""},
        {R"(["a", " b ", null, true, 1.50])", "a,  b , null, true, 1.50", ""},
        {R"(["12 kg"])", "12 kg", ""},
        {"[]", "", ""},
        {"[[1, 2], [3]]", "[[1,2],[3]]", ""},
        {R"([1, {"a": 2}])", R"([1,{"a":2}])", ""},
        {R"({"a": [1, 2], "b": "x y"})", R"({"a":[1,2],"b":"x y"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const auto value = ko::json::parse(c.given);
        // Leaves the test before an empty parse result would be dereferenced.
        ASSERT_TRUE(value.has_value());
        const ValueText text = read_value_text(*value);
        EXPECT_EQ(text.value, c.value);
        EXPECT_EQ(text.unit, c.unit);
    }
}

}  // namespace
}  // namespace korvel::desktop
