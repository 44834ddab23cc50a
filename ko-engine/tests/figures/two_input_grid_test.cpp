/*
 * Checks the figure that runs two inputs against each other and paints each combination in the
 * colour of a text output, called the verdict. A test installs a rule with answer_with() and then
 * calls draw(), which computes the user's answer at x = 5, y = 5 and lets the figure run the rest
 * within a budget. The grid size, the blank cells and the refusals are read from the caption, the
 * SVG body and the number of runs. The rule stays installed in ScriptedSlot until the next one
 * replaces it, so it has to be set before draw().
 */
#include "figures/two_input_grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "figure_test_support.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::given;
using testing::input_spec;
using testing::NO_TARGET;
using testing::ScriptedSlot;

// The main answer is the number t; the verdict comes from the other output, ok, which the axis has
// to name.
pack::EnginePack grid_pack() {
    return testing::scripted_pack({input_spec("x", "number", "load"), input_spec("y", "number", "speed")},
                                  {testing::output_spec("ok", "within capacity"), testing::output_spec("t")}, "t");
}

// A missing or non-numeric input gives NaN. Comparisons with NaN are false, so below_ten would
// then answer "no".
double number_of(const engine::NamedInputs& inputs, std::string_view name) {
    const coerce::InputValue* value = inputs.find(name);
    return value && value->as_number() ? *value->as_number() : NAN;
}

// The verdict of x and y; the time output moves with both.
void answer_with(std::function<std::string(double, double)> verdict) {
    ScriptedSlot::reset([verdict](const engine::NamedInputs& inputs) {
        const double x = number_of(inputs, "x");
        const double y = number_of(inputs, "y");
        const std::string text = verdict(x, y);
        // An empty verdict stands for a run that fails. Other verdicts are passed on as written,
        // so a text has to bring its own quotes, and a bare 1 is read as a number.
        if (text.empty()) return engine::ProcedureOutcome{engine::ValueError{"no answer here"}};
        return testing::computed({{"ok", text}, {"t", std::to_string(x + y)}});
    });
}

// user_value matches the 5 that draw() enters for both inputs, which puts the user's point in the
// middle of the grid. The category is the output that colours the cells; in draw() the x axis
// carries it and the y axis does not.
SweepAxis axis(std::string name, std::string label, std::optional<std::string> category = std::nullopt) {
    SweepAxis a;
    a.input_name = std::move(name);
    a.label = std::move(label);
    a.user_value = 5.0;
    a.category_output = std::move(category);
    return a;
}

struct Drawn {
    std::optional<FigureDraft> draft;
    int reruns = 0;
};

Drawn draw(std::uint64_t budget, const SweepAxis& across = axis("x", "load", "ok")) {
    static const pack::EnginePack model = grid_pack();
    const std::vector<coerce::GivenInput> inputs = {given("x", "5"), given("y", "5")};
    const FigureContext context = testing::scripted_context(model, inputs);
    FigureRunner runner(model, "ie_shape", NO_TARGET, budget, std::nullopt, frozen_clock_hooks());
    runner.take_cached_steps(0);
    // Reset after the context is computed, so reruns counts just the runs made for the grid.
    ScriptedSlot::calls = 0;
    Drawn drawn;
    drawn.draft = two_input_grid_figure(runner, model, "ie_shape", context, across, axis("y", "speed"));
    drawn.reruns = ScriptedSlot::calls;
    return drawn;
}

// The comparison is strict, so the user's own 5 + 5 = 10 gives "no".
std::string below_ten(double x, double y) {
    return x + y < 10.0 ? "\"yes\"" : "\"no\"";
}

TEST(TwoInputGrid, PaintsEachCombinationInTheColourOfItsVerdict) {
    answer_with(below_ten);
    const Drawn drawn = draw(400);
    ASSERT_TRUE(drawn.draft);
    // 11 * 11 = 121: the user's own combination is run again like the others.
    EXPECT_EQ(drawn.reruns, 121);
    EXPECT_EQ(drawn.draft->title, "Within capacity over x and y");
    EXPECT_EQ(drawn.draft->caption,
              "Within capacity for 121 combinations (11 × 11) of x and y around your inputs (the other inputs as"
              " entered); the ring marks your inputs, which give no. Blank cells admit no answer.");
    const std::string& body = drawn.draft->body;
    // 121 cells and two legend swatches.
    EXPECT_EQ(count_of(body, "<rect class=\"kop-b\" x") + count_of(body, "<rect class=\"kop-b2\" x"), 123u);
    EXPECT_TRUE(body.starts_with("<rect class=\"kop-b\" x=\""));  // cells first, under the grid
    // The frame runs from 96 to 504 across and from 44 to 278 down. The user's value lies in the
    // middle of both ranges, so the ring is at its centre, 300 and 161.
    EXPECT_NE(body.find("<circle class=\"kop-k\" cx=\"300.0\" cy=\"161.0\" r=\"8\"/>"
                        "<circle class=\"kop-m\" cx=\"300.0\" cy=\"161.0\" r=\"4\"/>"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find(">yes</text>"), std::string::npos);  // the legend
    EXPECT_NE(body.find(">no</text>"), std::string::npos);
    EXPECT_NE(body.find(">Load</text>"), std::string::npos);
}

// 5 × 5 is the smallest grid, so 24 runs give no figure and 25 give one. The larger budget of 400
// stops at 11 × 11.
TEST(TwoInputGrid, TheGridIsSizedFromTheRunsLeft) {
    answer_with(below_ten);
    EXPECT_FALSE(draw(24).draft);
    const Drawn drawn = draw(25);
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.reruns, 25);
    EXPECT_NE(drawn.draft->caption.find("for 25 combinations (5 × 5) of"), std::string::npos);
    // Values 1.25, 3.75, 5, 6.25, 8.75: the corner cell reaches half a step
    // beyond 1.25 and is clipped to the frame; the centre cell sits on 5.
    EXPECT_TRUE(drawn.draft->body.starts_with(
        "<rect class=\"kop-b\" x=\"96.0\" y=\"230.6\" width=\"82.6\" height=\"47.4\"/>"))
        << drawn.draft->body.substr(0, 100);
    // Cells end halfway to their neighbours, so with values at 3.75, 5 and 6.25 this one runs from
    // 4.375 to 5.625. It is narrower than cells next to a wider gap.
    EXPECT_NE(drawn.draft->body.find("<rect class=\"kop-b2\" x=\"269.6\" y=\"143.6\" width=\"60.7\" height=\"34.8\"/>"),
              std::string::npos);
}

