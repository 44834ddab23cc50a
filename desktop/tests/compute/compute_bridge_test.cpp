// A page's form to the engine and back: the request it sends, the record it
// shows, the answer kept for the figures and the figures as pixels.
#include "compute/compute_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/procedure_outcome.h"
#include "figures/figure_requests.h"
#include "json/reader.h"
#include "py/step_budget.h"

namespace korvel::desktop {
namespace {

const CarriedModel& carried() {
    return CARRIED_MODELS[0];
}

ComputeForm example_form(const char* key) {
    std::optional<ComputeForm> form = build_form(key);
    EXPECT_TRUE(form.has_value()) << key;
    return form.value_or(ComputeForm{});
}

FormInput input(std::string name, std::string value, std::string default_unit = "",
                std::string unit = "") {
    FormInput made;
    made.name = std::move(name);
    made.default_unit = std::move(default_unit);
    made.input_type = "number";
    made.value = std::move(value);
    made.unit = std::move(unit);
    return made;
}

ComputeForm form_for(std::string key) {
    ComputeForm form;
    form.key = std::move(key);
    return form;
}

TEST(RunCompute, BreakEvenSendsTheTypedTextsAndLeavesTheEmptyOptionalOut) {
    const ComputeRun run = run_compute(carried(), example_form("ie_break_even"));
    EXPECT_EQ(
        run.request_text,
        R"({"key":"ie_break_even","inputs":{"fixed_cost":"10000","price":"25","variable_cost":"15"},"target":null})");
    EXPECT_TRUE(run.view.solved);
    EXPECT_EQ(run.view.outcome, "SOLVED");
    EXPECT_GE(run.view.elapsed_ms, 0.0);
}

TEST(RunCompute, QueueExampleGivesItsSolvedRecord) {
    const ComputeRun run = run_compute(carried(), example_form("ie_mm1_queue"));
    const ResultView& view = run.view;
    ASSERT_TRUE(view.solved) << view.outcome << ": " << view.message;
    struct Row {
        const char* name;
        const char* shown;
    };
    const Row expected[] = {{"utilization", "0.666667"}, {"L", "2"},
                            {"Lq", "1.33333"},           {"W", "1"},
                            {"Wq", "0.666667"},          {"p0", "0.333333"}};
    ASSERT_EQ(view.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(view.rows[i].name, expected[i].name);
        EXPECT_EQ(view.rows[i].value_text, expected[i].shown);
        EXPECT_EQ(view.rows[i].unit, "");
    }
    EXPECT_EQ(view.rows[0].exact_text, "0.666666666667");
    // No form input is named like an output, so each meaning is the display data's.
    const CapData& cap = pack_data(carried().model_id)->caps.at("ie_mm1_queue");
    for (const ResultRow& row : view.rows) {
        const auto output = std::ranges::find(cap.outputs, row.name, &Output::symbol);
        ASSERT_NE(output, cap.outputs.end()) << row.name;
        EXPECT_EQ(row.meaning, output->meaning) << row.name;
        EXPECT_FALSE(row.meaning.empty()) << row.name;
    }
    EXPECT_EQ(view.method_line,
              "M/M/1 queue: rho = lambda/mu, L = rho/(1 - rho), W = 1/(mu - lambda), Lq = rho L, "
              "Wq = rho W");
    EXPECT_EQ(view.assumptions.size(), 2u);
    EXPECT_FALSE(view.explanation.has_value());
}

TEST(RunCompute, RequestKeepsOnlyFilledInputsOtherThanTheTargetAsTexts) {
    ComputeForm form = form_for("no_such_capability");
    form.target = "speed";
    form.inputs = {input("blank", "   "),
                   input("speed", "3"),
                   input("distance", " 12 ", "m", " km "),
                   input("count", "007", "1", "each"),
                   input("ratio", "+1e3", "", "m"),
                   input("rate", "2", "m", "  "),
                   input("flag", "TRUE")};
    const ComputeRun run = run_compute(carried(), form);
    EXPECT_EQ(
        run.request_text,
        R"({"key":"no_such_capability","inputs":{"distance":"12 km","count":"007","ratio":"+1e3","rate":"2","flag":"TRUE"},"target":"speed"})");
    EXPECT_FALSE(run.view.solved);
    EXPECT_NE(run.view.outcome, "SOLVED");
    EXPECT_FALSE(run.view.message.empty());
    EXPECT_TRUE(run.view.rows.empty());
    EXPECT_TRUE(run.view.method_line.empty());
    EXPECT_TRUE(run.view.assumptions.empty());
    EXPECT_FALSE(run.view.explanation.has_value());
}

TEST(RunCompute, NoTargetWritesNull) {
    const ComputeRun run = run_compute(carried(), form_for(""));
    EXPECT_EQ(run.request_text, R"({"key":"","inputs":{},"target":null})");
    EXPECT_FALSE(run.view.solved);
}

// The request with a run cap: the sweeps then make the same re-runs however
// long each takes (under the real clock an unlimited request may be cut).
std::string with_budget(const std::string& request, int budget) {
    return request.substr(0, request.rfind('}')) + ",\"budget\":" + std::to_string(budget) + "}";
}

// The figures' slugs in the order the engine gives them for this request.
std::vector<std::string> engine_slugs(std::string_view request) {
    std::vector<std::string> slugs;
    const auto figures =
        ko::json::parse(ko::figures::figures_for_request(carried().engine_pack(), request));
    if (figures && figures->as_array())
        for (const ko::json::Value& figure : *figures->as_array())
            slugs.push_back(*figure.as_object()->find("slug")->as_string());
    return slugs;
}

TEST(RunFigures, SolvedComputationsFiguresComeInOrderWithTheirPixels) {
    const ComputeRun run = run_compute(carried(), example_form("ie_mm1_queue"));
    ASSERT_TRUE(run.view.solved);
    const std::string request = with_budget(run.request_text, 9);
    // A first figure request pays this thread's one-off set-ups inside the
    // builder's clock; under a slow build that alone can cut its figures.
    (void)engine_slugs(request);
    const std::vector<std::string> slugs = engine_slugs(request);
    ASSERT_FALSE(slugs.empty());
    struct Case {
        float scale;
        std::uint32_t width, height;
    };
    for (const Case c : {Case{2.0f, 1040, 680}, Case{1.0f, 520, 340}}) {
        SCOPED_TRACE(c.scale);
        const std::vector<FigureImage> images =
            run_figures(carried().engine_pack, request, false, c.scale);
        ASSERT_EQ(images.size(), slugs.size());
        for (std::size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i].slug, slugs[i]);
            EXPECT_FALSE(images[i].title.empty());
            EXPECT_NE(images[i].svg.find("<svg"), std::string::npos);
            ASSERT_TRUE(images[i].pixels);
            EXPECT_EQ(images[i].pixels->width, c.width);
            EXPECT_EQ(images[i].pixels->height, c.height);
            EXPECT_EQ(images[i].pixels->rgba.size(), std::size_t{c.width} * c.height * 4);
        }
    }
}

