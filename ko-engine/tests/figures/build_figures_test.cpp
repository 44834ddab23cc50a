#include "figures/build_figures.h"

#include <gtest/gtest.h>

#include "figure_test_support.h"
#include "figures/answer_label.h"
#include "figures/answer_readers.h"
#include "figures/text_boxes.h"
#include "figures/value_texts.h"
#include "pyfmt/float_repr.h"
#include "unicode/utf8.h"

namespace ko::figures {
namespace {

using testing::parse_json;

struct Output {
    std::string name;
    std::string value_json;
    std::string unit = "";
};

engine::ComputeResult answer_of(std::vector<Output> outputs, std::string outcome = "SOLVED") {
    engine::ComputeResult result = engine::new_compute_result(outcome, "");
    for (const Output& output : outputs)
        result.values.push_back({output.name, parse_json(output.value_json), output.unit});
    return result;
}

pack::OutputSpec output_spec(std::string symbol, std::string meaning) {
    return pack::OutputSpec{std::move(symbol), "number", std::move(meaning), std::nullopt};
}

// One capability "ie_test" with primary output "main".
pack::EnginePack test_pack() {
    pack::EnginePack model;
    model.kinds["mass"] = {"mass", {}, "kg", false};
    pack::ProcedureSpec spec;
    spec.key = "ie_test";
    spec.primary = "main";
    pack::InputSpec mass;
    mass.symbol = "m";
    mass.kind = "mass";
    mass.meaning = "mass";
    mass.min = pack::InputBound{0.0, "0"};
    pack::InputSpec flag;
    flag.symbol = "on";
    flag.kind = "number";
    flag.type = "boolean";
    pack::InputSpec plain;
    plain.symbol = "n";
    plain.kind = "unknown_kind";
    plain.max = pack::InputBound{10.0, "10"};
    spec.inputs = {mass, flag, plain};
    spec.outputs = {output_spec("main", "main result"), output_spec("other", "")};
    model.procedures.push_back(spec);
    pack::Relation relation;
    relation.key = "rel";
    relation.symbols = {{"x", "mass", "plain", "positive", "the x", std::nullopt},
                        {"y", "number", "plain", "any", "the y", std::nullopt}};
    model.relations.push_back(relation);
    return model;
}

FigureContext context_for(std::vector<Output> outputs, std::string key = "ie_test") {
    static const pack::EnginePack model = test_pack();
    return figure_context(model, key, answer_of(std::move(outputs)), {}, std::nullopt);
}

std::vector<std::string> plotted(const FigureContext& context) {
    std::vector<std::string> names;
    for (const OutputRef& ref : context.plotted_outputs)
        names.push_back(ref.index ? ref.output_name + "#" + std::to_string(*ref.index)
                                  : ref.output_name);
    return names;
}

TEST(FigurePlanner, PlotsUpToThreeOutputsOfOneUnit) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(plotted(context_for({{"a", "5", "kg"},
                                   {"main", "10", "kg"},
                                   {"b", "0.3", "kg"},
                                   {"c", "300", "kg"},
                                   {"d", "301", "kg"},
                                   {"e", "20", "kg"},
                                   {"f", "20", "kg"},
                                   {"g", "1", "s"}})),
              (Names{"main", "a", "c"}));  // b and d are more than 30 times away
    EXPECT_EQ(plotted(context_for({{"a", "5", "1"}, {"b", "5", "1"}})), (Names{"a"}));
    EXPECT_EQ(plotted(context_for({{"a", "5"}, {"b", "5"}})), (Names{"a"}));
    EXPECT_EQ(plotted(context_for({{"main", "0", "kg"}, {"b", "5", "kg"}})), (Names{"main"}));
    EXPECT_EQ(plotted(context_for({{"t", "\"x\""}, {"a", "1e400"}, {"main", "[1, 2, 3, 4, 5]"}})),
              (Names{"main#0", "main#1", "main#2", "main#3"}));
    EXPECT_EQ(plotted(context_for({{"a", "[1, 2]"}, {"main", "[1, 2, 3, 4, 5, 6, 7]"}})),
              (Names{"a#0", "a#1"}));
    EXPECT_EQ(plotted(context_for({{"main", "[1, 2, 3, 4, 5, 6, 7]"}})), Names{});
}

TEST(FigurePlanner, TheTextOutputIsAVerdictNotAFormula) {
    EXPECT_EQ(
        context_for({{"formula", "\"x\""}, {"x_exact", "\"1/3\""}, {"ok", "true"}}).text_output,
        "ok");
    EXPECT_EQ(context_for({{"formula", "\"x\""}, {"n", "1"}}).text_output, std::nullopt);
}

TEST(FigurePlanner, TheAnswerLabelJoinsShortLabels) {
    struct Case {
        std::vector<Output> outputs;
        std::string label;
    };
    const std::string long_text(40, 'w');
    const Case cases[] = {
        {{{"a", "1"}, {"main", "2", "kg"}, {"b", "3"}}, "main = 2 kg;  a = 1;  b = 3"},
        // Labels are added while the label is shorter than 35 and the two fit
        // in 55; "..." tells of those left out.
        {{{"main", "1"}, {"long", "\"" + std::string(47, 'w') + "\""}, {"b", "3"}},
         "main = 1;  b = 3;  ..."},
        {{{"main", "1"}, {"long", "\"" + long_text + "\""}, {"b", "3"}}, "main = 1;  ..."},
        // The headline is a verdict: the first numeric label joins it.
        {{{"main", "true"}, {"n", "4"}, {"m", "5"}}, "main = yes;  n = 4;  ..."},
        {{{"main", "\"" + long_text + "\""}, {"n", "4", "kg"}}, "n = 4 kg;  ..."},
        {{{"main", "\"" + std::string(20, 'w') + "\""}, {"n", "4", "kg"}},
         "main = " + std::string(20, 'w') + ";  n = 4 kg"},
        // No numeric output: the others join as after a number.
        {{{"s", R"({"a": "x"})"}, {"ok", "true"}}, "ok = yes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(context_for(c.outputs).answer_label, c.label);
    // Together they would not fit: the numeric label goes first, the verdict
    // is dropped whole.
    std::string verdict;
    for (int i = 0; i < 48; ++i)
        verdict += "\u00e4";
    EXPECT_EQ(context_for({{"main", "\"" + verdict + "\""}, {"n", "4", "kg"}}).answer_label,
              "n = 4 kg;  ...");
}

TEST(FigurePlanner, TheAnswerLabelShowsOnlyWholePairsWithinTheWidth) {
    // 46 characters of 15 px monospace fill the 424 units right of x 96.
    struct Case {
        std::vector<Output> outputs;
        std::string label;
    };
    const std::string verdict = std::string(44, 'v');
    // A name in a script the carried faces lack: each glyph drawn as a box
    // of its code, 0.70 em where a monospace character takes 0.602.
    std::string boxed;
    for (int i = 0; i < 40; ++i)
        boxed += "\u4ea7";
    const std::string boxed_head = boxed.substr(0, 33 * std::string("\u4ea7").size());
    std::string long_list = "[1";
    for (int i = 0; i < 400; ++i)
        long_list += ", 1";
    long_list += "]";
    const Case cases[] = {
        {{{"break_even_units", "250"}, {"break_even_revenue", "25000"}},
         "break_even_units = 250;  ..."},
        // Pairs that leave an output out say so, as a headline alone does.
        {{{"main", "0.7022"}, {"rho", "0.5"}, {"lq_name", "1.234"}, {"w", "2"}},
         "main = 0.7022;  rho = 0.5;  ..."},
        {{{"main", "0.7022"}, {"rho", "0.5"}, {"lq_long_name", "1.2345"}, {"w", "2"}},
         "main = 0.7022;  rho = 0.5;  ..."},
        // A label of exactly 46 characters stays whole.
        {{{"main", "1"}, {"x", "\"" + std::string(31, 'x') + "\""}},
         "main = 1;  x = " + std::string(31, 'x')},
        // A first pair too long to stand whole is cut as any text is.
        {{{"main", "\"" + verdict + "\""}}, "main = " + std::string(36, 'v') + "..."},
        // A headline that fills the label alone still tells that more follow.
        {{{"expected_shortage_per_cycle", "2.931"}, {"z", "1"}},
         "expected_shortage_per_cycle = 2.931;  ..."},
        {{{"shortage_expected_in_each_cycle_of_orders", "2.931"}, {"z", "1"}},
         "shortage_expected_in_each... = 2.931;  ..."},
        // Values that would read alike at 4 digits are told apart.
        {{{"b", "14.000000049"}, {"s", "[14.0000000015, 14.000000049]"}},
         "b = 14.00000005;  s = [14, 14.00000005]"},
        // An output the label cannot write is left out all the same.
        {{{"forecast", "5"}, {"forecasts", long_list}}, "forecast = 5;  ..."},
        {{{"forecast", "5"}, {"order", R"(["a", "b"])"}}, "forecast = 5;  ..."},
        // 44 characters, but wider as drawn: the name is cut to fit.
        {{{boxed, "2"}}, boxed_head + "... = 2"},
    };
    for (const Case& c : cases) {
        const std::string label = context_for(c.outputs).answer_label;
        EXPECT_EQ(label, c.label);
        EXPECT_LE(text_box(label, TextFace::monospace, 15.0, 96.0, 20.0, TextAnchor::start).right,
                  520.0)
            << label;
    }
}

// A figure's texts of values, whole outputs and list entries alike, are the
// label's; the label's own texts keep clear of them.
TEST(FigurePlanner, TheAnswerLabelWritesValuesAsTheFigureDoes) {
    struct Case {
        std::vector<Output> outputs;
        std::vector<WrittenValue> written;
        std::string label;
    };
    const Case cases[] = {
        {{{"f", "140.16621772"}, {"fs", "[140, 140.16621772]"}},
         {{140.0, "140"}, {140.16621772, "140.17"}},
         "f = 140.17;  fs = [140, 140.17]"},
        {{{"f", "0.33333333333"}, {"n", "[0.33333333333, 2]"}},
         {{0.33333333333, "\u22480.3333333333"}},
         "f \u2248 0.3333333333;  n = [\u22480.3333333333, 2]"},
        // A value the figure does not write reads apart from one it does.
        {{{"a", "1000.00066"}, {"b", "1000.000651"}},
         {{1000.000651, "1000.001"}},
         "a = 1000.0007;  b = 1000.001"},
    };
    for (const Case& c : cases) {
        const FigureContext context = context_for(c.outputs);
        EXPECT_EQ(answer_label(context.rows, context.primary_output, context.plotted_outputs, c.written), c.label);
        EXPECT_EQ(label_above(context, c.written), c.label);
    }
    // Texts the label writes anyway leave the planner's label in place.
    FigureContext context = context_for({{"main", "2.5"}, {"n", "[1, 2]"}});
    context.answer_label = "as planned";
    EXPECT_EQ(label_above(context, {{2.5, "2.5"}, {1.0, "1"}}), "as planned");
}

TEST(FigurePlanner, DeclaredInputsOfProceduresAndRelations) {
    const FigureContext context = context_for({{"main", "1"}});
    ASSERT_EQ(context.declared_inputs.size(), 3u);
    const FigureInput& mass = context.declared_inputs[0];
    EXPECT_EQ(mass.type, "number");
    EXPECT_EQ(mass.unit, "kg");
    EXPECT_EQ(mass.lower_bound, 0.0);
    EXPECT_EQ(mass.upper_bound, std::nullopt);
    ASSERT_TRUE(mass.spec);
    EXPECT_EQ(mass.spec->type, "number");
    const FigureInput& flag = context.declared_inputs[1];
    EXPECT_EQ(flag.choices, (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(flag.spec->choices, flag.choices);
    EXPECT_EQ(flag.unit, "");
    EXPECT_EQ(context.declared_inputs[2].unit, "");
    EXPECT_EQ(context.declared_inputs[2].upper_bound, 10.0);

    static const pack::EnginePack model = test_pack();
    engine::ComputeResult answer = engine::new_compute_result("SOLVED", "");
    answer.value = 2.5;
    answer.unit = "kg";
    answer.target = "x";
    const FigureContext formula = figure_context(model, "rel", answer, {}, std::string("x"));
    EXPECT_EQ(formula.primary_output, "x");
    ASSERT_EQ(formula.rows.size(), 1u);
    EXPECT_EQ(formula.rows[0].name, "x");
    EXPECT_EQ(formula.rows[0].meaning, "the x");
    EXPECT_EQ(formula.rows[0].unit, "kg");
    EXPECT_EQ(formula.answer_label, "x = 2.5 kg");
    ASSERT_EQ(formula.declared_inputs.size(), 2u);
    EXPECT_EQ(formula.declared_inputs[0].lower_bound, 0.0);
    EXPECT_EQ(formula.declared_inputs[0].unit, "kg");
    EXPECT_FALSE(formula.declared_inputs[0].spec);
    EXPECT_EQ(formula.declared_inputs[1].lower_bound, std::nullopt);
    EXPECT_TRUE(
        figure_context(model, "rel", engine::new_compute_result("SOLVED", ""), {}, std::nullopt)
            .rows.empty());
}

TEST(FigurePlanner, CaptionSuffixNamesTheFirstEightInputs) {
    std::vector<coerce::GivenInput> inputs;
    for (int i = 1; i <= 9; ++i)
        inputs.push_back({"x" + std::to_string(i), coerce::GivenValue::integer(i)});
    inputs[1].value = coerce::GivenValue::json(parse_json("[1, 2]"));
    inputs[2].value = coerce::GivenValue::text(std::string(30, 't'));
    inputs[3].value = coerce::GivenValue::real(2.0);
    EXPECT_EQ(caption_suffix(inputs),
              " Your inputs: x1 = 1, x2 = (list), x3 = " + std::string(25, 't') +
                  "..., x4 = 2.0, x5 = 5, x6 = 6, x7 = 7, x8 = 8.");
    EXPECT_EQ(caption_suffix({}), "");
    EXPECT_EQ(slug_base("ie_eoq_x"), "ie-eoq-x");
}

// A hook that answers the test's scripted result and counts its calls.
struct ScriptedCompute {
    engine::ComputeResult result;
    int calls = 0;
    RunnerHooks hooks() {
        return {[this](const pack::EnginePack&, std::string_view,
                       std::span<const coerce::GivenInput>, const std::optional<std::string>&) {
                    ++calls;
                    return result;
                },
                [] { return std::uint64_t{0}; }};
    }
};

// The only input is one the capability does not declare, which no figure
// varies: the hook runs only for the answer itself.
std::vector<Figure> build(ScriptedCompute& compute, std::optional<CachedAnswer> cached) {
    static const pack::EnginePack model = test_pack();
    const std::vector<coerce::GivenInput> inputs = {{"note", coerce::GivenValue::text("true")}};
    return build_figures(model, "ie_test", inputs, std::nullopt, std::nullopt, std::nullopt,
                         std::move(cached), compute.hooks());
}

TEST(BuildFigures, UsesOnlyASolvedCachedAnswer) {
    ScriptedCompute compute{answer_of({{"main", "2", "kg"}})};
    auto figures = build(compute, CachedAnswer{answer_of({{"main", "3", "kg"}}), 10});
    EXPECT_EQ(compute.calls, 0);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].slug, "ie-test-live-1");
    EXPECT_EQ(figures[0].title, "The computed main result");
    EXPECT_EQ(figures[0].caption,
              "The answer for your inputs: main (main result) = 3. Your inputs: note = true.");

    figures = build(compute, CachedAnswer{answer_of({{"main", "3"}}, "INVALID_INPUT"), 10});
    EXPECT_EQ(compute.calls, 1);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_NE(figures[0].caption.find("= 2."), std::string::npos);

    compute.result = answer_of({{"main", "2"}}, "INTERNAL_ERROR");
    EXPECT_TRUE(build(compute, std::nullopt).empty());
    EXPECT_EQ(compute.calls, 2);
    compute.result = answer_of({});
    EXPECT_TRUE(build(compute, std::nullopt).empty());  // no rows
}

TEST(BuildFigures, FallsBackToTheAnswersOwnValues) {
    struct Case {
        std::vector<Output> outputs;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        // An object of two numbers is a shape figure; two kg outputs follow it.
        {{{"main", "1", "kg"}, {"parts", R"({"a": 1, "b": 2})"}, {"other", "2", "kg"}},
         {"The computed parts", "The computed values side by side"}},
        // With one figure kept only the values chart of two outputs is tried.
        {{{"main", "1", "kg"}, {"parts", R"({"a": 1, "b": 2})"}}, {"The computed parts"}},
        // Nothing else: an object of one number, then a single value.
        {{{"parts", R"({"a": 1})"}, {"t", "\"x\""}}, {"The computed parts"}},
        {{{"main", "1", "s"}, {"other", "2", "kg"}}, {"The computed main result"}},
        // A list of numbers is a shape figure of its own.
        {{{"t", "\"x\""}, {"list", "[1, 2]"}}, {"The computed list"}},
        {{{"t", "\"x\""}, {"list", "[\"a\", \"b\"]"}}, {}},
    };
    for (const Case& c : cases) {
        ScriptedCompute compute{answer_of(c.outputs)};
        std::vector<std::string> titles;
        for (const Figure& figure : build(compute, std::nullopt))
            titles.push_back(figure.title);
        EXPECT_EQ(titles, c.titles) << c.outputs.front().name << " " << c.outputs.size();
    }
}

}  // namespace
}  // namespace ko::figures

namespace ko::figures {
namespace {

TEST(BuildFigures, AFormulaAnswerIsItsPrimaryValue) {
    static const pack::EnginePack model = test_pack();
    engine::ComputeResult answer = engine::new_compute_result("SOLVED", "");
    answer.value = 2.5;
    answer.unit = "kg";
    answer.target = "x";
    int calls = 0;  // of the answer itself: y as given; the probes write y as text
    RunnerHooks hooks{
        [&](const pack::EnginePack&, std::string_view key,
            std::span<const coerce::GivenInput> inputs, const std::optional<std::string>& target) {
            if (!inputs[0].value.as_text()) ++calls;
            EXPECT_EQ(key, "rel");
            EXPECT_EQ(target, "x");
            return answer;
        },
        [] { return std::uint64_t{0}; }};
    const std::vector<Figure> figures =
        build_figures(model, "rel", {{"y", coerce::GivenValue::real(1.5)}}, std::string("x"),
                      std::nullopt, std::nullopt, std::nullopt, hooks);
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].slug, "rel-live-1");
    EXPECT_EQ(figures[0].title, "The x, as computed");
    EXPECT_EQ(figures[0].caption,
              "The answer for your inputs: x (the x) = 2.5. Your inputs: y = 1.5.");
    EXPECT_NE(figures[0].svg.find(
                  ">Value (kg)</text><text class=\"kop-mt\" x=\"96\" y=\"20\">x = 2.5 kg</text>"),
              std::string::npos);
}

}  // namespace
}  // namespace ko::figures

