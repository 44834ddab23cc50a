/*
 * Checks how an answer's inputs become the axes of a sweep figure. The first tests hand-build a
 * context, pass it to sweep_candidates (or a plain string to numbers_in_text) and compare what
 * comes back, mostly as compact text lines. The later ones go through live_axes with a fixture
 * whose compute hook answers from formulas set by the test and counts its runs, so they can check
 * which axes survive, how each is to be swept and what the probing cost. The formulas must be set
 * before the fixture builds any axes, because the user's own answer is computed from them too.
 */
#include "figures/sweep_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "figures/answer_readers.h"

namespace ko::figures {
namespace {

FigureInput declared(std::string name, std::string type, std::string unit = "",
                     std::string meaning = "") {
    FigureInput input;
    // Name and type are copied because the spec below needs them again; unit and meaning are used
    // once and can be moved.
    input.name = name;
    input.type = type;
    input.unit = std::move(unit);
    input.meaning = std::move(meaning);
    // A plain number leaves input.spec unset; other types carry a spec that repeats the symbol and
    // the type.
    if (type != "number") {
        pack::InputSpec spec;
        spec.symbol = name;
        spec.type = type;
        input.spec = spec;
    }
    return input;
}

// Wraps the value as raw text, so splitting "12 kg" into number and unit is left to the code under
// test.
coerce::GivenInput typed(std::string name, std::string text) {
    return {std::move(name), coerce::GivenValue::text(std::move(text))};
}

// "name label value" per axis, enough to see which candidates came and how.
std::vector<std::string> shown(const std::vector<SweepAxis>& axes) {
    std::vector<std::string> lines;
    for (const SweepAxis& a : axes) {
        // std::to_string writes a double with six decimals, which is why the expected lines say
        // 12.000000. The suffixes below appear only when set, so a line without them also asserts
        // that the flag or unit is absent.
        std::string line = a.input_name + " | " + a.label + " | " + std::to_string(a.user_value);
        if (a.integer) line += " int";
        if (!a.input_unit.empty()) line += " in " + a.input_unit;
        if (!a.display_unit.empty()) line += " shown " + a.display_unit;
        lines.push_back(line);
    }
    return lines;
}

using Lines = std::vector<std::string>;

// Three of the six given values must yield no axis: n is an integer input given 3.5, k is an
// integer input given with a unit, and the last has no declaration. For q the value is already a
// real, so it has no typed unit and only the declared "s" is shown.
TEST(SweepCandidates, ReadNumbersIntegersAndTheirUnits) {
    FigureContext context;
    context.declared_inputs = {declared("m", "number", "kg", "mass"), declared("n", "integer"),
                               declared("k", "integer"), declared("p", "integer"),
                               declared("q", "number", "s")};
    context.given_inputs = {typed("m", "12 kg"),
                            typed("n", "3.5"),
                            typed("k", "4 pcs"),
                            typed("p", "4"),
                            {"q", coerce::GivenValue::real(2.0)},
                            typed("undeclared", "5")};
    EXPECT_EQ(shown(sweep_candidates(context, 400)),
              (Lines{"m | mass | 12.000000 in kg shown kg", "p | p | 4.000000 int",
                     "q | q | 2.000000 shown s"}));
}

TEST(SweepCandidates, TakeFirstEntriesAndCellsOnlyWhenNothingElse) {
    FigureContext context;
    context.declared_inputs = {declared("v", "vector"), declared("w", "vector"),
                               declared("a", "matrix", "m"), declared("big", "matrix")};
    // Starts at "1" and appends 2 to 65, giving 65 entries; the first expectation below has no
    // axis for w.
    std::string long_vector = "1";
    for (int i = 2; i <= 65; ++i)
        long_vector += " " + std::to_string(i);
    std::string wide_matrix;  // 21 rows of 20: 420 cells, too many
    for (int r = 0; r < 21; ++r) {
        if (r) wide_matrix += "; ";
        for (int c = 0; c < 20; ++c)
            wide_matrix += (c ? " " : "") + std::to_string(c);
    }
    context.given_inputs = {typed("w", long_vector), typed("a", "1 2 3; 4 5 6"),
                            typed("big", wide_matrix)};
    // The 2 by 3 matrix yields four of its six cells, taken row by row, so row 2 stops after
    // column 1. The 420-cell matrix yields none.
    EXPECT_EQ(shown(sweep_candidates(context, 400)),
              (Lines{"a | a, row 1 column 1 | 1.000000 shown m",
                     "a | a, row 1 column 2 | 2.000000 shown m",
                     "a | a, row 1 column 3 | 3.000000 shown m",
                     "a | a, row 2 column 1 | 4.000000 shown m"}));
    // Once v offers entries, the cells of a vanish from the result: cells are only a fallback. Of
    // v's ten entries the first six are taken.
    context.given_inputs.push_back(typed("v", "10 20 30 40 50 60 70 80 90 100"));
    EXPECT_EQ(shown(sweep_candidates(context, 400)),
              (Lines{"v | v, entry 1 | 10.000000", "v | v, entry 2 | 20.000000",
                     "v | v, entry 3 | 30.000000", "v | v, entry 4 | 40.000000",
                     "v | v, entry 5 | 50.000000", "v | v, entry 6 | 60.000000"}));
}

// Only the 12 of the first text qualifies. The assignments in "a=1, b=0" and the digits attached
// to letters in "x1 and x2" give no axis, and the label quotes a shortened form of a long text.
TEST(SweepCandidates, FindWholeNumbersInTextsButNotInBooleanTexts) {
    FigureContext context;
    context.declared_inputs = {declared("order", "text"), declared("f", "text"),
                               declared("g", "text")};
    context.given_inputs = {typed("order", "order 12 units from 3.5 to 1234567"),
                            typed("f", "a=1, b=0"), typed("g", "x1 and x2")};
    const auto axes = sweep_candidates(context, 400);
    EXPECT_EQ(shown(axes),
              (Lines{"order | the number 12 in order (order 12 units from 3...) | 12.000000 int"}));
    ASSERT_EQ(axes.size(), 1u);
    // Offsets are half open: "order " fills 0 to 5, so the digits of 12 sit at 6 and 7 and the end
    // is 8.
    EXPECT_EQ(axes[0].number_start, 6u);
    EXPECT_EQ(axes[0].number_end, 8u);
    EXPECT_EQ(axes[0].lower_bound, 0.0);
}

TEST(NumbersInText, SkipDecimalsAndLongRuns) {
    const auto ranges = [](std::string_view text) {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        for (const NumberInText& n : numbers_in_text(text))
            out.push_back({n.start, n.end});
        return out;
    };
    using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;
    EXPECT_EQ(ranges("order 12 units from 3.5 to 1234567"), (Ranges{{6, 8}}));
    // The minus sign stays outside the range, and a full stop with no digit after it does not make
    // 7 a decimal. The 8 and the 9 are absent because two ranges are the most this text yields.
    EXPECT_EQ(ranges("-4 and 7. and 8 and 9"), (Ranges{{1, 2}, {7, 8}}));
    EXPECT_EQ(ranges("1.2.3"), Ranges{});
    EXPECT_EQ(ranges("no digits"), Ranges{});
}

// The edge list "1-2 4; 2-3 5" uses nodes 1, 2 and 3. An x of 2 could be such a label and is
// dropped, while 2.5 cannot be one and stays.
TEST(SweepCandidates, DropNodeLabelsOfNumbersAndVectorsOnly) {
    FigureContext context;
    context.declared_inputs = {declared("edges", "edges"), declared("x", "number"),
                               declared("y", "number"), declared("cells", "matrix")};
    context.given_inputs = {typed("edges", "1-2 4; 2-3 5"), typed("x", "2"), typed("y", "2.5")};
    EXPECT_EQ(shown(sweep_candidates(context, 400)), (Lines{"y | y | 2.500000"}));
    context.given_inputs = {typed("edges", "1-2 4; 2-3 5"), typed("cells", "2 7")};
    EXPECT_EQ(shown(sweep_candidates(context, 400)).size(), 2u);  // matrix cells stay
}

// Twelve equally good numbers are offered, so only the limit on runs decides the count: 400 runs
// still stop at ten, 39 leave three, and even 0 leaves one candidate rather than an empty list.
TEST(SweepCandidates, KeepAsManyAsTheRunsAllow) {
    FigureContext context;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "x" + std::to_string(i);
        context.declared_inputs.push_back(declared(name, "number"));
        context.given_inputs.push_back(typed(name, std::to_string(i + 1)));
    }
    EXPECT_EQ(sweep_candidates(context, 400).size(), 10u);
    EXPECT_EQ(sweep_candidates(context, 39).size(), 3u);
    EXPECT_EQ(sweep_candidates(context, 9).size(), 1u);
    EXPECT_EQ(sweep_candidates(context, 0).size(), 1u);
}

}  // namespace
}  // namespace ko::figures

