// The engine's answer read back into the page's record, from result texts
// written by hand: the rows, their names, values and units, the method line,
// the assumptions and the explanation with its fallbacks.
#include "compute/result_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvel::desktop {
namespace {

// The third argument here is the meaning, and the type is always a number. Both units are left at
// their defaults.
FormInput input(std::string name, std::string value, std::string meaning = "") {
    FormInput made;
    made.name = std::move(name);
    made.meaning = std::move(meaning);
    made.input_type = "number";
    made.value = std::move(value);
    return made;
}

// The key must match the one used in display(), or neither meanings nor explanations would be
// found. One input has a meaning and the other none, so both cases can be tested; "007" and "2.50"
// show whether an explanation reads typed values or raw text.
ComputeForm form_for(std::optional<std::string> target = std::nullopt) {
    ComputeForm form;
    form.key = "ie_demo";
    form.target = std::move(target);
    form.inputs = {input("count", "007", "pieces in a lot"), input("rate", "2.50")};
    return form;
}

// Display data with one capability and, when given, its explanation texts.
PackData display(std::optional<std::string> standard = std::nullopt,
                 std::optional<std::string> short_text = std::nullopt) {
    PackData data;
    CapData cap;
    // "count" is also an input of the form, which sets the two sources of a meaning against each
    // other; the doubled "Q" shows which of two equal symbols is taken.
    cap.outputs = {{"count", "a count the display data names", ""},
                   {"Q", "order quantity", "units"},
                   {"Q", "a second Q, never read", ""}};
    data.caps.emplace("ie_demo", std::move(cap));
    // With neither text given no entry is made at all, a different case from an entry holding
    // empty texts. The parameters come standard first, but the struct is filled short first.
    if (standard || short_text) data.explain.emplace("ie_demo", Explain{short_text, standard});
    return data;
}

// Holds the fields compared as one value, with a defaulted equality so that whole vectors can be
// compared. The meaning is left out and has a test of its own.
struct Row {
    std::string name, value_text, exact_text, unit;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rows_of(const ResultView& view) {
    std::vector<Row> rows;
    for (const ResultRow& row : view.rows)
        rows.push_back({row.name, row.value_text, row.exact_text, row.unit});
    return rows;
}

// A filled "values" list wins over the single value, while an empty one falls back to it. The
// shown text is rounded, 0.666666666667 to 0.666667, and the exact text keeps the digits received.
// The unit "1" marks a plain number and is shown as no unit.
TEST(ReadResultView, RowsFromValuesOrTheSingleValue) {
    const struct {
        const char* result;
        std::optional<std::string> form_target;
        std::vector<Row> rows;
    } cases[] = {
        // One row per "values" triple; the engine's digits kept beside the shown value.
        {R"({"outcome":"SOLVED","values":[["Q",0.666666666667,"units"],["n",2,"1"]]})",
         {},
         {{"Q", "0.666667", "0.666666666667", "units"}, {"n", "2", "2", ""}}},
        {R"({"outcome":"SOLVED","values":[["a",null,""],["b",true,""],["c",false,""],["d","FIFO",""]]})",
         {},
         {{"a", "none", "null", ""},
          {"b", "true", "true", ""},
          {"c", "false", "false", ""},
          {"d", "FIFO", "FIFO", ""}}},
        // Triples that are short or not arrays: an empty name, a null value, no unit.
        {R"({"outcome":"SOLVED","values":[7,["x"],[3,4,5],["y",1]]})",
         {},
         {{"", "none", "null", ""},
          {"x", "none", "null", ""},
          {"", "4", "4", ""},
          {"y", "1", "1", ""}}},
        // "unit" belongs to a single value only.
        {R"({"outcome":"SOLVED","value":9,"unit":"kg","values":[["Q",1.5,"units"]]})",
         {},
         {{"Q", "1.5", "1.5", "units"}}},
        // A single value: named by the result's target, else the form's, else "value".
        {R"({"outcome":"SOLVED","value":2.5,"unit":"m"})", {}, {{"value", "2.5", "2.5", "m"}}},
        {R"({"outcome":"SOLVED","value":2.5,"unit":"1"})", "speed", {{"speed", "2.5", "2.5", ""}}},
        {R"({"outcome":"SOLVED","value":2.5,"unit":null,"target":"Q"})",
         "speed",
         {{"Q", "2.5", "2.5", ""}}},
        {R"({"outcome":"SOLVED","value":2.5,"target":7})", {}, {{"value", "2.5", "2.5", ""}}},
        {R"({"outcome":"SOLVED","values":[],"value":3})", {}, {{"value", "3", "3", ""}}},
        // Nothing to show: still solved, with no rows.
        {R"({"outcome":"SOLVED","values":[],"value":null})", {}, {}},
        {R"({"outcome":"SOLVED","values":"Q"})", {}, {}},
        {R"({"outcome":"SOLVED"})", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const ResultView view = read_result_view(c.result, form_for(c.form_target), nullptr);
        EXPECT_TRUE(view.solved);
        EXPECT_EQ(view.outcome, "SOLVED");
        // One comparison covers the number of rows and their order as well as their fields.
        EXPECT_EQ(rows_of(view), c.rows);
    }
}

// The outcome must be exactly "SOLVED"; lower case is kept as given but not solved. A missing or
// non-text outcome, broken JSON, trailing text or a top-level array all become INTERNAL_ERROR. A
// message is still passed on when the object could be read and the message is text.
TEST(ReadResultView, OnlyASolvedOutcomeShowsItsAnswer) {
    const struct {
        const char* result;
        const char* outcome;
        const char* message;
    } cases[] = {
        {R"({"outcome":"INVALID_INPUT","message":"rate must be positive","values":[["Q",1,""]],"name":"EOQ","assumptions":["a"]})",
         "INVALID_INPUT", "rate must be positive"},
        {R"({"outcome":"solved","values":[["Q",1,""]]})", "solved", ""},
        {R"({"message":"no outcome","values":[["Q",1,""]]})", "INTERNAL_ERROR", "no outcome"},
        {R"({"outcome":7,"message":3})", "INTERNAL_ERROR", ""},
        {"", "INTERNAL_ERROR", ""},
        {R"({"outcome":"SOLVED"} trailing)", "INTERNAL_ERROR", ""},
        {R"(["SOLVED"])", "INTERNAL_ERROR", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        const ResultView view = read_result_view(c.result, form_for(), nullptr);
        EXPECT_FALSE(view.solved);
        EXPECT_EQ(view.outcome, c.outcome);
        EXPECT_EQ(view.message, c.message);
        // The first row carries values, a name and assumptions beside its INVALID_INPUT, so these
        // checks prove that they are dropped and not merely absent.
        EXPECT_TRUE(view.rows.empty());
        EXPECT_TRUE(view.method_line.empty());
        EXPECT_TRUE(view.assumptions.empty());
        EXPECT_FALSE(view.explanation);
    }
}

// A form input of the same name settles the matter even when its meaning is empty; the display
// data is asked only for names the form does not have, and a name unknown to both gets an empty
// meaning.
TEST(ReadResultView, MeaningFromTheFormThenTheDisplayData) {
    const std::string result =
        R"({"outcome":"SOLVED","values":[["count",1,""],["Q",2,""],["rate",3,""],["other",4,""]]})";
    const PackData data = display();
    const ResultView view = read_result_view(result, form_for(), &data);
    // Fatal, because the rows are indexed below.
    ASSERT_EQ(view.rows.size(), 4u);
    EXPECT_EQ(view.rows[0].meaning, "pieces in a lot");  // the form input wins
    EXPECT_EQ(view.rows[1].meaning, "order quantity");   // the first output of that symbol
    EXPECT_EQ(view.rows[2].meaning, "");                 // the form input's own, empty
    EXPECT_EQ(view.rows[3].meaning, "");
    // Without display data only the form gives meanings.
    const ResultView bare = read_result_view(result, form_for(), nullptr);
    EXPECT_EQ(bare.rows[0].meaning, "pieces in a lot");
    EXPECT_EQ(bare.rows[1].meaning, "");
}

// The line joins name and equation with a colon, but gives the name alone when the equation is
// empty, not text or the same as the name. A missing name still leaves the colon, as in ": Q = 1".
// Assumptions must be an array, and entries that are not text are skipped. The first row needs the
// j delimiter because its equation contains a bracket followed by a quote, which would end a plain
// raw string.
TEST(ReadResultView, MethodLineAndAssumptions) {
    const struct {
        const char* members;
        const char* method_line;
        std::vector<std::string> assumptions;
    } cases[] = {
        {R"j("name":"EOQ","equation":"Q = sqrt(2DS/H)","assumptions":["steady demand",3,null,"no shortages"])j",
         "EOQ: Q = sqrt(2DS/H)",
         {"steady demand", "no shortages"}},
        {R"("name":"EOQ","equation":"EOQ")", "EOQ", {}},
        {R"("name":"EOQ","equation":"")", "EOQ", {}},
        {R"("name":"EOQ","equation":5,"assumptions":"steady demand")", "EOQ", {}},
        {R"("equation":"Q = 1")", ": Q = 1", {}},
        {R"("name":null)", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        // The members are spliced in after a comma, so a row must hold at least one and must not
        // end in a comma.
        const ResultView view = read_result_view(
            std::string(R"({"outcome":"SOLVED",)") + c.members + "}", form_for(), nullptr);
        EXPECT_EQ(view.method_line, c.method_line);
        EXPECT_EQ(view.assumptions, c.assumptions);
    }
}

TEST(ReadResultView, ExplanationFallsBackFromStandardToShort) {
    const std::string result = R"({"outcome":"SOLVED","values":[["Q",12.5,"units"]]})";
    const struct {
        std::optional<std::string> standard, short_text, want;
    } cases[] = {
        // Inputs are typed: "007" reads as the number 7, "2.50" as 2.5.
        {"Order {out:Q} for {in:count} pieces at {in:rate}.", "short",
         "Order 12.5 units for 7 pieces at 2.5."},
        {"Order {out:missing}.", "Order {val:Q}.", "Order 12.5 units."},
        {"", "Order {unit:Q}.", "Order units."},
        {std::nullopt, "Plain words.", "Plain words."},
        {"Order {out:missing}.", "Rate {unit:rate}.", std::nullopt},
        {"Order {in:Q}.", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard.value_or("(none)"));
        const PackData data = display(c.standard, c.short_text);
        // Optionals are compared directly, so a row wanting nothing fails if any text comes back,
        // even an empty one.
        EXPECT_EQ(read_result_view(result, form_for(), &data).explanation, c.want);
    }
    // No entry for the key, or no display data: no explanation.
    EXPECT_FALSE(read_result_view(result, form_for(), nullptr).explanation);
    const PackData without = display();
    EXPECT_FALSE(read_result_view(result, form_for(), &without).explanation);
}

}  // namespace
}  // namespace korvel::desktop