namespace ko::figures {
namespace {

// main = m + 10 n (kg): n moves the answer more than m, so it is swept first.
// With `n_probes_only`, n has an answer only at its user's value and its
// first probes (1.2 and 2.8), so it is live but its sweeps find too little.
struct LinearCapability {
    std::vector<std::string> computed;  // "m n" of every run
    bool n_probes_only = false;
    RunnerHooks hooks() {
        return {
            [this](const pack::EnginePack&, std::string_view,
                   std::span<const coerce::GivenInput> inputs, const std::optional<std::string>&) {
                double m = 0;
                double n = 0;
                for (const coerce::GivenInput& input : inputs) {
                    const double x = read_number_unit(*given_value_text(input.value))->first;
                    (input.name == "m" ? m : n) = x;
                }
                computed.push_back(pyfmt::float_repr(m) + " " + pyfmt::float_repr(n));
                if (n_probes_only && n != 2 && n != 1.2 && n != 2.8)
                    return answer_of({}, "INVALID_INPUT");
                return answer_of({{"main", pyfmt::float_repr(m + 10 * n), "kg"}});
            },
            [] { return std::uint64_t{0}; }};
    }
};

std::vector<std::string> titles_of(const std::vector<Figure>& figures) {
    std::vector<std::string> titles;
    for (const Figure& figure : figures)
        titles.push_back(figure.title);
    return titles;
}

TEST(BuildFigures, SweepsTheInputsThatMoveTheAnswerMostFirst) {
    static const pack::EnginePack model = test_pack();
    const std::vector<coerce::GivenInput> inputs = {{"m", coerce::GivenValue::text("3")},
                                                    {"n", coerce::GivenValue::text("2")}};
    LinearCapability capability;
    const std::vector<Figure> figures =
        build_figures(model, "ie_test", inputs, std::nullopt, std::nullopt, std::nullopt,
                      CachedAnswer{answer_of({{"main", "23", "kg"}}), 100}, capability.hooks());
    EXPECT_EQ(titles_of(figures),
              (std::vector<std::string>{"Main result as n varies", "Main result as mass varies"}));
    // Two probes each, 40 values of n (of 41, the user's own free), 28 of m.
    EXPECT_EQ(capability.computed.size(), 4u + 40u + 28u);
    EXPECT_EQ(std::count(capability.computed.begin(), capability.computed.end(), "3.0 2.0"), 0);
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].caption,
              "Main result as n runs from 0.5 to 3.5, every other input as you entered it (41 "
              "solutions). Marked: your n = 2 gives main = 23. Your inputs: m = 3, n = 2.");
    EXPECT_NE(figures[1].caption.find("Marked: your m = 3 kg gives main = 23."), std::string::npos);
}

