// Units after stated numbers and the number lists of list tokens.
#include "ask/question_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "json/writer.h"

namespace ko::ask {
namespace {

// Folds both outcomes into one string: a list that was read comes back as compact JSON, so a row
// also checks how its numbers are spelled, and a refusal comes back as "none".
std::string list_text(std::string_view text) {
    const std::optional<json::Value> list = parse_number_list(text);
    return list ? json::write_compact(*list) : "none";
}

// The separator goes in front of each item but the first, so n = 3 with "1" gives "[1, 1, 1]".
std::string repeated(const char* item, int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i)
        out += (i ? ", " : "") + std::string(item);
    return out + "]";
}

// A comma before the closing bracket, or a number such as +3, turns whole numbers into floats: 4
// stays 4 in "[4.2, 4.5, 4]" but becomes 4.0 in "[4.2, 4.5, 4,]". Three levels of nesting are read
// and four refused; 2000 items are read and 2001 refused, also inside an outer list.
TEST(ParseNumberList, Readings) {
    const struct {
        std::string text;
        const char* want;
    } rows[] = {
        {"[4.2, 4.5, 4]", "[4.2,4.5,4]"},
        {"(4.2, 4.5, 4)", "[4.2,4.5,4]"},
        {" [4.2, 4.5, 4,] ", "[4.2,4.5,4.0]"},
        {"[+3, .5, 3.]", "[3.0,0.5,3.0]"},
        {"[1e3]", "[1e3]"},
        {"[1e16,]", "[1e+16]"},
        {"[]", "[]"},
        {"[[80, 70], [60, 90]]", "[[80,70],[60,90]]"},
        {"[[[1]]]", "[[[1]]]"},
        {"[[[1],]]", "[[[1.0]]]"},
        {"[[[[1]]]]", "none"},
        {"[[[[1],],],]", "none"},
        {"5", "none"},
        {"[1 2]", "none"},
        {"[1,,2]", "none"},
        {"[a]", "none"},
        {"[1-2]", "none"},
        {"[1e999,]", "none"},
        {"[\"1\"]", "none"},
        {"[true]", "none"},
        {"[1, 2] x", "none"},
        {"[1, 2", "none"},
        {"{\"a\": 1}", "none"},
        {repeated("1", 2000), nullptr},
        {repeated("1", 2001), "none"},
        {"[" + repeated("1", 2001) + "]", "none"},
        {"[" + repeated("1", 2001).substr(0, repeated("1", 2001).size() - 1) + ",]]", "none"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.substr(0, 40));
        // A null want asks only that some list is read, as in the row of 2000 items.
        if (row.want)
            EXPECT_EQ(list_text(row.text), row.want);
        else
            EXPECT_NE(list_text(row.text), "none");
    }
}

// Gives the unit and the number of tokens it took after the one at `at`, so "12 m/s" gives "m/s/3"
// for m, / and s. `end` is exclusive, and its default lies beyond the tokens of these questions.
std::string unit_after(std::string_view question, std::size_t at, std::size_t end = 1000) {
    const QuestionTokens tokens = tokenize_question(question);
    const std::optional<UnitReading> unit = read_unit_after(tokens, end, at);
    return unit ? unit->unit_text + "/" + std::to_string(unit->used) : "none";
}

// A space ends a unit, so "m / s" gives only m. In "m^-2/s" the minus and the 2 count as separate
// tokens, which makes six.
TEST(ReadUnitAfter, Readings) {
    EXPECT_EQ(unit_after("12 m/s", 0), "m/s/3");
    EXPECT_EQ(unit_after("12 m / s", 0), "m/1");
    EXPECT_EQ(unit_after("12 kg per day", 0), "kg/1");
    EXPECT_EQ(unit_after("12 (m)", 0), "none");
    EXPECT_EQ(unit_after("12 3 m", 0), "none");
    EXPECT_EQ(unit_after("20 \u00b0C", 0), "\u00b0C/2");
    EXPECT_EQ(unit_after("25 %", 0), "%/1");
    EXPECT_EQ(unit_after("12 m^2", 0), "m^2/3");
    EXPECT_EQ(unit_after("5 MW", 0), "MW/1");
    // Never past the caller's end.
    EXPECT_EQ(unit_after("12 m/s", 0, 2), "m/1");
    EXPECT_EQ(unit_after("12 m/s", 0, 1), "none");
    // Never past seven tokens.
    EXPECT_EQ(unit_after("1 m/s/s/s/s", 0), "m/s/s/s/7");
    // The text at the seventh token ends in "/": the longest earlier reading.
    EXPECT_EQ(unit_after("1 m^-2/s/s", 0), "m^-2/s/6");
}

}  // namespace
}  // namespace ko::ask
