/*
 * Tests for a bar chart that reruns a model for the other choices of one input and marks the bar
 * of the choice the user made. A test installs a scripted answer, then draw builds the context and
 * a runner with a budget, asks for the figure and counts the reruns it cost. The script and its
 * call counter are static and shared, so the answer has to be in place before draw is called. The
 * checks cover the caption, the order of the bars, their classes, kop-b for the user's and kop-b4
 * for the others, and the cases without a figure.
 */
#include "figures/choice_bars.h"

#include <gtest/gtest.h>

#include <map>

#include "figure_test_support.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::given;
using testing::input_spec;
using testing::NO_TARGET;
using testing::ScriptedSlot;

const std::vector<std::string> RULES = {"fcfs", "spt", "lpt", "edd", "cr"};

// Mean flow times of five jobs under each rule; the other output does not
// depend on the rule.
const std::map<std::string, std::string> MEAN_FLOW = {
    {"fcfs", "15.4"}, {"spt", "13"}, {"lpt", "20.6"}, {"edd", "13.6"}, {"cr", "19.2"}};

// The order of rule, rush and mode matters: they are tried in this order, and a test counts the
// reruns spent on the earlier ones.
pack::EnginePack dispatching_pack() {
    return testing::scripted_pack(
        {input_spec("processing_times", "vector", "processing times"),
         input_spec("rule", "choice", "Priority rule (how jobs are ordered)", RULES),
         input_spec("rush", "boolean", "Rush order"), input_spec("mode", "choice", "Mode", {"a", "b"})},
        {testing::output_spec("mean_flow_time", "Mean flow time (days)"), testing::output_spec("jobs", "")},
        "mean_flow_time");
}

void answer_by_rule() {
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        // A rule not spelled as in the table is answered with 0, which would show up in the
        // caption.
        const auto flow = MEAN_FLOW.find(testing::text_of(inputs, "rule"));
        return testing::computed({{"mean_flow_time", flow == MEAN_FLOW.end() ? "0" : flow->second},
                                  {"jobs", "5"}});
    });
}

struct Drawn {
    std::optional<FigureDraft> draft;
    int reruns = 0;
};

Drawn draw(const pack::EnginePack& model, const std::vector<coerce::GivenInput>& inputs,
           std::uint64_t budget = 400) {
    const FigureContext context = testing::scripted_context(model, inputs);
    FigureRunner runner(model, "ie_shape", NO_TARGET, budget, std::nullopt, frozen_clock_hooks());
    runner.take_cached_steps(0);
    // Zeroed after the context and the runner are set up, so that reruns counts only the calls
    // made while drawing.
    ScriptedSlot::calls = 0;
    Drawn drawn;
    drawn.draft = choice_bars_figure(runner, model, "ie_shape", context);
    drawn.reruns = ScriptedSlot::calls;
    return drawn;
}

TEST(ChoiceBars, OneBarPerChoiceTheUsersHighlighted) {
    const pack::EnginePack model = dispatching_pack();
    answer_by_rule();
    // Spaces and capitals do not matter: "  SPT " is taken as spt, and the second bar is the
    // highlighted one. Five rules less this one leave 4 reruns.
    const Drawn drawn = draw(model, {given("processing_times", "4 7 3 5 6"), given("rule", "  SPT ")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.reruns, 4);  // the user's own choice comes from the answer
    EXPECT_EQ(drawn.draft->title, "Mean flow time for each choice of priority rule (how jobs are ordered)");
    EXPECT_EQ(drawn.draft->caption,
              "Mean flow time for every choice of rule, every other input as you entered it (highlighted: your"
              " choice). fcfs: 15.4; spt: 13; lpt: 20.6; edd: 13.6; cr: 19.2.");
    EXPECT_EQ(count_of(drawn.draft->body, "<rect class=\"kop-b\""), 1u);
    EXPECT_EQ(count_of(drawn.draft->body, "<rect class=\"kop-b4\""), 4u);
    EXPECT_NE(drawn.draft->body.find(">Priority rule (how jobs are ordered)</text>"), std::string::npos);
    // The highlighted bar is the second.
    const std::size_t highlighted = drawn.draft->body.find("<rect class=\"kop-b\"");
    // One grey bar comes before the highlighted one, and the second grey bar is the first found
    // after it, so the user's bar stands second.
    EXPECT_LT(drawn.draft->body.find("<rect class=\"kop-b4\""), highlighted);
    EXPECT_EQ(drawn.draft->body.find("<rect class=\"kop-b4\"", drawn.draft->body.find("<rect class=\"kop-b4\"") + 1),
              drawn.draft->body.find("<rect class=\"kop-b4\"", highlighted));
}

TEST(ChoiceBars, AChoiceInputThatChangesNothingIsPassedOver) {
    const pack::EnginePack model = dispatching_pack();
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        // Only the mode moves the answer.
        return testing::computed({{"mean_flow_time", testing::text_of(inputs, "mode") == "a" ? "1" : "2"}});
    });
    const Drawn drawn = draw(model, {given("rule", "spt"), given("rush", "true"), given("mode", "b")});
    ASSERT_TRUE(drawn.draft);
    // rule has 5 choices and rush has 2. The user's own choice needs no rerun, so they cost 4 and
    // 1 before mode, with 1 more, is seen to change the answer.
    EXPECT_EQ(drawn.reruns, 4 + 1 + 1);  // rule, rush, then mode
    EXPECT_TRUE(drawn.draft->title.ends_with("for each choice of mode")) << drawn.draft->title;
    EXPECT_TRUE(drawn.draft->caption.ends_with("a: 1; b: 2.")) << drawn.draft->caption;
}