namespace ko::figures {
namespace {

// A capability "k" whose outputs y and verdict the test computes from the
// inputs a, c and n; the clock never advances.
struct Probed {
    pack::EnginePack model;
    std::optional<std::string> target;
    // Counts runs made through the compute hook only, and is not reset between calls of axes() on
    // the same object.
    int calls = 0;
    // Both functions must be assigned before axes() or context() is used, since answer() calls
    // both and an empty std::function throws.
    std::function<double(double a, double c, double n)> y;
    std::function<std::string(double a, double c, double n)> verdict;

    Probed() {
        pack::ProcedureSpec spec;
        spec.key = "k";
        spec.primary = "y";
        spec.outputs = {pack::OutputSpec{"y", "number", "", std::nullopt},
                        pack::OutputSpec{"verdict", "text", "", std::nullopt}};
        model.procedures.push_back(spec);
    }

    // Accepts text as well as floats, because the context holds typed text while a re-run may
    // carry a number. An input that is missing or of another kind reads as 0; text that does not
    // start with a number makes std::stod throw.
    static double read(std::span<const coerce::GivenInput> inputs, std::string_view name) {
        for (const coerce::GivenInput& input : inputs)
            if (input.name == name) {
                if (const std::string* text = input.value.as_text()) return std::stod(*text);
                if (const double* x = input.value.as_float()) return *x;
            }
        return 0;
    }

