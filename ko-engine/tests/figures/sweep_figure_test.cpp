#include "figures/sweep_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "figure_test_support.h"
#include "figures/answer_readers.h"
#include "figures/build_figures.h"
#include "figures/value_texts.h"
#include "py/step_budget.h"
#include "pyfmt/float_repr.h"

namespace ko::figures {
namespace {

using testing::count_of;
using testing::parse_json;

struct Output {
    std::string name;
    std::string value_json;
    std::string unit = "";
};

// What the capability does at one value of x: answer, refuse, or run past any
// step limit.
struct Refused {};
struct TooSlow {};
using Outcome = std::variant<std::vector<Output>, Refused, TooSlow>;

// A capability of one input x (declared "order size"), whose outputs the test
// computes; every run goes through a FigureRunner calibrated as if the answer
// came from the cache, with a clock that never moves.
class Capability {
  public:
    explicit Capability(std::function<Outcome(double)> f, std::optional<std::uint64_t> budget = {})
        : f_(std::move(f)), model_(make_model()) {
        runner_.emplace(model_, "ie_sweep", target_, budget, std::nullopt, hooks());
        runner_->take_cached_steps(2000);
    }

    FigureRunner& runner() { return *runner_; }
    const std::vector<double>& calls() const { return calls_; }

    // The context of the user's answer at x = v.
    FigureContext context(double v) {
        const Outcome outcome = f_(v);
        engine::ComputeResult answer = engine::new_compute_result("SOLVED", "");
        for (const Output& output : std::get<std::vector<Output>>(outcome))
            answer.values.push_back({output.name, parse_json(output.value_json), output.unit});
        return figure_context(model_, "ie_sweep", answer,
                              {{"x", coerce::GivenValue::text(pyfmt::float_repr(v))}},
                              std::nullopt);
    }

  private:
    static pack::EnginePack make_model() {
        pack::EnginePack model;
        pack::ProcedureSpec spec;
        spec.key = "ie_sweep";
        spec.primary = "cost";
        pack::InputSpec x;
        x.symbol = "x";
        x.kind = "number";
        x.meaning = "order size";
        spec.inputs = {x};
        spec.outputs = {{"cost", "number", "total cost", std::nullopt},
                        {"ok", "number", "order accepted", std::nullopt},
                        {"q", "number", "", std::nullopt},
                        {"first", "number", "first sample above H (0 = none)", std::nullopt}};
        model.procedures.push_back(spec);
        return model;
    }

    RunnerHooks hooks() {
        return {
            [this](const pack::EnginePack&, std::string_view,
                   std::span<const coerce::GivenInput> inputs, const std::optional<std::string>&) {
                // An entry axis re-runs x as a list entry, which these
                // scripted answers do not read: each such run stands at a
                // value of its own, so that the figure still has a line.
                const std::optional<std::string> text = given_value_text(inputs[0].value);
                const auto number = text ? read_number_unit(*text) : std::nullopt;
                const double x = number ? number->first : static_cast<double>(calls_.size() + 1);
                calls_.push_back(x);
                const Outcome outcome = f_(x);
                if (std::holds_alternative<Refused>(outcome))
                    return engine::new_compute_result("INVALID_INPUT", "no");
                if (std::holds_alternative<TooSlow>(outcome)) {
                    while (py::charge_step()) {
                    }
                    return engine::new_compute_result("INTERNAL_ERROR", "work limit");
                }
                engine::ComputeResult answer = engine::new_compute_result("SOLVED", "");
                for (const Output& output : std::get<std::vector<Output>>(outcome))
                    answer.values.push_back(
                        {output.name, parse_json(output.value_json), output.unit});
                return answer;
            },
            [] { return std::uint64_t{0}; }};
    }