// x runs from 1.25 to 8.75. Divided by 2 and cut to a whole number that gives 0 to 4, five
// verdicts; divided by 3 it gives 0 to 2, three verdicts.
TEST(TwoInputGrid, AFifthVerdictEndsTheGrid) {
    answer_with([](double x, double) { return "\"band " + std::to_string(static_cast<int>(x / 2)) + "\""; });
    EXPECT_FALSE(draw(400).draft);
    answer_with([](double x, double) { return "\"band " + std::to_string(static_cast<int>(x / 3)) + "\""; });
    EXPECT_TRUE(draw(400).draft);
}

TEST(TwoInputGrid, CombinationsWithoutAnAnswerOrAVerdictStayBlank) {
    // One character list of 49 is already too long to count as a verdict, though the run itself
    // succeeds. The columns 6.25 and 8.75 fail and the rows 6.25 and 8.75 have no verdict, which
    // leaves 3 * 3 = 9 cells.
    const std::string long_text(49, 'v');
    answer_with([&](double x, double y) -> std::string {
        if (x > 6.0) return "";                    // not computed
        if (y > 6.0) return "\"" + long_text + "\"";  // no verdict: too long
        return below_ten(x, y);
    });
    const Drawn drawn = draw(25);
    ASSERT_TRUE(drawn.draft);
    EXPECT_NE(drawn.draft->caption.find("for 9 combinations (5 × 5) of"), std::string::npos) << drawn.draft->caption;
}

TEST(TwoInputGrid, NeedsEightCellsAndTwoVerdicts) {
    // Every cell is filled here, so it is the single verdict that rules the figure out.
    answer_with([](double, double) { return std::string("\"yes\""); });
    EXPECT_FALSE(draw(400).draft);
    answer_with([](double x, double y) { return x > 5.0 && y > 4.0 ? std::string() : below_ten(x, y); });
    EXPECT_TRUE(draw(25).draft);  // 2 columns x 3 rows missing: 19 cells
    // Leaves x and y at 1.25 and 3.75, four cells with "yes", and the user's cell with "no". There
    // are two verdicts, so the refusal comes from having 5 cells and not 8.
    answer_with([](double x, double y) {
        return (x > 4.0 || y > 4.0) && !(x == 5.0 && y == 5.0) ? std::string() : below_ten(x, y);
    });
    EXPECT_FALSE(draw(25).draft);  // 2 x 2 cells and the user's only
}

TEST(TwoInputGrid, AnIntegerAxisHasCellsCentredOnWholeNumbers) {
    answer_with(below_ten);
    SweepAxis whole = axis("x", "load", "ok");
    whole.integer = true;
    // An integer axis around 3 covers 0 to 7. That makes 8 columns of whole numbers beside 11
    // rows, 88 cells, although the budget would allow more.
    whole.user_value = 3.0;
    const Drawn drawn = draw(400, whole);
    ASSERT_TRUE(drawn.draft);
    EXPECT_NE(drawn.draft->caption.find(" 88 combinations (8 × 11) of"), std::string::npos) << drawn.draft->caption;
    // x = 1 on an axis from -0.42 to 7.42: its cell runs from 0.5 to 1.5.
    EXPECT_NE(drawn.draft->body.find(" x=\"143.9\" y=\""), std::string::npos);
    // The 408 wide frame spans 7.84 units, about 52 per unit, so a cell one unit wide is 52.0.
    EXPECT_NE(drawn.draft->body.find("\" width=\"52.0\" height=\""), std::string::npos);
}

// The centre cell answers with a number and the other 24 keep their two verdicts, so the grid is
// still drawn. The caption then has no word to put after "give".
TEST(TwoInputGrid, TheUsersVerdictMayBeMissingFromTheCaption) {
    answer_with([](double x, double y) {
        if (x == 5.0 && y == 5.0) return std::string("1");  // a number is no verdict
        return below_ten(x, y);
    });
    const Drawn drawn = draw(25);
    ASSERT_TRUE(drawn.draft);
    EXPECT_NE(drawn.draft->caption.find("which give . Blank"), std::string::npos) << drawn.draft->caption;
}

}  // namespace
}  // namespace ko::figures