    // Serves both the user's answer and every re-run, so a difference between the two can come
    // only from the changed inputs.
    engine::ComputeResult answer(double a, double c, double n) const {
        engine::ComputeResult result = engine::new_compute_result("SOLVED", "");
        result.values.push_back({"y", json::Value::from_double(y(a, c, n)), ""});
        result.values.push_back({"verdict", json::Value::string(verdict(a, c, n)), ""});
        return result;
    }

    RunnerHooks hooks() {
        RunnerHooks h = frozen_clock_hooks();
        // The lambda captures this, so the object has to stay alive and in place while a runner
        // uses these hooks.
        h.compute = [this](const pack::EnginePack&, std::string_view,
                           std::span<const coerce::GivenInput> inputs,
                           const std::optional<std::string>&) {
            ++calls;
            return answer(read(inputs, "a"), read(inputs, "c"), read(inputs, "n"));
        };
        return h;
    }

    // Calls answer() directly rather than through the hook, so building the user's answer leaves
    // the run count alone. Only y is listed as plotted; the verdict can therefore show up only as
    // a category output.
    FigureContext context(double a, double c, double n) const {
        FigureContext context;
        const engine::ComputeResult user = answer(a, c, n);
        context.rows = collect_input_rows(model, "k", user);
        context.plotted_outputs = {{std::nullopt, "y"}};
        context.declared_inputs = {declared("a", "number"), declared("c", "number"),
                                   declared("n", "integer")};
        context.given_inputs = {typed("a", std::to_string(a)), typed("c", std::to_string(c)),
                                typed("n", std::to_string(static_cast<int>(n)))};
        return context;
    }