    std::function<Outcome(double)> f_;
    pack::EnginePack model_;
    std::optional<std::string> target_;
    std::optional<FigureRunner> runner_;
    std::vector<double> calls_;
};

// A JSON number of x.
std::string num(double x) {
    return pyfmt::float_repr(x);
}

SweepAxis order_size(double v, std::vector<OutputRef> plotted = {{std::nullopt, "cost"}}) {
    SweepAxis axis;
    axis.input_name = "x";
    axis.label = "Order size";
    axis.display_unit = "kg";
    axis.user_value = v;
    axis.plotted_outputs = std::move(plotted);
    return axis;
}

Outcome cost_of(double cost) {
    return std::vector<Output>{{"cost", num(cost), "EUR"}};
}

TEST(SweepFigure, DrawsTheOutputAndMarksTheUsersPoint) {
    Capability capability([](double x) { return cost_of(10 * x); });
    const FigureContext context = capability.context(4);
    const auto draft = sweep_figure(capability.runner(), context, order_size(4), 9);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, "Total cost as order size varies");
    EXPECT_EQ(draft->caption,
              "Total cost as x runs from 1 to 7 kg, every other input as you entered it (9 "
              "solutions). Marked: your x = 4 kg gives cost = 40.");
    // The user's value costs no run: 1 to 7 in steps of 0.75 without 4.
    EXPECT_EQ(capability.calls(), (std::vector<double>{1, 7, 2.5, 5.5, 1.75, 3.25, 4.75, 6.25}));
    EXPECT_NE(draft->body.find(">cost = 40 at x = 4</text>"), std::string::npos) << draft->body;
    EXPECT_EQ(count_of(draft->body, "<circle class=\"kop-m\""), 1u);
    EXPECT_EQ(count_of(draft->body, "<path class=\"kop-c\""), 1u);
    EXPECT_NE(draft->body.find(">Order size (kg)</text>"), std::string::npos);
    EXPECT_NE(draft->body.find(">Total cost (EUR)</text>"), std::string::npos);
    EXPECT_NE(draft->body.find(">cost = 40 EUR</text>"), std::string::npos);  // the answer label
}

TEST(SweepFigure, TheMarkedValuesUseTheDigitsOfTheirAxes) {
    // An availability near 1: four digits would write "1" at every y tick.
    Capability capability([](double x) { return cost_of(100000 / (100000 + x)); });
    const auto draft = sweep_figure(capability.runner(), capability.context(2), order_size(2), 9);
    ASSERT_TRUE(draft);
    EXPECT_NE(draft->caption.find("Marked: your x = 2 kg gives cost = 0.99998."), std::string::npos)
        << draft->caption;
    // Beside a point crowded by its neighbours the marked label keeps its value
    // and leaves the x to the caption.
    EXPECT_NE(draft->body.find(">cost = 0.99998"), std::string::npos) << draft->body;
    // Where four digits tell the ticks apart the values keep four.
    Capability plain([](double x) { return cost_of(10 * x + 0.123456); });
    const auto four = sweep_figure(plain.runner(), plain.context(4), order_size(4), 9);
    ASSERT_TRUE(four);
    EXPECT_NE(four->caption.find("gives cost = 40.12."), std::string::npos) << four->caption;
    // A narrow swept range around a large value: the range and the user's
    // value take the x ticks' digits too, so "from 1e+05 to 1e+05" cannot be.
    Capability narrow([](double x) { return cost_of(x - 100000); });
    SweepAxis stepped = order_size(100000);
    stepped.step = 0.001;
    const auto wide = sweep_figure(narrow.runner(), narrow.context(100000), stepped, 9);
    ASSERT_TRUE(wide);
    EXPECT_NE(wide->caption.find("runs from 99999.996 to 100000.004 kg"), std::string::npos)
        << wide->caption;
}

TEST(SweepFigure, ANoValueCodeIsAGapAndNeverMarked) {
    // "first" is 0 for "none" below x = 5: a reader would see a signal at 0.
    Capability capability([](double x) {
        return std::vector<Output>{{"first", num(x < 5 ? 0.0 : 20.0 - x)}};
    });
    const std::vector<OutputRef> first{{std::nullopt, "first"}};
    const auto marked =
        sweep_figure(capability.runner(), capability.context(8), order_size(8, first), 9);
    ASSERT_TRUE(marked);
    EXPECT_NE(marked->caption.find(" Marked: your x = 8 kg gives first = 12."), std::string::npos)
        << marked->caption;
    EXPECT_NE(marked->caption.find(" Where first is 0 (none) no point is drawn."),
              std::string::npos)
        << marked->caption;
    // Only the values from x = 5 up are drawn: the y axis does not reach 0.
    EXPECT_EQ(count_of(marked->body, "<path class=\"kop-c\""), 1u);
    EXPECT_EQ(count_of(marked->body, "text-anchor=\"end\">0</text>"), 0u) << marked->body;
    const auto at_zero =
        sweep_figure(capability.runner(), capability.context(4), order_size(4, first), 9);
    ASSERT_TRUE(at_zero);
    EXPECT_EQ(count_of(at_zero->body, "<circle class=\"kop-m\""), 0u) << at_zero->body;
    EXPECT_EQ(at_zero->caption.find("Marked:"), std::string::npos) << at_zero->caption;
    EXPECT_NE(
        at_zero->caption.find(" Where first is 0 (none) no point is drawn, as for your x = 4 kg."),
        std::string::npos)
        << at_zero->caption;
}

TEST(SweepFigure, ATitleToldApartKeepsTheEntryOrNamesTheInput) {
    Capability capability([](double x) { return cost_of(10 * x); });
    const FigureContext context = capability.context(4);
    SweepAxis entry = order_size(4);
    entry.label = "order size of each of the many products in the catalogue, entry 3";
    entry.axis_kind = AxisKind::entry;
    entry.entry_index = 2;
    struct Case {
        SweepAxis axis;
        bool tell_apart;
        std::string title;
    };
    const Case cases[] = {
        // Cut as any label: the entry is lost.
        {entry, false, "Total cost as order size of each of the many products in the... varies"},
        {entry, true, "Total cost as order size of each of the many product..., entry 3 varies"},
        {order_size(4), true, "Total cost as order size (x) varies"},
        {order_size(4), false, "Total cost as order size varies"},
    };
    for (const Case& c : cases) {
        Capability fresh([](double x) { return cost_of(10 * x); });
        const auto draft = sweep_figure(fresh.runner(), context, c.axis, 9, c.tell_apart);
        ASSERT_TRUE(draft);
        EXPECT_EQ(draft->title, c.title);
    }
}

TEST(SweepFigure, NothingToDrawGivesNoFigure) {
    // Flat outputs and no verdict.
    Capability flat([](double) { return cost_of(5); });
    EXPECT_FALSE(sweep_figure(flat.runner(), flat.context(4), order_size(4), 9));
    // No output to plot and no verdict: not even a run.
    Capability nothing([](double x) { return cost_of(x); });
    EXPECT_FALSE(sweep_figure(nothing.runner(), nothing.context(4), order_size(4, {}), 9));
    EXPECT_TRUE(nothing.calls().empty());
    // The budget is spent before the first re-run: only the user's row.
    Capability spent([](double x) { return cost_of(x); }, 0);
    const FigureContext context = spent.context(4);
    (void)spent.runner().rerun_with(context.given_inputs);
    EXPECT_FALSE(sweep_figure(spent.runner(), context, order_size(4), 9));
    EXPECT_EQ(spent.calls().size(), 1u);
}

TEST(SweepFigure, AVerdictThatFlipsShadesTheRange) {
    Capability capability([](double x) {
        return std::vector<Output>{{"cost", "5", "EUR"}, {"ok", x > 4.5 ? "true" : "false"}};
    });
    SweepAxis axis = order_size(4);
    axis.category_output = "ok";
    const auto draft = sweep_figure(capability.runner(), capability.context(4), axis, 9);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->title, "Order accepted as order size varies");
    EXPECT_EQ(draft->caption,
              "Order accepted as x runs from 1 to 7 kg, every other input as you entered it (9 "
              "solutions). Shaded by order accepted: no, yes.");
    EXPECT_EQ(count_of(draft->body, "<path"), 0u);
    EXPECT_EQ(count_of(draft->body, "kop-m\""), 0u);
    EXPECT_EQ(count_of(draft->body, "<rect class=\"kop-s\""), 1u);
    EXPECT_EQ(count_of(draft->body, "<rect class=\"kop-s2\""), 1u);
    // The legend's swatches in the bands' colours, unmixed with the band under them.
    EXPECT_EQ(count_of(draft->body, "<rect class=\"kop-d\""), 1u);
    EXPECT_EQ(count_of(draft->body, "<rect class=\"kop-d2\""), 1u);
}

