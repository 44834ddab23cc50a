/*
 * Drives truth_table_figure with a scripted capability whose answer is known, then checks the
 * title, the caption, the number of runs and the texts it was run with. Each test first installs a
 * script and then calls draw(), which builds the context and a runner with a limited budget. The
 * script and its call counter live in ScriptedSlot, and the texts pass through the global list
 * seen, so the tests share state and the order within a test matters. Two sources of a table are
 * covered: an assignment list such as "a=1, b=0", and formulas whose variables are replaced by
 * values.
 */
#include "figures/truth_table_figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>

#include "figure_test_support.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::given;
using testing::input_spec;
using testing::NO_TARGET;
using testing::ScriptedSlot;

// Q is the main answer. The input state takes the assignment lists and f, g, h and k take
// formulas, so a test picks the source of the table by the inputs it gives.
pack::EnginePack logic_pack() {
    return testing::scripted_pack({input_spec("state", "text", "Switch states"), input_spec("f", "text", "Formula"),
                                   input_spec("g", "text", "Second formula"), input_spec("h", "text", "Third formula"),
                                   input_spec("k", "text", "Fourth formula")},
                                  {testing::output_spec("Q", "Lamp lit"), testing::output_spec("n", "")}, "Q");
}

bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// True when a text holds no false value: the conjunction of what it writes.
bool all_true(const std::string& text) {
    // Words like "and" and "or" carry no meaning here: "true or false" counts as false because it
    // contains "false". An empty text counts as true, so an input that is not given does not
    // affect Q.
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return !has(lower, "0") && !has(lower, "false") && !has(lower, "=f") && !has(lower, "= f");
}

struct Drawn {
    std::optional<FigureDraft> draft;
    int reruns = 0;
    std::vector<std::string> texts;  // the "state" or "f" texts of the re-runs
};

// Filled by the script of answer_conjunction and copied out by draw(). With another script it
// stays empty.
std::vector<std::string> seen;

Drawn draw(const std::vector<coerce::GivenInput>& inputs, std::uint64_t budget = 400) {
    const pack::EnginePack model = logic_pack();
    const FigureContext context = testing::scripted_context(model, inputs);
    FigureRunner runner(model, "ie_shape", NO_TARGET, budget, std::nullopt, frozen_clock_hooks());
    runner.take_cached_steps(0);
    // Cleared after the context is built, so the counter and the texts cover just the runs that
    // the figure itself makes.
    ScriptedSlot::calls = 0;
    seen.clear();
    Drawn drawn;
    drawn.draft = truth_table_figure(runner, model, "ie_shape", context);
    drawn.reruns = ScriptedSlot::calls;
    drawn.texts = seen;
    return drawn;
}

// Q is the conjunction of the switch states, or of the formulas' texts.
void answer_conjunction(std::function<bool(const engine::NamedInputs&)> fails = nullptr) {
    // The predicate is captured by value because the script is called after this function has
    // returned.
    ScriptedSlot::reset([fails](const engine::NamedInputs& inputs) -> engine::ProcedureOutcome {
        const std::string state = testing::text_of(inputs, "state");
        const std::string f = testing::text_of(inputs, "f");
        // Recorded before the failure check, so a text that was tried and refused is listed too.
        seen.push_back(state.empty() ? f : state);
        if (fails && fails(inputs)) return {engine::NotComputed{}};
        const bool q = all_true(state) && all_true(f);
        return testing::computed({{"Q", q ? "true" : "false"}, {"n", "2"}});
    });
}