TEST(BuildFigures, WithFewRunsTheFirstCandidateIsSweptUnprobed) {
    static const pack::EnginePack model = test_pack();
    const std::vector<coerce::GivenInput> inputs = {{"m", coerce::GivenValue::text("3")},
                                                    {"n", coerce::GivenValue::text("2")}};
    LinearCapability capability;
    const std::vector<Figure> figures =
        build_figures(model, "ie_test", inputs, std::nullopt, 9, std::nullopt,
                      CachedAnswer{answer_of({{"main", "23", "kg"}}), 100}, capability.hooks());
    EXPECT_EQ(titles_of(figures), (std::vector<std::string>{"Main result as mass varies"}));
    EXPECT_EQ(capability.computed.size(), 8u);
}

TEST(BuildFigures, WhenSweepOneDrawsNothingTheFirstAxisIsTriedAgainThenTheNext) {
    static const pack::EnginePack model = test_pack();
    const std::vector<coerce::GivenInput> inputs = {{"m", coerce::GivenValue::text("3")},
                                                    {"n", coerce::GivenValue::text("2")}};
    LinearCapability capability;
    capability.n_probes_only = true;
    const std::vector<Figure> figures =
        build_figures(model, "ie_test", inputs, std::nullopt, std::nullopt, std::nullopt,
                      CachedAnswer{answer_of({{"main", "23", "kg"}}), 100}, capability.hooks());
    EXPECT_EQ(titles_of(figures), (std::vector<std::string>{"Main result as mass varies"}));
    // n swept twice (40 and 28 values, each pass refined once), m once.
    const auto n_runs =
        std::count_if(capability.computed.begin(), capability.computed.end(),
                      [](const std::string& run) { return run.starts_with("3.0 "); });
    EXPECT_GE(n_runs, 40 + 28);
    // The last sweep varied m.
    EXPECT_TRUE(capability.computed.back().ends_with(" 2.0")) << capability.computed.back();
    EXPECT_FALSE(capability.computed.back().starts_with("3.0 "));
}

}  // namespace
}  // namespace ko::figures