TEST(SweepFigure, FiveVerdictsAreTooManyToShade) {
    Capability capability([](double x) {
        return std::vector<Output>{{"cost", num(x), "EUR"},
                                   {"ok", "\"" + num(std::floor(x)) + "\""}};
    });
    SweepAxis axis = order_size(4);
    axis.category_output = "ok";
    const auto draft = sweep_figure(capability.runner(), capability.context(4), axis, 9);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->caption.find("Shaded"), std::string::npos);
    EXPECT_EQ(count_of(draft->body, "kop-s"), 0u);
    EXPECT_EQ(count_of(draft->body, "<circle class=\"kop-m\""), 1u);
}

TEST(SweepFigure, ANarrowWindowIsRefinedOnce) {
    // Only 4 and 4.75 of the nine samples answer: the range between their
    // unanswered neighbours 3.25 and 5.5 is cut into 25 parts.
    Capability capability([](double x) -> Outcome {
        if (x < 3.9 || x > 4.8) return Refused{};
        return cost_of(x);
    });
    const auto draft = sweep_figure(capability.runner(), capability.context(4), order_size(4), 9);
    ASSERT_TRUE(draft);
    EXPECT_EQ(capability.calls().size(), 8u + 24u);
    for (std::size_t i = 8; i < capability.calls().size(); ++i) {
        EXPECT_GT(capability.calls()[i], 3.25);
        EXPECT_LT(capability.calls()[i], 5.5);
    }
    EXPECT_EQ(draft->caption,
              "Total cost as x runs from 3.97 to 4.78 kg, every other input as you entered it (12 "
              "solutions). Marked: your x = 4 kg gives cost = 4.");
}

