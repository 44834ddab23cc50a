/*
 * Pins down how an explanation template is filled from a JSON answer, starting with the pieces and
 * ending with whole texts. A JSON value becomes text through format_answer_value,
 * parse_placeholder recognises what follows an opening brace, and fill_explanation replaces
 * placeholders by looking names up under the answer's inputs and outputs. An empty optional means
 * that something had no text, and it spreads: a null inside a list voids the list, and one
 * unfillable placeholder voids the explanation. Braces that form no placeholder are ordinary text.
 */
#include "explain/explanation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "explain/answer_value_text.h"
#include "json/reader.h"

namespace ko::explain {
namespace {

// EXPECT_TRUE is used because the ASSERT macros cannot stand in a function that returns a value;
// after a parse failure the test goes on with a default value.
json::Value parse_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(json::Value());
}

std::optional<std::string> format(std::string_view json_text) {
    return format_answer_value(parse_json(json_text));
}

TEST(FormatAnswerValue, WritesEachKindOfValue) {
    struct Row {
        const char* json;
        const char* text;
    };
    // Whole numbers keep their digits, while numbers with a fraction or exponent are shown with
    // six significant digits. Hence "-0" gives "0" but "-0.0" gives "-0". An object counts as
    // complex when it has re and im, in either order, and nothing else; one member too few or too
    // many prints it as a plain object.
    const Row rows[] = {
        {"3", "3"},
        {"3.0", "3"},
        {"2.5e0", "2.5"},
        {"1E3", "1000"},
        {"0.1234567", "0.123457"},
        {"1234567.0", "1.23457e+06"},
        {"-0", "0"},
        {"-0.0", "-0"},
        {"12345678901234567890", "12345678901234567890"},
        {"-12", "-12"},
        {"1e400", "inf"},
        {"true", "yes"},
        {"false", "no"},
        {R"("ab c")", "ab c"},
        {"[1, true]", "[1, yes]"},
        {"[]", "[]"},
        {"[[1, 2.50], \"x\"]", "[[1, 2.5], x]"},
        {R"({"re": 1, "im": -2})", "1 - 2i"},
        {R"({"im": 2.5, "re": -1})", "-1 + 2.5i"},
        {R"({"re": 1, "im": 0})", "1 + 0i"},
        {R"({"re": 1, "im": -0.0})", "1 - 0i"},
        {R"({"re": 1})", "{re: 1}"},
        {R"({"re": 1, "im": 2, "x": 3})", "{re: 1, im: 2, x: 3}"},
        {R"({"a": 1, "b": [false]})", "{a: 1, b: [no]}"},
        {"{}", "{}"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(format(row.json), std::optional<std::string>(row.text));
    }
}

TEST(FormatAnswerValue, GivesNothingWhereAPartHasNoText) {
    // An object shaped like a complex number does not fall back to the plain form when re is a
    // string: it has no text.
    for (const char* json : {"null", "[1, null]", R"({"a": null})", R"({"re": "1", "im": 2})",
                             R"({"re": 1, "im": null})"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(format(json), std::nullopt);
    }
}

TEST(ParsePlaceholder, ReadsKindNameAndLength) {
    auto placeholder = parse_placeholder("val:Lq} rest");
    ASSERT_TRUE(placeholder.has_value());
    EXPECT_EQ(placeholder->kind, PlaceholderKind::Val);
    EXPECT_EQ(placeholder->name, "Lq");
    // The length runs through the closing brace, "val:Lq}" being 7 characters, and leaves out "
    // rest".
    EXPECT_EQ(placeholder->length, 7u);
    EXPECT_EQ(parse_placeholder("unit:_x9}")->kind, PlaceholderKind::Unit);
    // Kinds are case-sensitive, names cannot be empty or start with a digit, and the brace must
    // follow the name directly. In "foo} {in:x}" the later placeholder is not searched for.
    for (const char* text :
         {"In:x}", "in:9x}", "in:}", "x}", "in:x", "in x}", "in:x y}", "foo} {in:x}", ""}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parse_placeholder(text).has_value());
    }
}

class FillExplanation : public ::testing::Test {
  protected:
    json::Value answer = parse_json(R"({
        "inputs": {
            "x": {"value": 3, "unit": "m"},
            "d": {"value": 3, "unit": "1"},
            "n": {"value": 3, "unit": null},
            "b": {"value": 3},
            "q": {"value": 1.5, "unit": "kg"},
            "both": {"value": 1, "unit": "in-unit"},
            "bad": 7,
            "odd": {"value": 2, "unit": 5}
        },
        "outputs": {
            "both": {"value": 2, "unit": "out-unit"},
            "y": {"value": [1, 2]},
            "none": {"value": null},
            "novalue": {"unit": "s"}
        }
    })");

    std::optional<std::string> fill(std::string_view text) {
        return fill_explanation(text, answer);
    }
};

TEST_F(FillExplanation, FillsValuesWithTheirUnits) {
    EXPECT_EQ(fill("L = {in:x}"), "L = 3 m");
    EXPECT_EQ(fill("{in:d}|{in:n}|{in:b}"), "3|3|3");
    // q is absent from the outputs, so val falls back to the input.
    EXPECT_EQ(fill("{in:q} and {val:q}"), "1.5 kg and 1.5 kg");
    EXPECT_EQ(fill("{out:y}"), "[1, 2]");
    EXPECT_EQ(fill("{in:odd}"), "2 5");
    // novalue has a unit but no value, which is enough for a unit placeholder.
    EXPECT_EQ(fill("{unit:x}/{unit:novalue}"), "m/s");
}

TEST_F(FillExplanation, ValPrefersTheOutputAndInNeverLooksThere) {
    EXPECT_EQ(fill("{val:both}"), "2 out-unit");
    EXPECT_EQ(fill("{unit:both}"), "out-unit");
    EXPECT_EQ(fill("{in:both}"), "1 in-unit");
    EXPECT_EQ(fill("{in:y}"), std::nullopt);
}

TEST_F(FillExplanation, CopiesWhatIsNotAPlaceholder) {
    EXPECT_EQ(fill("{IN:x} {in:9x} {in:} { {x} {in:x"), "{IN:x} {in:9x} {in:} { {x} {in:x");
    EXPECT_EQ(fill("a {b} {in:x}"), "a {b} 3 m");
    EXPECT_EQ(fill("no placeholders"), "no placeholders");
    EXPECT_EQ(fill(""), "");
}

TEST_F(FillExplanation, OneUnfillablePlaceholderGivesNothing) {
    // The unit "1" of d is left out after a value, but asking for it alone fails.
    for (const char* text : {"{in:x} {unit:b}", "{in:missing} {in:x}", "{in:bad}", "{out:none}",
                             "{out:novalue}", "{unit:d}", "{in:x} {out:x}"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(fill(text), std::nullopt);
    }
}

TEST(FillExplanationAnswer, MissingOrOddMembersCountAsEmpty) {
    EXPECT_EQ(fill_explanation("plain", parse_json("[]")), "plain");
    EXPECT_EQ(fill_explanation("{in:x}", parse_json(R"({"inputs": [1]})")), std::nullopt);
    EXPECT_EQ(fill_explanation("{in:x}", parse_json(R"({"inputs": {"x": {"value": -0}}})")), "0");
}

}  // namespace
}  // namespace ko::explain
