/*
 * Tests for a figure that marks complex outputs as points in the plane and, given a sweep axis,
 * traces how they move as one input changes. Each test scripts outputs as JSON objects with re and
 * im, then draw runs the figure for k = 1 and counts the reruns. The scripted slot is static and
 * shared, so the script must be set before draw. The checks read the caption and count circles and
 * paths in the body.
 */
#include "figures/complex_roots.h"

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

pack::EnginePack roots_pack() {
    return testing::scripted_pack({input_spec("k", "number", "gain")},
                                  {testing::output_spec("z1", "first root"), testing::output_spec("z2", "second root"),
                                   testing::output_spec("rho", "spectral radius")});
}

// std::to_string writes six decimals, so 0.5 becomes 0.500000; the short form in the captions is
// the figure's own.
std::string complex_json(double re, double im) {
    return "{\"re\": " + std::to_string(re) + ", \"im\": " + std::to_string(im) + "}";
}

// Returns NAN when k is missing or not a number. Comparisons with NAN are false, so the scripts'
// limits on k would not apply.
double gain(const engine::NamedInputs& inputs) {
    const coerce::InputValue* value = inputs.find("k");
    return value && value->as_number() ? *value->as_number() : NAN;
}

struct Drawn {
    std::optional<FigureDraft> draft;
    int reruns = 0;
};

Drawn draw(const std::vector<SweepAxis>& axes, std::uint64_t budget = 400) {
    static const pack::EnginePack model = roots_pack();
    const std::vector<coerce::GivenInput> inputs = {given("k", "1")};
    const FigureContext context = testing::scripted_context(model, inputs);
    FigureRunner runner(model, "ie_shape", NO_TARGET, budget, std::nullopt, frozen_clock_hooks());
    runner.take_cached_steps(0);
    // Cleared after the setup, so that only the calls made while drawing are counted.
    ScriptedSlot::calls = 0;
    Drawn drawn;
    drawn.draft = complex_roots_figure(runner, model, "ie_shape", context, axes);
    drawn.reruns = ScriptedSlot::calls;
    return drawn;
}

// Sets no range. For the user value 1 the figure sweeps from 0.25 to 1.75, as a caption below
// shows.
SweepAxis gain_axis() {
    SweepAxis axis;
    axis.input_name = "k";
    axis.label = "gain";
    axis.user_value = 1.0;
    return axis;
}

TEST(ComplexRoots, OneRootWithoutASweepIsOneMarker) {
    ScriptedSlot::reset([](const engine::NamedInputs&) {
        return testing::computed({{"z1", complex_json(0.5, -0.5)}, {"n", "2"}});
    });
    const Drawn drawn = draw({});
    ASSERT_TRUE(drawn.draft);
    // The answer for the user's inputs is already in the context, so a figure without a sweep
    // costs no rerun. The plain number n gets no marker.
    EXPECT_EQ(drawn.reruns, 0);
    EXPECT_EQ(drawn.draft->title, "The roots in the complex plane");
    EXPECT_EQ(drawn.draft->caption, "Your inputs give z1 = 0.5 - 0.5i.");
    EXPECT_EQ(count_of(drawn.draft->body, "<circle class=\"kop-m\""), 1u);
    EXPECT_NE(drawn.draft->body.find(">z1 = 0.5 - 0.5i</text>"), std::string::npos);
    EXPECT_NE(drawn.draft->body.find(">Imaginary part</text>"), std::string::npos);
    EXPECT_EQ(count_of(drawn.draft->body, "<path"), 0u);
}

TEST(ComplexRoots, ASpectralRadiusDrawsTheUnitCircle) {
    ScriptedSlot::reset([](const engine::NamedInputs&) {
        return testing::computed({{"z1", complex_json(0.5, -0.5)}, {"rho", "0.7071"}});
    });
    // The plot is 234 high, 117 on either side of its centre, so a unit circle of radius 100.9
    // leaves 16.1 above and below. A single radius fits only if both axes have the same scale.
    const Drawn drawn = draw({});
    ASSERT_TRUE(drawn.draft);
    EXPECT_TRUE(drawn.draft->caption.ends_with("0.5 - 0.5i. Dashed: the unit circle.")) << drawn.draft->caption;
    // -1 .. 1 on both axes: the circle's centre is the middle of the plot.
    EXPECT_NE(drawn.draft->body.find("<circle class=\"kop-c4\" stroke-dasharray=\"5 4\" cx=\"300.0\" cy=\"161.0\" "
                                     "r=\"100.9\"/>"),
              std::string::npos)
        << drawn.draft->body;
}

TEST(ComplexRoots, TheSweepTracesEachRoot) {
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        const double k = gain(inputs);
        // 1.62 lies between the swept values 1.6 and 1.65, so rounding cannot change which ones
        // fail: 1.65, 1.7 and 1.75.
        if (k > 1.62) return engine::ProcedureOutcome{engine::ValueError{"unstable"}};
        testing::Outputs outputs = {{"z1", complex_json(-k, k / 2)}};
        if (k > 0.9) outputs.push_back({"z2", complex_json(k, 0.25)});
        return testing::computed(outputs);
    });
    const Drawn drawn = draw({gain_axis()});
    ASSERT_TRUE(drawn.draft);
    // The values are (1.75 - 0.25) / 30 = 0.05 apart. The three that end in an error count as
    // reruns too.
    EXPECT_EQ(drawn.reruns, 31);  // 31 values, the user's among them
    EXPECT_EQ(drawn.draft->title, "The roots in the complex plane as k varies");
    EXPECT_EQ(drawn.draft->caption,
              "Your inputs give z1 = -1 + 0.5i, z2 = 1 + 0.25i. The lines trace each root as k runs from 0.25 to"
              " 1.75 (the other inputs as entered).");
    const std::string& body = drawn.draft->body;
    ASSERT_EQ(count_of(body, "<path class=\"kop-c\" d=\"M"), 1u);
    // Values of k without a z2 add no point to its path, but they do not keep the path from being
    // drawn.
    ASSERT_EQ(count_of(body, "<path class=\"kop-c2\" d=\"M"), 1u);  // z2 from 0.95 on
    const std::size_t first = body.find("<path class=\"kop-c\" d=\"");
    const std::string path = body.substr(first, body.find("\"/>", first) - first);
    // The first point is written with M and each later one with L, so there is one L fewer than
    // there are points.
    EXPECT_EQ(count_of(path, "L"), 27u);  // the 28 values up to 1.6 answered
    EXPECT_EQ(count_of(body, "<circle class=\"kop-m\""), 2u);
    EXPECT_NE(body.find(">z2 = 1 + 0.25i</text>"), std::string::npos);
}

TEST(ComplexRoots, TheSweepStopsWithTheBudget) {
    ScriptedSlot::reset([](const engine::NamedInputs& inputs) {
        return testing::computed({{"z1", complex_json(-gain(inputs), 1)}});
    });
    // One run left: three values asked for, one computed.
    const Drawn drawn = draw({gain_axis()}, 1);
    ASSERT_TRUE(drawn.draft);
    // A spent budget shortens the sweep but does not cancel the figure.
    EXPECT_EQ(drawn.reruns, 1);
}

TEST(ComplexRoots, NoComplexOutputNoFigure) {
    ScriptedSlot::reset([](const engine::NamedInputs&) {
        // An object without im does not count as complex, and neither does a plain number. A sweep
        // axis alone does not bring a figure.
        return testing::computed({{"z1", "{\"re\": 1}"}, {"z2", "0.5"}});
    });
    EXPECT_FALSE(draw({gain_axis()}).draft);
}

}  // namespace
}  // namespace ko::figures