TEST(SweepFigure, UnansweredValuesInsideTheRangeAreTold) {
    // Answers on [2, 4.5] and [6, 7]: 1 and 1.75 lie beyond the answered
    // values and are dropped; 4.75 and 5.5 lie between them.
    Capability capability([](double x) -> Outcome {
        if (x < 2 || (x > 4.5 && x < 6)) return Refused{};
        return cost_of(x);
    });
    const auto draft = sweep_figure(capability.runner(), capability.context(4), order_size(4), 9);
    ASSERT_TRUE(draft);
    EXPECT_EQ(draft->caption,
              "Total cost as x runs from 2.5 to 7 kg, every other input as you entered it (5 "
              "solutions). Values in this range where the inputs admit no answer (2 of 7) are left "
              "out. Marked: your x = 4 kg gives cost = 4.");
    // The gap breaks the line.
    EXPECT_EQ(count_of(draft->body, "M"), 2u);
}

TEST(SweepFigure, TooSlowValuesInsideTheRangeAreTold) {
    Capability capability([](double x) -> Outcome {
        if (x < 1.5 || (x > 5 && x < 6)) return TooSlow{};
        return cost_of(x);
    });
    const auto draft = sweep_figure(capability.runner(), capability.context(4), order_size(4), 9);
    ASSERT_TRUE(draft);
    // 1 lies outside the plotted range 1.75..7; 5.5 inside.
    EXPECT_EQ(draft->caption,
              "Total cost as x runs from 1.75 to 7 kg, every other input as you entered it (7 "
              "solutions). 1 value that would take too long to compute here is left out. Marked: "
              "your x = 4 kg gives cost = 4.");
    EXPECT_EQ(draft->caption.find("admit no answer"), std::string::npos);
}

