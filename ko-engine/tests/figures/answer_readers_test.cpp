/*
 * Checks the readers that turn JSON values, typed text and answer rows into numbers, and the
 * writers that turn values into short labels. A reader that cannot use its input returns
 * std::nullopt instead of a partial or default value, and many cases pin down that border. Row
 * labels build on the number, complex and category texts, so a change to one of those can show up
 * in the row tests as well.
 */
#include "figures/answer_readers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "figure_test_support.h"
#include "figures/value_texts.h"
#include "pyfmt/format_sig.h"

namespace ko::figures {
namespace {

using testing::parse_json;
using testing::row;

TEST(GivenValueText, QuotesWhatCouldBeTyped) {
    // A real keeps its ".0" so that it reads apart from the integer 2 below.
    EXPECT_EQ(given_value_text(coerce::GivenValue::real(2.0)), "2.0");
    EXPECT_EQ(given_value_text(coerce::GivenValue::real(1e-5)), "1e-05");
    EXPECT_EQ(given_value_text(coerce::GivenValue::real(100000.0)), "100000.0");
    EXPECT_EQ(given_value_text(coerce::GivenValue::integer(2)), "2");
    EXPECT_EQ(given_value_text(coerce::GivenValue::integer(-7)), "-7");
    EXPECT_EQ(given_value_text(coerce::GivenValue::text("1200 kg")), "1200 kg");
    EXPECT_EQ(given_value_text(coerce::GivenValue::json(parse_json("true"))), "true");
    EXPECT_EQ(given_value_text(coerce::GivenValue::json(parse_json("false"))), "false");
    EXPECT_EQ(given_value_text(coerce::GivenValue::json(parse_json("\"x\""))), "x");
    // Of the JSON kinds only booleans and strings have a text here; even the number 3 gives none,
    // unlike a real or an integer.
    for (const char* none : {"null", "3", "[1, 2]", "{\"a\": 1}"})
        EXPECT_EQ(given_value_text(coerce::GivenValue::json(parse_json(none))), std::nullopt) << none;
}

TEST(ComplexValues, ReadOnlyFiniteNumbersAndPairs) {
    using Pair = std::pair<double, double>;
    EXPECT_EQ(read_complex(parse_json(R"({"re": 1.5, "im": -2})")), Pair(1.5, -2.0));
    EXPECT_EQ(read_complex(parse_json("4")), Pair(4.0, 0.0));
    // Both parts must be finite numbers: a missing part, a part given as text or one that
    // overflows spoils the pair.
    for (const char* none : {R"({"re": 1})", R"({"re": 1, "im": "2"})", R"({"re": 1, "im": 1e400})",
                             "1e400", "\"1\"", "[1, 2]", "null"})
        EXPECT_EQ(read_complex(parse_json(none)), std::nullopt) << none;
    EXPECT_EQ(complex_text(1.5, -2.0), "1.5 - 2i");
    EXPECT_EQ(complex_text(3.0, 0.0), "3");
    EXPECT_EQ(complex_text(0.0, 1.23456), "0 + 1.235i");
}

TEST(CutText, CountsCharactersAndDropsTrailingBlanks) {
    EXPECT_EQ(cut_text("short", 5), "short");
    EXPECT_EQ(cut_text("abcdef", 5), "ab...");
    EXPECT_EQ(cut_text("ab  cdef", 7), "ab...");  // "ab  " trimmed before the dots
    EXPECT_EQ(cut_text("ääääää", 5), "ää...");      // characters, not bytes
    // Five characters but nine bytes in UTF-8, so a limit on bytes would wrongly cut this text.
    EXPECT_EQ(cut_text("ääääa", 5), "ääääa");
    EXPECT_EQ(cut_text(std::string(30, 'x'), 28), std::string(25, 'x') + "...");
}

TEST(CategoryText, TakesBooleansAndShortStrings) {
    EXPECT_EQ(category_text(parse_json("true")), "yes");
    EXPECT_EQ(category_text(parse_json("false")), "no");
    EXPECT_EQ(category_text(parse_json("\"" + std::string(48, 'a') + "\"")), std::string(48, 'a'));
    // One character over the limit of 48 gives no category at all; the text is not shortened.
    EXPECT_EQ(category_text(parse_json("\"" + std::string(49, 'a') + "\"")), std::nullopt);
    EXPECT_EQ(category_text(parse_json("1")), std::nullopt);
    EXPECT_EQ(category_text(parse_json("null")), std::nullopt);
}

TEST(RowValueLabel, WritesEachKindOfValue) {
    struct Case {
        AnswerRow row;
        std::optional<std::string> label;
    };
    // The unit "1" is left out, and so is the unit of a complex value. A list shows at most four
    // entries before the dots, and one entry that is no number costs the whole label.
    const Case cases[] = {
        {row("Q", "489.8979485566", "units"), "Q = 489.9 units"},
        {row("rho", "0.5", "1"), "rho = 0.5"},
        {row("x", "1e400"), std::nullopt},
        {row("z", R"({"re": 1, "im": -2})", "m"), "z = 1 - 2i"},
        {row("v", "[1, 2.5, 3]", "s"), "v = [1, 2.5, 3] s"},
        {row("v", "[1, 2, 3, 4, 5]"), "v = [1, 2, 3, 4, ...]"},
        {row("v", "[1, \"a\"]"), std::nullopt},
        {row("v", "[]"), std::nullopt},
        {row("ok", "true"), "ok = yes"},
        {row("rule", "\"SPT\""), "rule = SPT"},
        {row("o", R"({"a": 1})"), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(row_value_label(c.row), c.label) << c.row.name;
    // Builds 401 plain numbers, 0 to 400. Unlike the list of five above, this one is refused for
    // its length, not shortened.
    std::string list = "[";
    for (int i = 0; i < 401; ++i) list += (i ? "," : "") + std::to_string(i);
    EXPECT_EQ(row_value_label(row("long", list + "]")), std::nullopt);
}

TEST(LabelNumber, NeverARoundNumberOfOneDigitTheValueIsNot) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {0.99998, "0.99998"},             // not "1"
        {0.99999999975, "0.9999999997"},  // the double lies just below ...75
        {2.00004e-05, "2.00004e-05"},     // not "2e-05"
        {0.19999, "0.19999"},
        {1.0, "1"},  // the value itself
        {100.0, "100"},
        {2e-05, "2e-05"},
        {0.0, "0"},
        {1.0 + 1e-14, "1"},         // the same to 12 digits
        {489.8979485566, "489.9"},  // more than one digit: as before
    };
    for (const Case& c : cases)
        EXPECT_EQ(label_number(c.x), c.text) << c.x;
    // As a property: the text reads the value to 4 digits, or it is not a
    // one-digit round number unless the value is one to 12 digits.
    for (int e = -12; e <= 12; ++e)
        for (const double m : {0.99998, 0.999999999, 1.00001, 2.000049, 4.99996, 9.99999999999}) {
            const double x = m * std::pow(10.0, e);
            const std::string text = label_number(x);
            const double read = std::stod(text);
            // Rounding to 4 digits moves a value by at most half a unit in the fourth digit, which
            // is 5e-4 of the value when it starts with 1.
            EXPECT_LE(std::fabs(read - x), 5e-4 * std::fabs(x)) << text;
            // Were 0.99998 written as "1", its 12-digit text would differ from 1, and rounding 1
            // to one digit would give 1 again, so the inner check would fail.
            if (std::stod(pyfmt::format_sig(x, 12)) != read) {
                EXPECT_NE(std::stod(pyfmt::format_sig(read, 1)), read) << x << " " << text;
            }
        }
    EXPECT_EQ(row_value_label(row("availability", "0.99998")), "availability = 0.99998");
}

TEST(ReadOutputValue, FindsWholeOutputsAndEntries) {
    const std::vector<AnswerRow> rows = {row("a", "2"), row("list", "[1, 2, 1e400]"),
                                         row("a", "3"), row("t", "\"x\"")};
    EXPECT_EQ(read_output_value(rows, {std::nullopt, "a"}), 2.0);  // the first row of that name
    EXPECT_EQ(read_output_value(rows, {1, "list"}), 2.0);
    // Entry 2 is 1e400, which is not finite. It spoils only itself: entry 1 of the same list was
    // read just above.
    EXPECT_EQ(read_output_value(rows, {2, "list"}), std::nullopt);
    EXPECT_EQ(read_output_value(rows, {3, "list"}), std::nullopt);
    EXPECT_EQ(read_output_value(rows, {std::nullopt, "list"}), std::nullopt);
    EXPECT_EQ(read_output_value(rows, {0, "a"}), std::nullopt);
    EXPECT_EQ(read_output_value(rows, {std::nullopt, "t"}), std::nullopt);
    EXPECT_EQ(read_output_value(rows, {std::nullopt, "missing"}), std::nullopt);
    EXPECT_EQ(output_short_name({std::nullopt, "q"}), "q");
    // Indexes count from 0 in the reference but from 1 in the text shown.
    EXPECT_EQ(output_short_name({1, "q"}), "q[2]");
}

TEST(ReadNumberUnit, SplitsANumberFromItsUnit) {
    using Read = std::optional<std::pair<double, std::string>>;
    struct Case {
        const char* text;
        Read read;
    };
    // What follows the number must look like a unit. A slash may stand inside one, as in "m/s",
    // but a rest that starts with an operator, a parenthesis or a dot is refused, so "7 / 2" never
    // reads as 7. The Unicode minus sign counts as a minus.
    const Case cases[] = {
        {"12.5 kg", Read({12.5, "kg"})},
        {"  -3  ", Read({-3.0, ""})},
        {"\u22123 m", Read({-3.0, "m"})},
        {"+.5e2s", Read({50.0, "s"})},
        {"5em", Read({5.0, "em"})},  // no exponent digits: "em" is the unit
        {"2E-3 m/s", Read({0.002, "m/s"})},
        {"7 (units)", std::nullopt},
        {"7 * 2", std::nullopt},
        {"7 -2", std::nullopt},
        {"7 / 2", std::nullopt},
        {"7^2", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"kg", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(read_number_unit(c.text), c.read) << c.text;
}

TEST(ReadNumberList, IsAllOrNothing) {
    // An empty list is a valid result, not a failure, so callers must tell an empty vector from
    // std::nullopt.
    EXPECT_EQ(read_number_list(*parse_json("[]").as_array()), std::vector<double>{});
    // The parentheses around the vector are needed: the preprocessor would otherwise split the
    // macro argument at the comma inside the braces.
    EXPECT_EQ(read_number_list(*parse_json("[1, 2.5]").as_array()), (std::vector<double>{1, 2.5}));
    EXPECT_EQ(read_number_list(*parse_json("[1, null]").as_array()), std::nullopt);
    EXPECT_EQ(read_number_list(*parse_json("[1e400]").as_array()), std::nullopt);
}

}  // namespace
}  // namespace ko::figures