TEST(RunFigures, ARequestNoComputationAnsweredIsComputedAfresh) {
    // An unsolved run empties this thread's answer cache first.
    EXPECT_FALSE(run_compute(carried(), form_for("no_such_capability")).view.solved);
    const std::string request =
        R"({"key":"ie_mm1_queue","inputs":[["arrival_rate","2"],["service_rate","3"]],"target":null,"budget":9})";
    EXPECT_EQ(run_figures(carried().engine_pack, request, true, 1.0f).size(),
              engine_slugs(request).size());
}

// The runtime steps run_figures takes on this thread.
std::uint64_t figure_steps(std::string_view request) {
    const std::uint64_t before = ko::py::step_counter();
    EXPECT_FALSE(run_figures(carried().engine_pack, request, false, 1.0f).empty());
    return ko::py::step_counter() - before;
}

TEST(RunFigures, TheSolvedAnswerIsNotComputedAgain) {
    const ComputeForm form = example_form("ie_mm1_queue");
    std::uint64_t before = ko::py::step_counter();
    const ComputeRun run = run_compute(carried(), form);
    const std::uint64_t computation = ko::py::step_counter() - before;
    ASSERT_TRUE(run.view.solved);
    ASSERT_GT(computation, 0u);
    const std::uint64_t cached = figure_steps(with_budget(run.request_text, 9));
    // The entry stays for a second look-up.
    EXPECT_EQ(figure_steps(with_budget(run.request_text, 9)), cached);
    // Once an unsolved run has emptied the cache, the builder computes the
    // answer itself: that run counts against the cap, the re-runs stay the same.
    EXPECT_FALSE(run_compute(carried(), form_for("no_such_capability")).view.solved);
    EXPECT_EQ(figure_steps(with_budget(run.request_text, 10)), cached + computation);
}

