/*
 * Checks two figures drawn for a model that crosses two parents: bars that change one gene of the
 * last parent, and a grid over the first gene of both. No real model is run; answer_by_capitals
 * installs a scripted answer in the shared ScriptedSlot, which derives the result from the capital
 * letters in the inputs. draw then sets up context and runner, calls genotype_figures and returns
 * the drafts with the number of script calls they cost. Each test installs the script before it
 * draws.
 */
#include "figures/genotype_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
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

// No test gives p3 a value, so the figures have to settle on p1 and p2 although three inputs are
// declared alike. The unit in "Dominant share (%)" is left out of the titles the tests expect.
pack::EnginePack cross_pack() {
    return testing::scripted_pack({input_spec("p1", "text", "First parent"), input_spec("p2", "text", "Second parent"),
                                   input_spec("p3", "text", "Third parent")},
                                  {testing::output_spec("dominant", "Dominant share (%)"),
                                   testing::output_spec("shares", "")},
                                  "dominant");
}

// Counts ASCII capitals only: "AaBb" and "aaBB" both give 2, "aabb" gives 0.
std::size_t capitals(const std::string& text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, [](char c) { return c >= 'A' && c <= 'Z'; }));
}

// The share grows with every capital letter of either parent.
// Without a value for the user's own parents, the share of every other cross.
void answer_by_capitals(bool user_value = true) {
    // The flag is captured by value because the slot calls the lambda after this function has
    // returned.
    ScriptedSlot::reset([user_value](const engine::NamedInputs& inputs) {
        // True for exactly this spelling, so a test that passes false must give AaBb and aaBB as
        // its parents.
        const bool own = testing::text_of(inputs, "p1") == "AaBb" && testing::text_of(inputs, "p2") == "aaBB";
        // The weights keep the parents apart in the decimal digits: AaBb with aaBB gives 2 + 10 *
        // 2 = 22, and changing p2 to AaBB gives 32.
        const std::size_t n = capitals(testing::text_of(inputs, "p1")) + 10 * capitals(testing::text_of(inputs, "p2")) +
                              100 * capitals(testing::text_of(inputs, "p3"));
        const std::string value = std::to_string(n);
        // The quoted "x" is a text where a number is expected, which leaves nothing to plot for
        // that cross. The second entry of shares keeps the number in both modes.
        return testing::computed({{"dominant", user_value || !own ? value : "\"x\""}, {"shares", "[1, " + value + "]"}});
    });
}

struct Drawn {
    std::vector<FigureDraft> drafts;
    int reruns = 0;
};

// The budget limits the runs the figures may use; the default of 400 is far above the 24 that the
// largest cross drawn here needs. Without plotted, the outputs chosen by scripted_context stay.
Drawn draw(const std::vector<coerce::GivenInput>& inputs, std::uint64_t budget = 400,
           std::optional<OutputRef> plotted = std::nullopt) {
    const pack::EnginePack model = cross_pack();
    FigureContext context = testing::scripted_context(model, inputs);
    if (plotted) context.plotted_outputs = {*plotted};
    FigureRunner runner(model, "ie_shape", NO_TARGET, budget, std::nullopt, frozen_clock_hooks());
    runner.take_cached_steps(0);
    // Zeroed right before the figures are made, so that reruns counts only the calls
    // genotype_figures causes.
    ScriptedSlot::calls = 0;
    Drawn drawn;
    drawn.drafts = genotype_figures(runner, model, "ie_shape", context);
    drawn.reruns = ScriptedSlot::calls;
    return drawn;
}

