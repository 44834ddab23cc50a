// The planner's turns for the choice bars, the shape figures and the prefix
// figure, on small capabilities computed through the real compute entry.
#include <gtest/gtest.h>

#include "figure_test_support.h"
#include "figures/build_figures.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::given;
using testing::input_spec;
using testing::output_spec;
using testing::ScriptedSlot;

// Runs the whole planner and keeps only the titles, in the order the figures come back. The slot's
// answer must be set first, since the planner computes through it.
std::vector<std::string> titles_of(const pack::EnginePack& model, const std::vector<coerce::GivenInput>& inputs) {
    std::vector<std::string> titles;
    for (const Figure& figure : build_figures(model, "ie_shape", inputs, std::nullopt, std::nullopt, std::nullopt,
                                              std::nullopt, frozen_clock_hooks()))
        titles.push_back(figure.title);
    return titles;
}

TEST(ShapeSteps, OnlyTheFirstTwoShapeFiguresAreKept) {
    const pack::EnginePack model = testing::scripted_pack({}, {output_spec("u"), output_spec("v"), output_spec("m"),
                                                               output_spec("parts")});
    // The pair u and v serves two figures: as two-entry vectors they are arrows in the plane, and
    // as lists they share one list plot. That already makes two before the matrix m and the object
    // parts have their turn.
    ScriptedSlot::reset([](const engine::NamedInputs&) {
        return testing::computed(
            {{"u", "[1, 0]"}, {"v", "[0, 1]"}, {"m", "[[1, 2], [3, 4]]"}, {"parts", R"({"a": 1, "b": 2})"}});
    });
    // The plane and the list plot come first; the matrix and the object are
    // drawn but not kept, and with two figures nothing follows.
    EXPECT_EQ(titles_of(model, {}), (std::vector<std::string>{"The vectors in the plane", "The computed u, v"}));
}

TEST(ShapeSteps, ChoiceBarsComeBeforeTheShapes) {
    const pack::EnginePack model = testing::scripted_pack(
        {input_spec("rule", "choice", "Priority rule", {"fcfs", "spt"})},
        {output_spec("mean_flow_time", "Mean flow time"), output_spec("sequence", "job numbers in processing order")},
        "mean_flow_time");
    // Both outputs depend on the rule. The means fit job times 6, 2, 8, 3, 9: in the given order
    // the jobs finish at 6, 8, 16, 19, 28, on average 15.4, and with the shortest first the
    // average is 13.
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const bool spt = testing::text_of(inputs, "rule") == "spt";
        return testing::computed({{"mean_flow_time", spt ? "13" : "15.4"}, {"sequence", spt ? "[2, 4, 1, 3, 5]" : "[1, 2, 3, 4, 5]"}});
    });
    EXPECT_EQ(titles_of(model, {given("rule", "spt")}),
              (std::vector<std::string>{"Mean flow time for each choice of priority rule",
                                        "The computed job numbers in processing order"}));
}

TEST(ShapeSteps, APrefixFigureOnlyWhileFewerThanTwoAreKept) {
    const pack::EnginePack model = testing::scripted_pack(
        {input_spec("word", "text", "a word"), input_spec("mode", "choice", "Mode", {"a", "b"})},
        {output_spec("score", "Score"), output_spec("history")}, "score");
    // The squared length makes every longer prefix score higher, so the line has values that
    // differ: alpha gives 25. Mode b adds 100, which sets its bar apart: 125 against 25. An absent
    // mode reads as empty text and adds nothing.
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const std::size_t length = testing::text_of(inputs, "word").size();
        const std::size_t mode = testing::text_of(inputs, "mode") == "b" ? 100 : 0;
        return testing::computed({{"score", std::to_string(length * length + mode)}, {"history", "[1, 2, 3]"}});
    });
    // Without a given mode there are no choice bars, so the list plot is the only figure before
    // the prefix turn.
    EXPECT_EQ(titles_of(model, {given("word", "alpha")}),
              (std::vector<std::string>{"The computed history", "Score for growing prefixes of word"}));
    // The choice bars and the list make two: no prefix figure.
    EXPECT_EQ(titles_of(model, {given("word", "alpha"), given("mode", "a")}),
              (std::vector<std::string>{"Score for each choice of mode", "The computed history"}));
}

TEST(ShapeSteps, TwoNumberInputsThatMoveAVerdictGetTheGrid) {
    const pack::EnginePack model = testing::scripted_pack(
        {input_spec("x", "number", "load"), input_spec("y", "number", "speed")},
        {output_spec("t", "time"), output_spec("ok", "within capacity")}, "t");
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        // Both x and y have to be given for this answer, which reads them without a fallback.
        const double x = *inputs.find("x")->as_number();
        const double y = *inputs.find("y")->as_number();
        // The verdict is JSON text, so its quotes are part of the string; a bare yes would not
        // parse.
        return testing::computed({{"t", std::to_string(x + 2 * y)}, {"ok", x + y < 10 ? "\"yes\"" : "\"no\""}});
    });
    // 5 + 5 is exactly 10, so the given point is a "no" on the edge: lowering either input a
    // little turns the verdict to "yes". Both inputs thus move it, as the grid needs.
    const std::vector<std::string> titles = titles_of(model, {given("x", "5"), given("y", "5")});
    // Looks for the one title instead of comparing the whole list, so other figures may stand
    // beside the grid in any order. A failure prints the titles that were found.
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Within capacity over y and x"), titles.end())
        << ::testing::PrintToString(titles);
}

}  // namespace
}  // namespace ko::figures