// The carried model with its procedure slot counting the calls made on this thread.
thread_local int procedure_calls = 0;
ko::pack::ProcedureSlot carried_slot = nullptr;

ko::engine::ProcedureOutcome counted_procedure(std::string_view key,
                                               const ko::engine::NamedInputs& inputs) {
    ++procedure_calls;
    return carried_slot(key, inputs);
}

const ko::pack::EnginePack& counting_pack() {
    static const ko::pack::EnginePack pack = [] {
        ko::pack::EnginePack copy = carried().engine_pack();
        carried_slot = copy.native;
        copy.native = &counted_procedure;
        return copy;
    }();
    return pack;
}

// The procedure calls run_figures makes on this thread.
int figure_calls(std::string_view request) {
    const int before = procedure_calls;
    EXPECT_FALSE(run_figures(&counting_pack, request, false, 1.0f).empty());
    return procedure_calls - before;
}

TEST(RunFigures, TheBuilderIsHandedTheCachedAnswerNotTheCapabilityAgain) {
    const CarriedModel counting{carried().model_id, &counting_pack, carried().display_data};
    const ComputeForm form = example_form("ie_mm1_queue");
    const int before = procedure_calls;
    const ComputeRun run = run_compute(counting, form);
    const int computation = procedure_calls - before;
    ASSERT_TRUE(run.view.solved);
    ASSERT_GT(computation, 0);
    // Under a run cap the sweeps make the same re-runs however busy the machine.
    const int with_cache = figure_calls(with_budget(run.request_text, 9));
    EXPECT_FALSE(run_compute(counting, form_for("no_such_capability")).view.solved);
    // With the cache emptied the builder computes the answer itself, once more:
    // that run counts against the cap.
    EXPECT_EQ(figure_calls(with_budget(run.request_text, 10)), with_cache + computation);
}

// The example's figure request given as pairs, its arrival rate repeated
// `before` times ahead of the two inputs.
std::string crowded_request(int before) {
    std::string inputs;
    for (int i = 0; i < before; ++i)
        inputs += R"(["arrival_rate","2"],)";
    return R"({"key":"ie_mm1_queue","inputs":[)" + inputs +
           R"(["arrival_rate","2"],["service_rate","3"]],"target":null})";
}

TEST(RunFigures, AtMostSixtyFourInputsReachTheBuilder) {
    // The repeats come first, so the last input given is the one a cut loses.
    struct Case {
        int repeats;
        bool figures;
    };
    for (const Case c : {Case{0, true}, Case{62, true}, Case{63, false}, Case{68, false}}) {
        SCOPED_TRACE(c.repeats);
        EXPECT_EQ(
            run_figures(carried().engine_pack, crowded_request(c.repeats), false, 1.0f).empty(),
            !c.figures);
    }
}

TEST(RunFigures, TextThatIsNotJsonGivesNoFigures) {
    for (std::string_view request : {"", "{", "not json", R"({"key":"ie_mm1_queue"} x)"})
        EXPECT_TRUE(run_figures(carried().engine_pack, request, false, 2.0f).empty()) << request;
}

}  // namespace
}  // namespace korvel::desktop