// Binary mode keeps the line endings as stored, since the SVG is compared byte for byte. A file
// that cannot be opened yields an empty string, which shows up as a failed comparison.
std::string read_data(const std::string& name) {
    std::ifstream file(std::string(KO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(GenotypeFigures, BarsForTheLastParentAndAGridOverTheFirstGenes) {
    answer_by_capitals();
    // The blanks around aaBB are deliberate: the captions below must show the trimmed genotype.
    const Drawn drawn = draw({given("p1", "AaBb"), given("p2", " aaBB ")});
    ASSERT_EQ(drawn.drafts.size(), 2u);
    // Two genes with three genotypes each make 6 bars, of which aa and BB are the user's own,
    // leaving 4 runs. The grid has 3 * 3 cells, of which Aa with aa is known, leaving 8.
    EXPECT_EQ(drawn.reruns, 4 + 8);
    const FigureDraft& bars = drawn.drafts[0];
    EXPECT_EQ(bars.title, "Dominant share for each genotype of each gene of p2");
    EXPECT_EQ(bars.caption,
              "Each bar: dominant share with one gene of p2 changed to the genotype under it, every other gene and "
              "input as you entered them. Highlighted: your p2 = aaBB, which gives dominant = 22.");
    for (const char* category : {">AA</text>", ">Aa</text>", ">aa</text>", ">BB</text>", ">Bb</text>", ">bb</text>"})
        EXPECT_EQ(count_of(bars.body, category), 1u) << category;
    // The closing quote in the pattern keeps kop-b from matching kop-b4 as well: 2 bars for the
    // user's own genotypes, 4 for the changed ones.
    EXPECT_EQ(count_of(bars.body, "<rect class=\"kop-b\""), 2u);
    EXPECT_EQ(count_of(bars.body, "<rect class=\"kop-b4\""), 4u);

    const FigureDraft& grid = drawn.drafts[1];
    EXPECT_EQ(grid.title, "Dominant share for every genotype of the first gene of p1 and p2");
    EXPECT_EQ(grid.caption,
              "Each cell: dominant share with the first gene of p1 (row) and of p2 (column) as labelled, every other "
              "gene and input as you entered them (your p1 = AaBb, p2 = aaBB; dominant = 22).");
    EXPECT_NE(grid.body.find(">p1 Aa</text>"), std::string::npos);
    EXPECT_NE(grid.body.find(">p2 aa</text>"), std::string::npos);

    FigureList list{"ie-shape", "", {}};
    for (const FigureDraft& draft : drawn.drafts) push_figure(list, draft);
    ASSERT_EQ(list.figures.size(), 2u);
    EXPECT_EQ(list.figures[0].svg, read_data("genotype_bars_aabb_aabb.svg"));
    EXPECT_EQ(list.figures[1].svg, read_data("genotype_grid_aabb_aabb.svg"));
}

// The bars belong to p2, whose first gene was typed as aA, so that spelling replaces the usual Aa.
// For a homozygous gene such as bb the capital comes first.
TEST(GenotypeFigures, KeepsTheHeterozygoteAsEntered) {
    answer_by_capitals();
    const Drawn drawn = draw({given("p1", "Aabb"), given("p2", "aAbb")});
    ASSERT_FALSE(drawn.drafts.empty());
    const std::string& body = drawn.drafts[0].body;
    EXPECT_NE(body.find(">aA</text>"), std::string::npos);
    EXPECT_EQ(body.find(">Aa</text>"), std::string::npos);
    EXPECT_NE(body.find(">Bb</text>"), std::string::npos);  // bb has BB, Bb, bb
}

// In order, the rejected inputs are a single parent, parents with different genes, an odd number
// of letters, a pair of two different letters, a digit, a separator, and nine genes.
TEST(GenotypeFigures, NeedsTwoGenotypesOfTheSameGenes) {
    answer_by_capitals();
    const std::vector<std::vector<coerce::GivenInput>> cases = {
        {given("p1", "AaBb")},
        {given("p1", "AaBb"), given("p2", "AaCc")},
        {given("p1", "AaB"), given("p2", "AaB")},
        {given("p1", "Ab"), given("p2", "Ab")},
        {given("p1", "A1"), given("p2", "A1")},
        {given("p1", "Aa-Bb"), given("p2", "Aa-Bb")},
        {given("p1", "AaBbCcDdEeFfGgHhIi"), given("p2", "AaBbCcDdEeFfGgHhIi")},
    };
    for (const auto& inputs : cases) EXPECT_TRUE(draw(inputs).drafts.empty()) << inputs[0].value.as_text();
    // Eight genes are still accepted: the bars take 8 * 2 = 16 runs and the grid 8, well within
    // the budget.
    EXPECT_EQ(draw({given("p1", "AaBbCcDdEeFfGgHh"), given("p2", "AaBbCcDdEeFfGgHh")}).drafts.size(), 2u);
}

TEST(GenotypeFigures, AsksForRunsBeforeEachFigure) {
    answer_by_capitals();
    const std::vector<coerce::GivenInput> inputs = {given("p1", "AaBb"), given("p2", "aaBB")};
    struct Case {
        std::uint64_t budget;
        std::size_t drafts;
        int reruns;
    };
    // The bars need 4 runs left, the grid 8 after them.
    for (const Case& c : {Case{3, 0, 0}, Case{4, 1, 4}, Case{11, 1, 4}, Case{12, 2, 12}}) {
        const Drawn drawn = draw(inputs, c.budget);
        EXPECT_EQ(drawn.drafts.size(), c.drafts) << c.budget;
        EXPECT_EQ(drawn.reruns, c.reruns) << c.budget;
    }
    // Five genes need 10 runs for the bars, one more than the budget. Skipping them uses up
    // nothing, so the grid still gets its 8.
    const Drawn grid_only = draw({given("p1", "AaBbCcDdEe"), given("p2", "aaBBCcDdEe")}, 9);
    ASSERT_EQ(grid_only.drafts.size(), 1u);
    EXPECT_NE(grid_only.drafts[0].title.find("every genotype of the first gene"), std::string::npos);
}

TEST(GenotypeFigures, LabelsAListEntryAndAMissingValue) {
    answer_by_capitals();
    // The index in OutputRef counts from 0 and the caption from 1, so entry 1 appears as
    // shares[2].
    const Drawn entry = draw({given("p1", "AaBb"), given("p2", "aaBB")}, 400, OutputRef{1, "shares"});
    ASSERT_EQ(entry.drafts.size(), 2u);
    EXPECT_TRUE(entry.drafts[0].caption.ends_with("which gives shares[2] = 22."));

    answer_by_capitals(false);
    const Drawn none = draw({given("p1", "AaBb"), given("p2", "aaBB")}, 400, OutputRef{std::nullopt, "dominant"});
    ASSERT_EQ(none.drafts.size(), 2u);
    EXPECT_EQ(none.reruns, 4 + 8);  // the user's own bars and cell are not re-run
    // This pattern has no closing quote and so matches both bar classes. Only the 4 changed
    // genotypes are drawn, as the user's own have no number.
    EXPECT_EQ(count_of(none.drafts[0].body, "<rect class=\"kop-b"), 4u);
    EXPECT_TRUE(none.drafts[0].caption.ends_with("which gives dominant = ."));
    EXPECT_TRUE(none.drafts[1].caption.ends_with("; dominant = )."));
}

}  // namespace
}  // namespace ko::figures