TEST(ChoiceBars, ABooleanInputHasTheChoicesTrueAndFalse) {
    const pack::EnginePack model = dispatching_pack();
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const coerce::InputValue* rush = inputs.find("rush");
        // A missing input or one that is not a boolean counts as off; the pointer is tested before
        // it is used.
        const bool on = rush && rush->as_bool() && *rush->as_bool();
        return testing::computed({{"mean_flow_time", on ? "3" : "4"}});
    });
    const Drawn drawn = draw(model, {given("rush", "FALSE")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.reruns, 1);
    EXPECT_TRUE(drawn.draft->caption.ends_with("true: 3; false: 4.")) << drawn.draft->caption;
    // Bars keep the order true, false whatever the user chose, so the highlighted false comes
    // second.
    EXPECT_LT(drawn.draft->body.find("<rect class=\"kop-b4\""), drawn.draft->body.find("<rect class=\"kop-b\""));
}

TEST(ChoiceBars, NeedsRunsForEveryOtherChoice) {
    const pack::EnginePack model = dispatching_pack();
    answer_by_rule();
    // Three runs cannot cover the four other rules, and the result is no figure rather than one
    // with gaps. Exactly four are enough.
    EXPECT_FALSE(draw(model, {given("rule", "spt")}, 3).draft);
    const Drawn drawn = draw(model, {given("rule", "spt")}, 4);
    EXPECT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.reruns, 4);
}

TEST(ChoiceBars, AChoiceWithoutAnswerHasNoBar) {
    const pack::EnginePack model = dispatching_pack();
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const std::string rule = testing::text_of(inputs, "rule");
        // The lambda's two returns must have one type, so the error is wrapped in a
        // ProcedureOutcome.
        if (rule == "lpt") return engine::ProcedureOutcome{engine::ValueError{"no"}};
        return testing::computed({{"mean_flow_time", MEAN_FLOW.at(rule)}});
    });
    const Drawn drawn = draw(model, {given("rule", "fcfs")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_NE(drawn.draft->caption.find("spt: 13; lpt: no answer; edd: 13.6"), std::string::npos);
    // The search text stops before the closing quote and so counts kop-b and kop-b4 alike: five
    // rules less the one without an answer.
    EXPECT_EQ(count_of(drawn.draft->body, "<rect class=\"kop-b"), 4u);
}

TEST(ChoiceBars, WhenSeveralChoicesMatchTheLastIsTheUsers) {
    const pack::EnginePack model = testing::scripted_pack(
        {input_spec("unit", "choice", "Unit", {"m", "M", "km"})}, {testing::output_spec("x")}, "x");
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        return testing::computed({{"x", testing::text_of(inputs, "unit") == "km" ? "1000" : "1"}});
    });
    // The input m matches both m and M, since case is ignored. M is highlighted, and neither is
    // run again because the answer already known serves both.
    const Drawn drawn = draw(model, {given("unit", "m")});
    ASSERT_TRUE(drawn.draft);
    EXPECT_EQ(drawn.reruns, 1);  // only km is computed again
    // Bars: m grey, M highlighted, km grey.
    const std::string& body = drawn.draft->body;
    const std::size_t first = body.find("<rect class=\"kop-b");
    // 21 is the length of the compared text with its closing space, so a bar of class kop-b would
    // not match.
    EXPECT_EQ(body.compare(first, 21, "<rect class=\"kop-b4\" "), 0);
    EXPECT_EQ(count_of(body, "<rect class=\"kop-b\""), 1u);
}

TEST(ChoiceBars, NothingIsPlottedNothingIsDrawn) {
    const pack::EnginePack model = testing::scripted_pack(
        {input_spec("rule", "choice", "Rule", RULES)}, {testing::output_spec("order")}, "order");
    // The only output is a text, which gives a bar no height, so no draft comes back.
    ScriptedSlot::reset([](const engine::NamedInputs&) { return testing::computed({{"order", "\"abc\""}}); });
    EXPECT_FALSE(draw(model, {given("rule", "spt")}).draft);
}

}  // namespace
}  // namespace ko::figures