TEST(SweepFigure, WholeNumbersNeedTwoAnswersRealNumbersThree) {
    Capability whole([](double x) -> Outcome {
        if (x != 3 && x != 4) return Refused{};
        return cost_of(x);
    });
    SweepAxis axis = order_size(3);
    axis.integer = true;
    axis.display_unit = "";
    const auto draft = sweep_figure(whole.runner(), whole.context(3), axis, 9);
    ASSERT_TRUE(draft);
    EXPECT_EQ(whole.calls(), (std::vector<double>{0, 7, 1, 5, 2, 4, 6}));  // 0..7 without 3
    EXPECT_EQ(
        draft->caption,
        "Total cost as x runs from 3 to 4, every other input as you entered it (2 solutions). "
        "Marked: your x = 3 gives cost = 3.");

    // A real axis with two answers and no runs left to refine.
    Capability real(
        [](double x) -> Outcome {
            if (x != 4 && x != 4.75) return Refused{};
            return cost_of(x);
        },
        9);
    EXPECT_FALSE(sweep_figure(real.runner(), real.context(4), order_size(4), 9));
    EXPECT_EQ(real.calls().size(), 8u);
}

TEST(SweepFigure, ListEntriesAreNamedFromOne) {
    Capability capability([](double x) {
        return std::vector<Output>{{"q", "[" + num(x) + ", " + num(2 * x) + "]", "kg"}};
    });
    const FigureContext context = capability.context(4);
    const auto one = sweep_figure(capability.runner(), context, order_size(4, {{0, "q"}}), 9);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->title, "Q, entry 1 as order size varies");
    EXPECT_NE(one->caption.find("Marked: your x = 4 kg gives q[1] = 4."), std::string::npos);
    EXPECT_NE(one->body.find(">q[1] = 4 at x = 4</text>"), std::string::npos);
    EXPECT_EQ(count_of(one->body, "kop-lt"), 0u);  // one series: no legend
    const auto two =
        sweep_figure(capability.runner(), context, order_size(4, {{0, "q"}, {1, "q"}}), 9);
    ASSERT_TRUE(two);
    EXPECT_NE(two->body.find(">q[1]</text>"), std::string::npos);
    EXPECT_NE(two->body.find(">q[2]</text>"), std::string::npos);
    EXPECT_NE(two->body.find(">Value</text>"),
              std::string::npos);  // several series of list entries
}

TEST(SweepFigure, SeveralOutputsShareTheFirstOnesUnit) {
    Capability capability([](double x) {
        return std::vector<Output>{{"cost", num(x), "EUR"}, {"ok", num(2 * x), "EUR"}};
    });
    const auto draft =
        sweep_figure(capability.runner(), capability.context(4),
                     order_size(4, {{std::nullopt, "cost"}, {std::nullopt, "ok"}}), 9);
    ASSERT_TRUE(draft);
    EXPECT_NE(draft->body.find(">Value (EUR)</text>"), std::string::npos);
    EXPECT_NE(draft->body.find("<path class=\"kop-c2\""), std::string::npos);
}

TEST(SweepFigure, UnitStepsSearchOutwardWithinTheBounds) {
    Capability capability([](double x) { return cost_of(x * x); });
    SweepAxis axis = order_size(20);
    axis.integer = true;
    axis.unit_steps = true;
    axis.lower_bound = 18;
    const auto draft = sweep_figure(capability.runner(), capability.context(20), axis, 9);
    ASSERT_TRUE(draft);
    // 17 and below lie under the bound; 16 answers (the user's among them) end the search.
    EXPECT_EQ(capability.calls(),
              (std::vector<double>{19, 21, 18, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}));
    EXPECT_NE(draft->caption.find("runs from 18 to 33 kg"), std::string::npos) << draft->caption;
    EXPECT_NE(draft->caption.find("(16 solutions)"), std::string::npos);
}

}  // namespace
}  // namespace ko::figures
