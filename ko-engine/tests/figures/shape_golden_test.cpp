// Whole figure documents of the shape kinds on small capabilities whose
// procedure answers a worked example's outputs, compared with the documents
// kept in data/. Set KO_UPDATE_GOLDEN=1 to write them anew (and review the
// difference before committing it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "figure_test_support.h"
#include "figures/choice_bars.h"
#include "figures/list_plot.h"
#include "figures/plane_figure.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::given;
using testing::input_spec;
using testing::NO_TARGET;
using testing::ScriptedSlot;

// The draft as the first figure of a build of "ie_shape" with these inputs.
std::string document_of(std::optional<FigureDraft> draft, const std::vector<coerce::GivenInput>& inputs) {
    // ASSERT macros return without a value and so cannot be used in a function that returns a
    // string. A missing draft is recorded as a failure and the code goes on; if the list stays
    // empty, the result is an empty string.
    EXPECT_TRUE(draft.has_value());
    // The slug base and the caption suffix are part of the build, so pass the same inputs the
    // draft was computed from.
    FigureList list{slug_base("ie_shape"), caption_suffix(inputs), {}};
    push_figure(list, std::move(draft));
    return list.figures.empty() ? std::string() : list.figures.front().svg;
}

void expect_golden(const std::string& name, const std::string& svg) {
    const std::string path = std::string(KO_TEST_DATA_DIR) + "/" + name;
    // Only the presence of the variable counts, so a value of 0 also selects writing. Nothing is
    // compared in that mode.
    if (std::getenv("KO_UPDATE_GOLDEN")) {
        std::ofstream(path) << svg;
        return;
    }
    std::ifstream file(path);
    // Stops at a missing golden file and names its path. Reading on would leave the kept text
    // empty, and an empty document would then match it.
    ASSERT_TRUE(file) << path;
    std::stringstream kept;
    // Copies the whole buffer at once, so blanks and line ends count in the comparison.
    kept << file.rdbuf();
    EXPECT_EQ(svg, kept.str()) << name;
}

TEST(ShapeGolden, ThePointsOfAThreeByTwoMatrix) {
    const pack::EnginePack model = testing::scripted_pack(
        {input_spec("stage_reliabilities", "matrix",
                    "matrix: one row per stage, the reliabilities of its parallel components")},
        {testing::output_spec("reliability", "product over stages of 1 - product (1 - r)"),
         testing::output_spec("unreliability", "1 - reliability")},
        "reliability");
    // The answer is fixed, as plane_figure takes only the context and re-runs nothing. Both
    // outputs are single numbers, so the points have to come from the input matrix.
    ScriptedSlot::reset([](const engine::NamedInputs&) {
        return testing::computed({{"reliability", "0.9355"}, {"unreliability", "0.0645"}});
    });
    // Semicolons part the rows and blanks the entries: three rows of two numbers, each row one
    // point.
    const std::vector<coerce::GivenInput> inputs = {given("stage_reliabilities", "0.9 0.9; 0.8 0.8; 0.95 0.95")};
    const FigureContext context = testing::scripted_context(model, inputs);
    expect_golden("plane_points_3x2.svg", document_of(plane_figure(context), inputs));
}

TEST(ShapeGolden, ChoiceBarsOfATwoChoiceInput) {
    const pack::EnginePack model = testing::scripted_pack(
        {input_spec("normal_time", "number", "normal time per unit"),
         input_spec("allowance", "number", "allowance fraction"),
         input_spec("basis", "choice", "Allowance basis (job or shift)", {"job", "shift"})},
        {testing::output_spec("standard_time", "Standard time per unit")}, "standard_time");
    // Only the basis is read, so the bars can differ by nothing but the choice. Any text other
    // than job gets the second value.
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        // 5 x (1 + 0.15), or 5 / (1 - 0.15).
        return testing::computed(
            {{"standard_time", testing::text_of(inputs, "basis") == "job" ? "5.75" : "5.88235294118"}});
    });
    const std::vector<coerce::GivenInput> inputs = {given("normal_time", "5"), given("allowance", "0.15"),
                                                    given("basis", "job")};
    const FigureContext context = testing::scripted_context(model, inputs);
    // The context was made with a runner of its own; this one serves the re-runs for the bars and
    // has no budget set.
    FigureRunner runner(model, "ie_shape", NO_TARGET, std::nullopt, std::nullopt, frozen_clock_hooks());
    runner.take_cached_steps(0);
    expect_golden("choice_bars_two_choices.svg",
                  document_of(choice_bars_figure(runner, model, "ie_shape", context), inputs));
}

TEST(ShapeGolden, TheListPlotOfASequence) {
    const pack::EnginePack model = testing::scripted_pack(
        {input_spec("processing_times", "vector", "processing time of each job")},
        {testing::output_spec("sequence", "job numbers in processing order"),
         testing::output_spec("mean_flow_time", "average completion (flow) time")},
        "mean_flow_time");
    // The shortest job goes first: times 2, 3, 6, 8, 9 belong to jobs 2, 4, 1, 3, 5. They finish
    // at 2, 5, 11, 19 and 28, which is 65 in all and 13 on average.
    ScriptedSlot::reset([](const engine::NamedInputs&) {
        return testing::computed({{"sequence", "[2, 4, 1, 3, 5]"}, {"mean_flow_time", "13"}});
    });
    const std::vector<coerce::GivenInput> inputs = {given("processing_times", "6, 2, 8, 3, 9")};
    const FigureContext context = testing::scripted_context(model, inputs);
    const auto draft = list_plot_figure(context);
    // The caption is read through the draft on the next line, so a missing draft must end the test
    // here.
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->caption, "Every entry of sequence as computed for your inputs (5 entries: 2, 4, 1, 3, 5).");
    expect_golden("list_plot_sequence.svg", document_of(draft, inputs));
}

}  // namespace
}  // namespace ko::figures