    // Each call builds a new runner, so the run budget starts afresh every time.
    std::vector<SweepAxis> axes(std::optional<std::uint64_t> budget, double a = 2, double c = 3,
                                double n = 4) {
        FigureRunner runner(model, "k", target, budget, std::nullopt, hooks());
        return live_axes(runner, model, "k", context(a, c, n));
    }
};

// Keeps the order of the axes, so comparing the names also checks the ranking.
std::vector<std::string> names_of(const std::vector<SweepAxis>& axes) {
    std::vector<std::string> names;
    for (const SweepAxis& axis : axes)
        names.push_back(axis.input_name);
    return names;
}

TEST(LiveAxes, KeepInputsThatMoveAnOutputOrAVerdictRankedByScore) {
    Probed p;
    p.y = [](double a, double, double) { return a * a; };
    p.verdict = [](double, double, double n) { return n > 6 ? "big" : "small"; };
    const auto axes = p.axes(std::nullopt);
    // n moves only the verdict (score 1), a moves y by 0.47; c moves nothing.
    EXPECT_EQ(names_of(axes), (std::vector<std::string>{"n", "a"}));
    // Probing stops at the first set of two values that moves something. For a that is the first
    // set, costing 2 runs; n needs its fourth, costing 8; c never moves anything and goes through
    // all eight sets, costing 16.
    EXPECT_EQ(p.calls, 8 + 2 + 16);  // n: four sets of two; a: one set; c: all sets
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_EQ(axes[0].category_output, "verdict");
    EXPECT_TRUE(axes[0].plotted_outputs.empty());
    EXPECT_EQ(axes[1].category_output, std::nullopt);
    ASSERT_EQ(axes[1].plotted_outputs.size(), 1u);
    EXPECT_EQ(axes[1].plotted_outputs[0].output_name, "y");
    // The axis passed on its first, plain set, so none of the special ways of sweeping is switched
    // on.
    EXPECT_FALSE(axes[1].step || axes[1].signed_values || axes[1].logarithmic ||
                 axes[1].unit_steps);
}

// Each y gives 2.0 at the user's a = 2 and changes only in a region that one kind of probe
// reaches, so the flag set on the axis reveals which set passed. The constant verdict, and a y
// that ignores c and n, leave a as the only live axis.
TEST(LiveAxes, ThePassingSetTellsHowToSweep) {
    Probed p;
    p.verdict = [](double, double, double) { return "same"; };
    const struct {
        const char* what;
        std::function<double(double, double, double)> y;
        double a;
        bool step, signed_values, logarithmic;
    } cases[] = {
        {"steps of 0.5",  // only the probed values on the half grid move it
         [](double a, double, double) {
             // True for halves such as 1.5 or 2.5. At 1.4 doubling gives 2.8, which is not whole,
             // and at 2 the value itself is whole, so both return 2.0.
             return 2 * a == std::trunc(2 * a) && a != std::trunc(a) ? 1.0 : 2.0;
         },
         2, true, false, false},
        {"signed", [](double a, double, double) { return a < 0 ? 1.0 : 2.0; }, 2, false, true,
         false},
        {"decades", [](double a, double, double) { return a > 10 ? 1.0 : 2.0; }, 2, false, false,
         true},
    };
    for (const auto& c : cases) {
        p.y = c.y;
        const auto axes = p.axes(std::nullopt, c.a);
        ASSERT_EQ(names_of(axes), std::vector<std::string>{"a"}) << c.what;
        EXPECT_EQ(axes[0].step.has_value(), c.step) << c.what;
        EXPECT_EQ(axes[0].signed_values, c.signed_values) << c.what;
        EXPECT_EQ(axes[0].logarithmic, c.logarithmic) << c.what;
    }
}

// With 9 runs there is nothing to spare for probing: a is taken because it comes first, with zero
// calls. With 5 the axis also carries its own values to run, 1.4 and 2.6, which lie 30 percent
// below and above the user's 2.
TEST(LiveAxes, FewRunsTakeTheFirstCandidateUnprobed) {
    Probed p;
    p.y = [](double a, double, double) { return a; };
    p.verdict = [](double, double, double) { return "same"; };
    auto axes = p.axes(9);
    EXPECT_EQ(p.calls, 0);
    ASSERT_EQ(names_of(axes), std::vector<std::string>{"a"});
    EXPECT_EQ(axes[0].explicit_values, std::nullopt);
    axes = p.axes(5);
    ASSERT_EQ(axes.size(), 1u);
    EXPECT_EQ(axes[0].explicit_values, (std::vector<double>{0.7 * 2, 1.3 * 2}));
}

}  // namespace
}  // namespace ko::figures
