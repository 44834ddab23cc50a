// The planner's turns for the kinds of text and edges inputs, through the real
// compute road of a hand-built capability.
#include <gtest/gtest.h>

#include <algorithm>

#include "figure_test_support.h"
#include "figures/build_figures.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::given;
using testing::input_spec;
using testing::NO_TARGET;
using testing::ScriptedSlot;
using testing::titles_of;

// Gives a switch state and an edge list together, then two parents alone. The first call compares
// the whole list of titles, so it fixes the order of the figures and also that no third one
// appears.
TEST(TextKindsInThePlanner, TruthTableAndGenotypesComeBeforeTheNetwork) {
    pack::EnginePack model = testing::scripted_pack(
        {input_spec("g", "edges", "Links"), input_spec("state", "text", "Switch states"),
         input_spec("p1", "text", "First parent"), input_spec("p2", "text", "Second parent")},
        {testing::output_spec("Q", "Lamp lit"), testing::output_spec("share", "Share")}, "Q");
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const std::string state = testing::text_of(inputs, "state");
        // Q is true when the state text holds no 0, so "a=1, b=0" is false and setting b to 1
        // turns it. That gives the truth table something to show.
        const bool q = state.find('0') == std::string::npos;
        const std::string p2 = testing::text_of(inputs, "p2");
        // Makes the second output depend on the parents' text: "aaBB" counts 2.
        const auto capitals = std::count_if(p2.begin(), p2.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        return testing::computed({{"Q", q ? "true" : "false"}, {"share", std::to_string(capitals)}});
    });
    const auto figures = build_figures(model, "ie_shape",
                                       {given("g", "A-B 4; B-C 2"), given("state", "a=1, b=0")}, NO_TARGET,
                                       std::nullopt, std::nullopt, std::nullopt, frozen_clock_hooks());
    EXPECT_EQ(titles_of(figures), (std::vector<std::string>{"Truth table: Q for every value of a, b",
                                                            "The network of g (3 nodes, 2 edges)"}));

    // Uses the same pack and script, now without state and edges. The genotype figure is looked
    // for at the end of the list, and the size check before it keeps back() from being called on
    // an empty list.
    const auto crosses = build_figures(model, "ie_shape", {given("p1", "AaBb"), given("p2", "aaBB")}, NO_TARGET,
                                       std::nullopt, std::nullopt, std::nullopt, frozen_clock_hooks());
    ASSERT_GE(crosses.size(), 1u);
    EXPECT_NE(crosses.back().title.find("genotype of"), std::string::npos) << crosses.back().title;
}

// main = x + 10 y + the word's length: two numbers that move it, and a word of
// letters that could grow letter by letter.
TEST(TextKindsInThePlanner, TwoSweepsComeBeforeThePrefixLineAndLeaveItOut) {
    // For x = 3, y = 2 and "abcde" the main result is 3 + 20 + 5 = 28. The word's length counts
    // towards it, so a figure over the growing word would have something to draw if it were not
    // left out.
    pack::EnginePack model = testing::scripted_pack(
        {input_spec("x", "number", "Order size"), input_spec("y", "number", "Lead time"),
         input_spec("word", "text", "Code word")},
        {testing::output_spec("main", "Main result")}, "main");
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const double main = testing::number_of(inputs, "x") + 10 * testing::number_of(inputs, "y") +
                            static_cast<double>(testing::text_of(inputs, "word").size());
        return testing::computed({{"main", std::to_string(main)}});
    });
    const auto figures =
        build_figures(model, "ie_shape", {given("x", "3"), given("y", "2"), given("word", "abcde")},
                      NO_TARGET, std::nullopt, std::nullopt, std::nullopt, frozen_clock_hooks());
    // y weighs ten times as much as x in the result, and its sweep is expected first although x is
    // declared and given first. Comparing the full list also fails if a figure for the word is
    // added.
    EXPECT_EQ(titles_of(figures), (std::vector<std::string>{"Main result as lead time varies",
                                                            "Main result as order size varies"}));
}

}  // namespace
}  // namespace ko::figures