// Read in binary so that line ends are not translated and the drawing can be compared byte for
// byte. A file that cannot be opened gives an empty text, which makes the comparison fail.
std::string read_data(const std::string& name) {
    std::ifstream file(std::string(KO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(TruthTableFigure, RewritesAnAssignmentListRowByRow) {
    answer_conjunction();
    const Drawn drawn = draw({given("state", "a=1, b=0")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.reruns, 3);  // the user's row 2 comes from the answer
    // The rows run in counting order, 00, 01 and 11, without the user's own 10. The separator ", "
    // of the input is kept.
    EXPECT_EQ(drawn.texts, (std::vector<std::string>{"a=0, b=0", "a=0, b=1", "a=1, b=1"}));
    EXPECT_EQ(drawn.draft->title, "Truth table: Q for every value of a, b");
    EXPECT_EQ(drawn.draft->caption,
              "Lamp lit for each of the 4 assignments of 0 and 1 to a, b, each computed with that assignment as "
              "state and your other inputs as entered; 1 of 4 give a nonzero value. Ringed row: your state (a=1, "
              "b=0) gives Q = 0.");
    // The draft holds no finished SVG, so it goes through push_figure before it is compared with
    // the stored drawing.
    FigureList list{"ie-shape", "", {}};
    push_figure(list, drawn.draft);
    EXPECT_EQ(list.figures.at(0).svg, read_data("truth_table_a1_b0.svg"));
}

// Each new value copies the spelling of the one it replaces: TRUE becomes FALSE, True becomes
// False, T becomes F, and the mixed tRUE becomes plain lower case. Six variables make 64 rows; the
// user's row is the one with all true, so 63 runs remain and the first text is all false.
TEST(TruthTableFigure, KeepsTheLetterCaseOfEachToken) {
    answer_conjunction();
    const Drawn drawn = draw({given("state", "a=TRUE b=True c=tRUE d=T e=t f=1")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.texts.front(), "a=FALSE b=False c=false d=F e=f f=0");
    EXPECT_EQ(drawn.reruns, 63);
    EXPECT_TRUE(has(drawn.draft->caption, "each of the 64 assignments"));
    EXPECT_TRUE(has(drawn.draft->caption, "e, f (cells ordered as a Karnaugh map), each"));
    EXPECT_TRUE(has(drawn.draft->caption, "Ringed cell: your state"));
}

// Three rows are left to compute beside the user's own. A budget of 2 gives no figure at all, not
// a partly filled table.
TEST(TruthTableFigure, FitsTheRowsIntoTheRunsLeft) {
    answer_conjunction();
    EXPECT_FALSE(draw({given("state", "a=1, b=0")}, 2).draft);
    EXPECT_TRUE(draw({given("state", "a=1, b=0")}, 3).draft);
}

TEST(TruthTableFigure, DrawsWithTwoCellsOfFour) {
    // The user's own state and "a=1, b=1" are the two that succeed, so half of the cells are
    // enough for a figure and the other two show a dash.
    answer_conjunction([](const engine::NamedInputs& inputs) {
        const std::string state = testing::text_of(inputs, "state");
        return state != "a=1, b=0" && state != "a=1, b=1";
    });
    const Drawn drawn = draw({given("state", "a=1, b=0")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(count_of(drawn.draft->body, ">-</text>"), 2u);
}

TEST(TruthTableFigure, ReadsOneFormulaThroughTheCapability) {
    answer_conjunction();
    const Drawn drawn = draw({given("f", "a and b")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.draft->title, "Truth table of f over a, b");
    EXPECT_EQ(drawn.draft->caption,
              "Every assignment of true (1) and false (0) to a, b (4 rows), each computed with the variables of f "
              "replaced by those values. Column f: the formula's value in that row; 1 of 4 rows make it true.");
    // A formula has no row that the user's answer could fill, so all four rows are run, and two
    // more runs come on top of them.
    EXPECT_EQ(drawn.reruns, 1 + 1 + 4);
    EXPECT_TRUE(has(drawn.draft->body, ">f</text>"));
    EXPECT_FALSE(has(drawn.draft->body, ">Q</text>"));
}

// This capability refuses any text with a digit 0 or 1, so the rows can be computed only with the
// words true and false. The row a = 1, b = 0 then reads "true or false".
TEST(TruthTableFigure, FallsBackToTrueAndFalse) {
    answer_conjunction([](const engine::NamedInputs& inputs) {
        const std::string f = testing::text_of(inputs, "f");
        return f.find_first_of("01") != std::string::npos;
    });
    const Drawn drawn = draw({given("f", "a or b")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_TRUE(std::ranges::find(drawn.texts, "true or false") != drawn.texts.end());
}

// The script reads f but not g, so g cannot move Q. The title names both formulas, while the
// caption lists f as the formula column beside Q.
TEST(TruthTableFigure, AddsTheAnswerColumnBesideAFormulaThatMatters) {
    answer_conjunction();
    const Drawn drawn = draw({given("f", "a and b"), given("g", "a or b")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.draft->title, "Truth table of f and g over a, b");
    EXPECT_TRUE(has(drawn.draft->caption, " Columns f: each formula's value in that row; column Q (lamp lit): the "
                                          "answer for that row's values alone; 1 of 4 rows give true."));
}

// An output holding an object of variable values names the row to ring. A variable it leaves out
// counts as 0, so {"b": 1} rings a = 0, b = 1. There is no ring if it names a variable the table
// lacks, or if a value is not a truth value.
TEST(TruthTableFigure, RingsTheRowAnAnswerObjectNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"a": true, "b": false})", " Ringed: at (a = 1, b = 0)."},
        {R"({"b": 1})", " Ringed: at (a = 0, b = 1)."},
        {R"({"a": true, "z": false})", ""},
        {R"({"a": "yes"})", ""},
        {R"({"a": true, "b": false, "c": true})", ""},
    };
    for (const auto& [object, ring] : cases) {
        ScriptedSlot::reset([object](const engine::NamedInputs& inputs) {
            const bool q = all_true(testing::text_of(inputs, "f"));
            return testing::computed({{"Q", q ? "true" : "false"}, {"at", object}});
        });
        const Drawn drawn = draw({given("f", "a and b")});
        ASSERT_TRUE(drawn.draft) << object;
        EXPECT_EQ(has(drawn.draft->caption, "Ringed"), !ring.empty()) << object;
        if (!ring.empty()) {
            EXPECT_TRUE(drawn.draft->caption.ends_with(ring)) << drawn.draft->caption;
        }
    }
}

TEST(TruthTableFigure, RefusesWhatItCannotTabulate) {
    answer_conjunction();
    // The three formulas together name seven variables, a to g, one more than the six that still
    // gave a map of 64 cells.
    EXPECT_FALSE(draw({given("f", "a and b and c and d"), given("g", "e or f"), given("h", "g or a")}).draft);
    EXPECT_FALSE(draw({given("f", "plain words")}).draft);
    // The first three formulas are used. The fourth is left out together with its variables, so
    // the table stays over a and b and does not grow by c and d.
    const Drawn four = draw({given("f", "a and b"), given("g", "a or b"), given("h", "b or a"), given("k", "c and d")});
    ASSERT_TRUE(four.draft);
    EXPECT_EQ(four.draft->title, "Truth table of f and g and h over a, b");
    // An assignment list wins over a formula.
    const Drawn both = draw({given("f", "a and b"), given("state", "x=1 y=1")});
    ASSERT_TRUE(both.draft);
    EXPECT_EQ(both.draft->title, "Truth table: Q for every value of x, y");
}

}  // namespace
}  // namespace ko::figures
