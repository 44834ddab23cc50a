// Titles of one figure list that would read alike are told apart by the
// planner: two inputs of one meaning are swept under their own names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "figure_test_support.h"
#include "figures/build_figures.h"
#include "scripted_capability.h"

namespace ko::figures {
namespace {

using testing::given;
using testing::input_spec;
using testing::NO_TARGET;
using testing::ScriptedSlot;

TEST(PlannerTitles, TwoInputsOfOneMeaningAreSweptUnderTheirNames) {
    // b = ln(t2 / t1): both times move it, and both are "time of that unit".
    pack::EnginePack model =
        testing::scripted_pack({input_spec("time1", "number", "time of that unit"),
                                input_spec("time2", "number", "time of that unit")},
                               {testing::output_spec("b", "exponent")}, "b");
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const double b = std::log(testing::number_of(inputs, "time2", 1.0) /
                                  testing::number_of(inputs, "time1", 1.0));
        return testing::computed({{"b", std::to_string(b)}});
    });
    const auto figures =
        build_figures(model, "ie_shape", {given("time1", "10"), given("time2", "8")}, NO_TARGET,
                      std::nullopt, std::nullopt, std::nullopt, frozen_clock_hooks());
    const std::vector<std::string> titles = testing::titles_of(figures);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[0], titles[1]);
    for (const std::string& title : titles)
        EXPECT_TRUE(title == "Exponent as time of that unit (time1) varies" ||
                    title == "Exponent as time of that unit (time2) varies")
            << title;
}

}  // namespace
}  // namespace ko::figures
