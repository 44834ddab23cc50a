/*
 * Runs coerce_input on one given value at a time and checks either the typed InputValue it returns
 * or the exact wording of its refusal. The helpers build both arguments: a bare spec, which a test
 * then narrows with lengths, bounds or choices, and a value made from plain text or parsed JSON.
 * Results go three ways: compared directly with an InputValue, turned into a message by refusal,
 * or tested by is_mismatch for an error that has no message. Tests share no state, but several
 * change their spec as they go, so later expectations depend on the limits set above them.
 */
#include "coerce/coerce_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coerce/value_text.h"
#include "json/reader.h"

namespace ko::coerce {
namespace {

// Text that does not parse is reported by EXPECT_TRUE, which, unlike ASSERT_TRUE, may stand in a
// function that returns a value. value_or then supplies a default value, so an empty result is not
// dereferenced.
GivenValue from_json(std::string_view text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return json_to_input(value.value_or(json::Value()));
}

GivenValue text(std::string value) {
    return GivenValue::text(std::move(value));
}

pack::InputSpec spec_of(std::string symbol, std::string type) {
    pack::InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.type = std::move(type);
    return spec;
}

// Folds three outcomes into one string, so a single comparison tells them apart: "(read)" for
// success, "(mismatch)" for an error without a message, otherwise the message itself.
std::string refusal(const pack::InputSpec& spec, const GivenValue& value) {
    auto read = coerce_input(spec, value);
    if (read) return "(read)";
    return read.error().message.value_or("(mismatch)");
}

// The success test must come first, because error() may only be called on a result that holds no
// value.
bool is_mismatch(const pack::InputSpec& spec, const GivenValue& value) {
    auto read = coerce_input(spec, value);
    return !read && read.error().is_mismatch();
}

TEST(CoerceInput, RefusesTypesItDoesNotKnow) {
    // Type names match by exact case, so "Text" is unknown although "text" is a type.
    EXPECT_EQ(refusal(spec_of("x", "number"), text("1")), "x: unknown input type 'number'");
    EXPECT_EQ(refusal(spec_of("x", ""), text("1")), "x: unknown input type ''");
    EXPECT_EQ(refusal(spec_of("x", "Text"), text("1")), "x: unknown input type 'Text'");
}

TEST(CoerceText, CountsCharactersNotBytes) {
    pack::InputSpec spec = spec_of("s", "text");
    spec.min_length = 4;
    EXPECT_EQ(refusal(spec, text("\u00e9\u00e9\u00e9")), "s: needs at least 4 entries, got 3");
    // Outer spaces are kept and counted: " ab " is exactly four characters, just enough for the
    // minimum.
    EXPECT_EQ(coerce_input(spec, text(" ab ")), InputValue::text(" ab "));
    spec.min_length.reset();
    spec.max_length = 2;
    EXPECT_EQ(refusal(spec, text("abc")), "s: allows at most 2 entries, got 3");
    // A JSON string is taken whole, beyond the limit.
    EXPECT_EQ(coerce_input(spec, GivenValue::json(json::Value::string("abcdef"))),
              InputValue::text("abcdef"));
    EXPECT_EQ(refusal(spec, GivenValue::integer(5)), "s: expected text, got 5");
    EXPECT_EQ(refusal(spec, from_json("null")), "s: expected text, got None");
}

TEST(CoerceBoolean, ReadsYesNoWordsInAnyCase) {
    pack::InputSpec spec = spec_of("b", "boolean");
    struct Row {
        GivenValue value;
        bool flag;
    };
    // Words are trimmed and matched without regard to case, and the integers 0 and 1 also count as
    // flags.
    const Row rows[] = {
        {text("Yes"), true},
        {text("  TRUE  "), true},
        {text("1"), true},
        {text("no"), false},
        {text("False"), false},
        {GivenValue::integer(0), false},
        {GivenValue::integer(1), true},
        {from_json("true"), true},
        {from_json("false"), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(given_value_repr(row.value));
        EXPECT_EQ(coerce_input(spec, row.value), InputValue::boolean(row.flag));
    }
    EXPECT_EQ(refusal(spec, text("on")), "b: expected true or false, got 'on'");
    EXPECT_EQ(refusal(spec, text("y")), "b: expected true or false, got 'y'");
    // The real 1.0 is refused even though the integer 1 and the text "1" are read as true.
    EXPECT_EQ(refusal(spec, GivenValue::real(1.0)), "b: expected true or false, got 1.0");
    // GivenValue::json holds the string as JSON, whereas json_to_input would turn it into a text.
    // Held this way, even a yes word is refused.
    EXPECT_EQ(refusal(spec, GivenValue::json(json::Value::string("yes"))),
              "b: expected true or false, got 'yes'");
}

TEST(CoerceInteger, ReadsWholeNumbersWrittenExactly) {
    pack::InputSpec spec = spec_of("n", "integer");
    struct Row {
        GivenValue value;
        std::int64_t whole;
    };
    // Commas may group digits, U+2212 works as a minus sign, and "2.0" or "1e3" pass because their
    // value is whole. INT64_MAX as text must not pass through a double, which would round it up to
    // 2^63. The real 9007199254740992.0 is 2^53, up to which a double holds every whole number
    // exactly.
    const Row rows[] = {
        {text("1,000"), 1000},
        {text("\u22125"), -5},
        {text("2.0"), 2},
        {text("1e3"), 1000},
        {GivenValue::real(3.0), 3},
        {from_json("3.0"), 3},
        {from_json("-0.0"), 0},
        {GivenValue::real(9007199254740992.0), 9007199254740992},
        {GivenValue::integer(INT64_MIN), INT64_MIN},
        {text(" 42 "), 42},
        {text("9223372036854775807"), INT64_MAX},
        {GivenValue::json(json::Value::number(*json::Number::from_text("12"))), 12},
        {GivenValue::json(json::Value::string("7")), 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(given_value_repr(row.value));
        EXPECT_EQ(coerce_input(spec, row.value), InputValue::integer(row.whole));
    }
}

TEST(CoerceInteger, RefusesInTheOrderOfItsSteps) {
    pack::InputSpec spec = spec_of("n", "integer");
    struct Row {
        GivenValue value;
        const char* message;
    };
    // 9007199254740994.0 is whole but lies above 2^53, where doubles skip some integers, so it
    // does not count as written exactly. The JSON number 9223372036854775808 is one past INT64_MAX
    // and arrives as a real, hence its rounded form in the message. JSON true and false get a
    // different refusal from null and [1], and 1e400 has already become nan.
    const Row rows[] = {
        {text("2.5"), "n: expected a whole number written exactly, got '2.5'"},
        {GivenValue::real(2.5), "n: expected a whole number written exactly, got 2.5"},
        {GivenValue::real(9007199254740994.0),
         "n: expected a whole number written exactly, got 9007199254740994.0"},
        {text("99999999999999999999"),
         "n: expected a whole number written exactly, got '99999999999999999999'"},
        {from_json("9223372036854775808"),
         "n: expected a whole number written exactly, got 9.223372036854776e+18"},
        {text("abc"), "n: 'abc' is not a number"},
        {from_json("true"), "n: expected a whole number, got True"},
        {from_json("false"), "n: expected a whole number, got False"},
        {from_json("null"), "n: None is not a number"},
        {from_json("[1]"), "n: [1] is not a number"},
        {text("inf"), "n: 'inf' is not a finite number"},
        {from_json("1e400"), "n: nan is not a finite number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(refusal(spec, row.value), row.message);
    }
}

TEST(CoerceInteger, AppliesItsBounds) {
    pack::InputSpec spec = spec_of("n", "integer");
    // An InputBound pairs the number to compare with the text to show. The maximum need not be
    // whole: with 2.5, the value 2 passes and 3 is refused.
    spec.min = pack::InputBound{1.0, "1"};
    spec.max = pack::InputBound{2.5, "2.5"};
    EXPECT_EQ(refusal(spec, GivenValue::integer(0)), "n: must be at least 1, got 0");
    EXPECT_EQ(refusal(spec, text("3")), "n: must be at most 2.5, got 3");
    EXPECT_EQ(coerce_input(spec, text("2")), InputValue::integer(2));
    // The bound is shown as its text spells it, while the refused value is shortened, so
    // -2000000000 appears as -2e+09.
    spec.min = pack::InputBound{-1e9, "-1000000000"};
    EXPECT_EQ(refusal(spec, GivenValue::integer(-2000000000)),
              "n: must be at least -1000000000, got -2e+09");
}

TEST(CoerceChoice, GivesTheChoiceAsDeclared) {
    pack::InputSpec spec = spec_of("policy", "choice");
    // Matching ignores case and outer spaces, but the result takes the declared spelling, so "
    // fifo " gives "FIFO".
    spec.choices = {"FIFO", "LIFO"};
    EXPECT_EQ(coerce_input(spec, text("  fifo ")), InputValue::text("FIFO"));
    EXPECT_EQ(coerce_input(spec, text("Lifo")), InputValue::text("LIFO"));
    EXPECT_EQ(refusal(spec, text("abc")), "policy: one of FIFO, LIFO; got 'abc'");
    EXPECT_EQ(refusal(spec, GivenValue::integer(1)), "policy: one of FIFO, LIFO; got 1");

    pack::InputSpec rule = spec_of("rule", "choice");
    rule.choices = {"fcfs", "spt", "lpt", "edd", "cr"};
    EXPECT_EQ(refusal(rule, text("xyz")), "rule: one of fcfs, spt, lpt, edd, cr; got 'xyz'");
    // With no choices declared the text is refused, and the list in the message is blank.
    EXPECT_EQ(refusal(spec_of("c", "choice"), text("a")), "c: one of ; got 'a'");

    pack::InputSpec greek = spec_of("g", "choice");
    greek.choices = {"\u0391\u03a3"};  // "ΑΣ": full lower-casing makes the final sigma "ς"
    // Lower-casing letter by letter would turn the capital sigma into "σ", which does not equal
    // the "ς" that ends the given text.
    EXPECT_EQ(coerce_input(greek, text("\u03b1\u03c2")), InputValue::text("\u0391\u03a3"));
}

TEST(CoerceVector, ReadsListsOfNumbers) {
    pack::InputSpec spec = spec_of("v", "vector");
    EXPECT_EQ(coerce_input(spec, text("[1, 2, 3]")), InputValue::vector({1, 2, 3}));
    EXPECT_EQ(coerce_input(spec, text("")), InputValue::vector({}));
    EXPECT_EQ(coerce_input(spec, from_json(R"([1, "2.5", 3.0])")), InputValue::vector({1, 2.5, 3}));
    // A JSON object contributes its keys and drops its values, so 4 and 5 are read, not 1 and 2.
    EXPECT_EQ(coerce_input(spec, from_json(R"({"4": 1, "5": 2})")), InputValue::vector({4, 5}));
    EXPECT_EQ(refusal(spec, text("1 x 3")), "v: 'x' is not a number");
    EXPECT_EQ(refusal(spec, from_json("[1, true]")), "v: expected a number, got True");
    // A lone number is not taken as a vector of one entry. Like null, it is refused without a
    // message.
    EXPECT_TRUE(is_mismatch(spec, GivenValue::integer(3)));
    EXPECT_TRUE(is_mismatch(spec, from_json("null")));
    spec.min_length = 2;
    EXPECT_EQ(refusal(spec, text("1")), "v: needs at least 2 entries, got 1");
    EXPECT_EQ(refusal(spec, text("x")), "v: 'x' is not a number");  // numbers before lengths
    // The minimum of 2 still holds, so exactly two entries are now allowed.
    spec.max_length = 2;
    EXPECT_EQ(refusal(spec, text("1 2 3")), "v: allows at most 2 entries, got 3");
}

TEST(CoerceMatrix, ReadsRectangularRows) {
    pack::InputSpec spec = spec_of("m", "matrix");
    InputValue two_by_two = InputValue::matrix({{1, 2}, {3, 4}});
    EXPECT_EQ(coerce_input(spec, text("1 2; 3 4")), two_by_two);
    EXPECT_EQ(coerce_input(spec, text("[[1, 2], [3, 4]]")), two_by_two);
    EXPECT_EQ(coerce_input(spec, from_json("[[1, 2], [3, 4]]")), two_by_two);
    // A string standing for a row is split into characters: "12" becomes 1 and 2, not twelve.
    EXPECT_EQ(coerce_input(spec, from_json(R"(["12", "34"])")), two_by_two);
    const char* rectangular = "m: expected a rectangular matrix (rows of equal length)";
    EXPECT_EQ(refusal(spec, text("1 2; 3")), rectangular);
    // An empty row counts as a row of length 0, so it is ragged beside a row of one, in either
    // order.
    EXPECT_EQ(refusal(spec, from_json("[[], [1]]")), rectangular);
    EXPECT_EQ(refusal(spec, from_json("[[1], []]")), rectangular);
    // Nothing ragged: the procedure's own count check names what is missing.
    EXPECT_EQ(coerce_input(spec, text("")), InputValue::matrix({}));
    EXPECT_EQ(coerce_input(spec, from_json("[]")), InputValue::matrix({}));
    // Empty rows from JSON are kept, giving two rows of no entries rather than an empty matrix.
    EXPECT_EQ(coerce_input(spec, from_json("[[], []]")), InputValue::matrix({{}, {}}));
    // ";" ends a row inside brackets too; brackets that do not pair up are refused.
    EXPECT_EQ(coerce_input(spec, text("[[1 2; 3 4]]")), two_by_two);
    EXPECT_EQ(coerce_input(spec, text("[[1, 2]; [3, 4]]")), two_by_two);
    EXPECT_EQ(refusal(spec, text("[[[[1 2; 3 4")), "m: expected a matrix whose brackets pair up");
    EXPECT_EQ(refusal(spec, text("[[1, 2], [3, 4]")), "m: expected a matrix whose brackets pair up");
    // This text is both ragged and not numeric. The number error wins, so entries are read before
    // row lengths are compared.
    EXPECT_EQ(refusal(spec, text("1 x; 3")), "m: 'x' is not a number");
    EXPECT_TRUE(is_mismatch(spec, from_json("[[1, 2], 3]")));
    EXPECT_TRUE(is_mismatch(spec, from_json(R"([["x"], 3])")));  // rows formed before numbers
    EXPECT_TRUE(is_mismatch(spec, GivenValue::real(1.0)));
}

TEST(CoerceEdges, ReadsEdgeTexts) {
    pack::InputSpec spec = spec_of("e", "edges");
    using E = InputEdge;
    struct Row {
        const char* text;
        std::vector<InputEdge> edges;
    };
    // Both ";" and "," end an edge, and empty pieces between them are skipped. A hyphen or an en
    // dash joins two names, and {} means no weight. In "A-B C" the last word is no weight, so the
    // edge runs from a node named "A-B" to "C".
    const Row rows[] = {
        {"A-B 4; B-C 5", {E{"A", "B", 4.0}, E{"B", "C", 5.0}}},
        {"A B, B C", {E{"A", "B", {}}, E{"B", "C", {}}}},
        {"A B 4", {E{"A", "B", 4.0}}},
        {"A\u2013B 4", {E{"A", "B", 4.0}}},
        {"A - B", {E{"A", "B", {}}}},
        {"A-B \u22124", {E{"A", "B", -4.0}}},
        {"A-B 1e3;", {E{"A", "B", 1000.0}}},
        {"A-B C", {E{"A-B", "C", {}}}},
        {"", {}},
        {" ; ,", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(coerce_input(spec, text(row.text)), InputValue::edges(row.edges));
    }
}

TEST(CoerceEdges, RefusesEdgeTexts) {
    pack::InputSpec spec = spec_of("e", "edges");
    struct Row {
        const char* text;
        const char* message;
    };
    // U+2212 can sign a weight but does not join names as the en dash does. "." and "1..2" are
    // tried as weights and fail as numbers, unlike the "C" of "A-B C", which is read as a name.
    const Row rows[] = {
        {"A-B 4, B-C", "e: give a weight for every edge or for none"},
        {"A", "e: cannot read the edge 'A'; write 'A-B 4' or 'A B 4'"},
        {"A-B 1;  C  ; D-E", "e: cannot read the edge 'C'; write 'A-B 4' or 'A B 4'"},
        {"A\u2212B", "e: cannot read the edge 'A\u2212B'; write 'A-B 4' or 'A B 4'"},
        {"A-B .", "e: '.' is not a number"},
        {"A B C D", "e: cannot read the edge 'A B C D'; write 'A-B 4' or 'A B 4'"},
        {"A-B 1..2", "e: '1..2' is not a number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(refusal(spec, text(row.text)), row.message);
    }
    // Empty text gives an empty edge list when no minimum is set, so only the length check refuses
    // it here.
    spec.min_length = 1;
    EXPECT_EQ(refusal(spec, text("")), "e: needs at least 1 entries, got 0");
}

TEST(CoerceEdges, ReadsEdgeArrays) {
    pack::InputSpec spec = spec_of("e", "edges");
    using E = InputEdge;
    // Node names are trimmed, and a weight may be a number or a numeric string.
    EXPECT_EQ(coerce_input(spec, from_json(R"([["A", "B", 4], [" B ", "C", "2.5"]])")),
              InputValue::edges({E{"A", "B", 4.0}, E{"B", "C", 2.5}}));
    // The string "AB" is split into its two characters, as if it were ["A", "B"], and numeric
    // names become text.
    EXPECT_EQ(coerce_input(spec, from_json(R"(["AB", [1, 2]])")),
              InputValue::edges({E{"A", "B", {}}, E{"1", "2", {}}}));
    EXPECT_EQ(refusal(spec, from_json(R"([["A"]])")),
              "e: each edge is (u, v) or (u, v, weight); got ['A']");
    EXPECT_EQ(refusal(spec, from_json(R"([["A", "B", 1, 2]])")),
              "e: each edge is (u, v) or (u, v, weight); got ['A', 'B', 1, 2]");
    EXPECT_EQ(refusal(spec, from_json(R"([["", "B"]])")),
              "e: an edge needs two node names; got ['', 'B']");
    // A null weight is not the same as a missing one: the third item is present, so it must be a
    // number.
    EXPECT_EQ(refusal(spec, from_json(R"([["A", "B", null]])")), "e: None is not a number");
    EXPECT_EQ(refusal(spec, from_json(R"([["A", "B", 1], ["B", "C"]])")),
              "e: give a weight for every edge or for none");
    // Node names of other kinds keep their display text ("None", "1.5").
    EXPECT_EQ(coerce_input(spec, from_json(R"([[null, 1.5]])")),
              InputValue::edges({E{"None", "1.5", {}}}));
    EXPECT_TRUE(is_mismatch(spec, from_json("[1]")));
    EXPECT_TRUE(is_mismatch(spec, GivenValue::integer(1)));
    EXPECT_TRUE(is_mismatch(spec, from_json(R"([["A"], 2])")));  // items before tuples
}

}  // namespace
}  // namespace ko::coerce
