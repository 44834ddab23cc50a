// The one outcome wrapper routine: outcomes, the self-check and KO_DEBUG lines.
#include "procedures/outcome_wrapper.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>

#include "coerce/input_value.h"
#include "json/writer.h"
#include "py/arithmetic.h"
#include "py/dict_value.h"
#include "py/list_value.h"
#include "py/step_budget.h"
#include "py/str_value.h"
#include "support/value_builders.h"
#include "test_support.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace input_slots;
using ko::coerce::InputValue;
using ko::engine::Computed;
using ko::engine::NamedInputs;
using ko::engine::NotComputed;
using ko::engine::ProcedureOutcome;
using ko::engine::ValueError;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;
using test_support::test_entry;

// Drives check_outcome with small bodies whose results are fixed in advance, and looks at the
// outcome, the number of body runs and the text on stderr. run() makes the first call itself and
// hands that result to the wrapper, which goes on to a second run when the first gave a dict and
// compares the two. Bodies that must answer differently the second time read the global counter
// runs, which run() resets. A DebugEnv has to be in place before run(), since KO_DEBUG decides
// whether the lines are written.
constexpr double INF = std::numeric_limits<double>::infinity();

// Sets KO_DEBUG (to a value, possibly empty) or removes it, for one test.
class DebugEnv {
  public:
    // A null pointer removes the variable, while "" sets it to an empty text. The tests need both,
    // because an empty KO_DEBUG still switches the debug lines on.
    explicit DebugEnv(const char* value) {
        if (value)
            setenv("KO_DEBUG", value, 1);
        else
            unsetenv("KO_DEBUG");
    }
    // Removes the variable instead of putting back an earlier value, so two of these must not
    // overlap: the end of the inner one would also end the outer one's setting.
    ~DebugEnv() { unsetenv("KO_DEBUG"); }
};

// Each test body counts its runs, so a test can tell a first run from a second.
int runs = 0;

// Runs the body once as the dispatcher does, then the wrapper; captures stderr.
struct WrapperRun {
    ProcedureOutcome outcome;
    // Holds what both the first call and the wrapper wrote, since the capture spans the two.
    std::string err;
};

// The args serve the first call only; the wrapper builds the second run's arguments from the
// inputs and the entry's declared parameters. A test with parameters must therefore pass args that
// match its inputs, unless the mismatch is the point.
WrapperRun run(const CapabilityEntry& entry, const NamedInputs& inputs = {},
               std::span<RuntimeValue> args = {}) {
    // Without this reset a body that asks for run 1 or run 2 would go on counting from the test
    // before.
    runs = 0;
    testing::internal::CaptureStderr();
    RuntimeResult first = entry.body(args);
    // The first result is moved into the wrapper, so everything a test wants to know about it must
    // come from the outcome.
    ProcedureOutcome outcome = check_outcome(entry, std::move(first), inputs);
    return WrapperRun{std::move(outcome), testing::internal::GetCapturedStderr()};
}

// Throws instead of returning null, so an outcome of another kind fails the test at once. The
// reference points into r, so r must outlive it; the tests keep r in a named local for this.
const Computed& computed(const WrapperRun& r) {
    const Computed* c = std::get_if<Computed>(&r.outcome.result);
    if (!c) throw std::logic_error("not computed");
    return *c;
}

// Joins name and compact JSON in the order of the outputs, so one string comparison covers names,
// values and order together.
std::string outputs_json(const Computed& c) {
    std::string text;
    for (const auto& out : c.outputs)
        text += out.name + "=" + ko::json::write_compact(out.value) + ";";
    return text;
}

RuntimeResult value_error_body(std::span<RuntimeValue>) {
    ++runs;
    return ko::py::raise(ExceptionKind::Value, "the data must vary");
}
RuntimeResult zero_division_body(std::span<RuntimeValue>) {
    ++runs;
    return ko::py::raise(ExceptionKind::ZeroDivision);
}
RuntimeResult overflow_body(std::span<RuntimeValue>) {
    ++runs;
    return ko::py::raise(ExceptionKind::Overflow);
}
RuntimeResult index_body(std::span<RuntimeValue>) {
    ++runs;
    return ko::py::raise(ExceptionKind::Index);
}
// The quotes inside the message are there to show that the debug line escapes them.
RuntimeResult type_body(std::span<RuntimeValue>) {
    ++runs;
    return ko::py::raise(ExceptionKind::Type, "object is not \"callable\"");
}
RuntimeResult list_body(std::span<RuntimeValue>) {
    ++runs;
    return L({F(1.0)});
}
RuntimeResult float_body(std::span<RuntimeValue>) {
    ++runs;
    return F(1.0);
}
RuntimeResult none_body(std::span<RuntimeValue>) {
    ++runs;
    return N();
}
RuntimeResult empty_dict_body(std::span<RuntimeValue>) {
    ++runs;
    return D({});
}
// Mixes the cases the JSON text must get right: keys out of alphabetical order, a negative zero,
// an int, and a tuple inside a list.
RuntimeResult ordered_body(std::span<RuntimeValue>) {
    ++runs;
    return D({{S("ucl"), F(12.5)},
              {S("lcl"), F(-0.0)},
              {S("n"), I(3)},
              {S("rows"), L({T({S("a"), F(0.5)})})}});
}
RuntimeResult true_body(std::span<RuntimeValue>) {
    ++runs;
    return D({{S("ok"), B(true)}});
}
RuntimeResult second_run_fails_body(std::span<RuntimeValue>) {
    // The counter is raised before the comparison, so the first call sees 1 and succeeds, and the
    // wrapper's call sees 2 and fails.
    if (++runs == 2) return ko::py::raise(ExceptionKind::Value, "only once");
    return D({{S("x"), F(1.0)}});
}
RuntimeResult halving_body(std::span<RuntimeValue>) {
    // The residual is the difference over the larger magnitude: (0.5 - 0.25) / 0.5 = 0.5.
    return D({{S("x"), F(++runs == 1 ? 0.5 : 0.25)}});
}
RuntimeResult two_e_minus_nine_body(std::span<RuntimeValue>) {
    // A difference of 1 over 5e8 gives 2e-9, just past what the wrapper lets through without a
    // line.
    return D({{S("x"), F(++runs == 1 ? 5e8 : 5e8 - 1.0)}});
}
RuntimeResult one_e_minus_nine_body(std::span<RuntimeValue>) {
    // A difference of 1 over 1e9 gives 1e-9, which the wrapper still lets through without a line.
    return D({{S("x"), F(++runs == 1 ? 1e9 : 1e9 - 1.0)}});
}
// Together with key_only_in_first_body this shows that the comparison goes by the keys of the
// second result: an extra key there has no partner and counts as infinite, while an extra key in
// the first is not looked at.
RuntimeResult key_only_in_second_body(std::span<RuntimeValue>) {
    if (++runs == 1) return D({{S("a"), F(1.0)}});
    return D({{S("a"), F(1.0)}, {S("b"), F(1.0)}});
}
RuntimeResult key_only_in_first_body(std::span<RuntimeValue>) {
    if (++runs == 1) return D({{S("a"), F(1.0)}, {S("b"), F(1.0)}});
    return D({{S("a"), F(1.0)}});
}

TEST(OutcomeWrapper, ValueExceptionIsTheUsersMessage) {
    DebugEnv debug("");
    const WrapperRun r = run(test_entry(&value_error_body));
    const ValueError* e = std::get_if<ValueError>(&r.outcome.result);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->message, "the data must vary");
    // One run means that a failed first call is not repeated. The empty stderr below holds
    // although KO_DEBUG is set: a Value message goes to the user and is not an internal error.
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(r.err, "");
}

TEST(OutcomeWrapper, MagnitudeExceptionsAreRefusedAsTheInputs) {
    for (BodyCall body : {&zero_division_body, &overflow_body}) {
        {
            DebugEnv debug("");
            const WrapperRun r = run(test_entry(body));
            const ValueError* e = std::get_if<ValueError>(&r.outcome.result);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->message, "the inputs are too large or too small to compute this");
            EXPECT_EQ(runs, 1);
        }
        {
            // With the variable removed the outcome is still a ValueError and only the line on
            // stderr goes away.
            DebugEnv debug(nullptr);
            const WrapperRun r = run(test_entry(body));
            EXPECT_TRUE(std::holds_alternative<ValueError>(r.outcome.result));
            EXPECT_EQ(r.err, "");
        }
    }
    // Set up only after the loop, because the DebugEnv objects inside it remove the variable when
    // they end.
    DebugEnv debug("");
    EXPECT_EQ(run(test_entry(&zero_division_body)).err, "internal error: ZeroDivision\n");
    EXPECT_EQ(run(test_entry(&overflow_body)).err, "internal error: Overflow\n");
}

TEST(OutcomeWrapper, OtherExceptionsAreNotComputed) {
    for (BodyCall body : {&type_body, &index_body}) {
        DebugEnv debug(nullptr);
        const WrapperRun r = run(test_entry(body));
        EXPECT_TRUE(std::holds_alternative<NotComputed>(r.outcome.result));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(runs, 1);
    }
    DebugEnv debug("1");
    const WrapperRun r = run(test_entry(&type_body));
    // The debug line shows the kind and then the message in quotes, with the inner quotes escaped
    // by a backslash.
    EXPECT_EQ(r.err, "internal error: Type(\"object is not \\\"callable\\\"\")\n");
}

TEST(OutcomeWrapper, ResultsThatAreNoDictAreNotComputedSilently) {
    DebugEnv debug("");
    for (BodyCall body : {&list_body, &float_body, &none_body}) {
        const WrapperRun r = run(test_entry(body));
        EXPECT_TRUE(std::holds_alternative<NotComputed>(r.outcome.result));
        // KO_DEBUG is on here, so the silence is a rule of its own: a result that is no dict
        // leaves no line, unlike an exception of another kind.
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(runs, 1);
    }
}

TEST(OutcomeWrapper, EmptyDictRunsTwiceWithResidualZero) {
    DebugEnv debug("");
    const WrapperRun r = run(test_entry(&empty_dict_body));
    EXPECT_TRUE(computed(r).outputs.empty());
    // With no keys to compare, the residual stays at its start value 0, so an empty result passes
    // the check.
    EXPECT_TRUE(same_double(computed(r).residual, 0.0));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(r.err, "");
}

TEST(OutcomeWrapper, OutputsKeepTheDictOrderAsJson) {
    const WrapperRun r = run(test_entry(&ordered_body));
    // The negative zero comes out as 0.0 and the tuple as a JSON array, while ucl stays ahead of
    // lcl as in the dict.
    EXPECT_EQ(outputs_json(computed(r)), "ucl=12.5;lcl=0.0;n=3;rows=[[\"a\",0.5]];");
    EXPECT_TRUE(same_double(computed(r).residual, 0.0));
}

TEST(OutcomeWrapper, ATrueOutputIsNeverAccepted) {
    DebugEnv debug("");
    const WrapperRun r = run(test_entry(&true_body));
    // Both runs return the same True, yet the residual is infinite, because a bool is not a kind
    // the check can measure. The outcome is still Computed and keeps its output; the residual
    // alone carries the verdict.
    EXPECT_TRUE(same_double(computed(r).residual, INF));
    EXPECT_EQ(outputs_json(computed(r)), "ok=true;");
    EXPECT_EQ(r.err, "check failed: residual inf\n");
}

// The one output of unmeasurable_body, the same in both runs.
RuntimeValue unmeasurable;

RuntimeResult unmeasurable_body(std::span<RuntimeValue>) {
    ++runs;
    return D({{S("x"), unmeasurable}});
}

// The result each run of made_body returns, made afresh by the row's maker.
RuntimeValue (*make_result)() = nullptr;

// Calls through a global pointer that is null at first, so a test must set make_result before
// run().
RuntimeResult made_body(std::span<RuntimeValue>) {
    ++runs;
    return make_result();
}

// These values are the same in both runs and contain no infinity or NaN, so they stay Computed
// with an infinite residual and are not blamed on the size of the inputs.
TEST(OutcomeWrapper, OutputsTheCheckCannotMeasureAreNeverAccepted) {
    DebugEnv debug("");
    const struct {
        const char* what;
        RuntimeValue value;
    } rows[] = {
        {"None", N()},
        {"a dict", D({{S("a"), F(1.0)}})},
        {"three levels deep", L({L({L({F(1.0)})})})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The body has no other way to get the row's value, so the global must be set before
        // run().
        unmeasurable = row.value;
        const WrapperRun r = run(test_entry(&unmeasurable_body));
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(same_double(computed(r).residual, INF));
        EXPECT_EQ(r.err, "check failed: residual inf\n");
    }
    // Lets go of the last row's nested list, which the global would otherwise keep after this
    // test.
    unmeasurable = RuntimeValue();
}

// The first value is infinite and the second is not, so the runs disagree and the outcome must
// stay Computed.
RuntimeResult infinity_then_finite_body(std::span<RuntimeValue>) {
    return D({{S("x"), F(++runs == 1 ? INF : 1.0)}});
}
RuntimeResult opposite_infinities_body(std::span<RuntimeValue>) {
    return D({{S("x"), F(++runs == 1 ? INF : -INF)}});
}
// x is the same infinity in both runs, but y goes from 1.0 to 2.0. One real disagreement is enough
// to rule out the refusal that x alone would bring.
RuntimeResult infinity_beside_a_disagreement_body(std::span<RuntimeValue>) {
    return D({{S("x"), F(INF)}, {S("y"), F(++runs == 1 ? 1.0 : 2.0)}});
}

// The same outputs past the float range in both runs, the rest agreeing: the
// inputs' magnitudes are the reason, told as for an Overflow on the way.
TEST(OutcomeWrapper, OutputsOutOfTheFloatRangeInBothRunsAreRefusedAsTheInputs) {
    DebugEnv debug("");
    const struct {
        const char* what;
        // A lambda without captures converts to this plain function pointer, which lets each run
        // build its own values instead of sharing them.
        RuntimeValue (*make)();
    } rows[] = {
        {"infinity",
         [] {
             return D({{S("x"), F(INF)}, {S("n"), I(3)}, {S("label"), S("a")}});
         }},
        {"minus infinity",
         [] {
             return D({{S("x"), F(-INF)}, {S("y"), F(0.5)}});
         }},
        {"NaN",
         [] {
             return D({{S("x"), F(std::numeric_limits<double>::quiet_NaN())}});
         }},
        {"in a list",
         [] {
             return D({{S("x"), L({F(1.0), F(INF)})}});
         }},
        {"in a row of a list",
         [] {
             return D({{S("rows"), L({T({S("a"), F(-INF)}), T({S("b"), F(2.0)})})}});
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        make_result = row.make;
        const WrapperRun r = run(test_entry(&made_body));
        EXPECT_EQ(runs, 2);
        const ValueError* e = std::get_if<ValueError>(&r.outcome.result);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->message, "the inputs are too large or too small to compute this");
        // The check line is written even though the outcome turns into a ValueError, so the
        // residual was worked out first and the refusal decided after it.
        EXPECT_EQ(r.err, "check failed: residual inf\n");
    }
}

// Two runs that disagree stay "did not pass the checks", infinities or not.
TEST(OutcomeWrapper, RunsThatDisagreeBesideAnInfinityAreNotRefusedAsTheInputs) {
    DebugEnv debug("");
    for (BodyCall body : {&infinity_then_finite_body, &opposite_infinities_body,
                          &infinity_beside_a_disagreement_body}) {
        const WrapperRun r = run(test_entry(body));
        // computed() throws for a ValueError, so this line also proves that the outcome was not
        // turned into a refusal.
        EXPECT_TRUE(same_double(computed(r).residual, INF));
        EXPECT_EQ(r.err, "check failed: residual inf\n");
    }
}

TEST(OutcomeWrapper, SecondRunFailureKeepsTheOutputsWithNaN) {
    DebugEnv debug("");
    const WrapperRun r = run(test_entry(&second_run_fails_body));
    // The outputs come from the first run, so a failing second run does not lose them. The NaN
    // residual below marks that no comparison took place.
    EXPECT_EQ(outputs_json(computed(r)), "x=1.0;");
    EXPECT_TRUE(std::isnan(computed(r).residual));
    EXPECT_EQ(r.err, "check error: Value(\"only once\")\ncheck failed: residual NaN\n");
}

// The second run reads its inputs back from the request: a required input the
// request lacks is a KeyError there, though the first run had a value for it.
TEST(OutcomeWrapper, RequiredInputMissingFromTheRequestFailsTheSecondRun) {
    DebugEnv debug("");
    std::array<RuntimeValue, 1> args{F(2.0)};
    const WrapperRun r = run(test_entry(&true_body, {req("demand")}), {}, args);
    // The body is not reached a second time, as the lookup of the input fails before it. Had
    // true_body run again, the residual would be infinite and not NaN.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(std::isnan(computed(r).residual));
    EXPECT_EQ(r.err, "check error: Key(\"'demand'\")\ncheck failed: residual NaN\n");
}

// The limit lies between the rows: 1e-9 leaves no line and 2e-9 does. Residuals are compared
// exactly, and the line writes 2e-9 out in plain decimals without an exponent.
TEST(OutcomeWrapper, ResidualLinesAtTheLimit) {
    DebugEnv debug("");
    const struct {
        BodyCall body;
        double residual;
        const char* err;
    } rows[] = {
        {&halving_body, 0.5, "check failed: residual 0.5\n"},
        {&two_e_minus_nine_body, 2e-9, "check failed: residual 0.000000002\n"},
        {&one_e_minus_nine_body, 1e-9, ""},
        {&key_only_in_second_body, INF, "check failed: residual inf\n"},
        {&key_only_in_first_body, 0.0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.err);
        const WrapperRun r = run(test_entry(row.body));
        EXPECT_TRUE(same_double(computed(r).residual, row.residual));
        EXPECT_EQ(r.err, row.err);
    }
}

// Uses a body with a non-zero residual, so that the run with KO_DEBUG has a line to write and the
// two outcomes could differ if writing it had a side effect.
TEST(OutcomeWrapper, KoDebugChangesNoOutcome) {
    std::string with;
    std::string without;
    double residual_with = 0;
    double residual_without = 0;
    {
        DebugEnv debug("yes");
        const WrapperRun r = run(test_entry(&halving_body));
        with = outputs_json(computed(r));
        residual_with = computed(r).residual;
    }
    {
        DebugEnv debug(nullptr);
        const WrapperRun r = run(test_entry(&halving_body));
        without = outputs_json(computed(r));
        residual_without = computed(r).residual;
        EXPECT_EQ(r.err, "");
    }
    EXPECT_EQ(with, without);
    EXPECT_TRUE(same_double(residual_with, residual_without));
}

// Records the kinds and values of both runs' inputs; appends to its list input.
std::vector<std::string> seen;

RuntimeResult recording_body(std::span<RuntimeValue> args) {
    ++runs;
    std::string text;
    for (const RuntimeValue& a : args)
        text += describe(a) + " ";
    // The text is stored before the list is changed below, so each entry shows the inputs as the
    // run received them.
    seen.push_back(text);
    // A change to its own input must not reach the second run.
    if (args[0].is(ko::py::Kind::List)) ko::py::list_box(args[0]).items.push_back(F(9.0));
    // The list was just added to, so this is 1 in both runs and the residual stays 0.
    return D({{S("n"), I(static_cast<std::int64_t>(seen.size() > 0 ? 1 : 0))}});
}

// The request names only xs, so the other four arguments of the second run must come from the
// declared defaults. The extra name "undeclared" matches no parameter and must not disturb the
// run.
TEST(OutcomeWrapper, SecondRunReadsFreshInputsAndTheSameDefaults) {
    seen.clear();
    NamedInputs inputs;
    inputs.set("xs", InputValue::vector({1.0, 2.0}));
    inputs.set("undeclared", InputValue::text("ignored"));
    const CapabilityEntry entry =
        test_entry(&recording_body, {req("xs"), or_int("servers", 50), or_float("limit", 4.0),
                                     or_none("x_new"), or_str("test", "time")});
    // Written in the declared order and with the declared defaults, because the test expects the
    // second run's arguments to read exactly the same.
    std::array<RuntimeValue, 5> args{L({F(1.0), F(2.0)}), I(50), F(4.0), N(), S("time")};
    const WrapperRun r = run(entry, inputs, args);
    // Stops here if a run is missing, as the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], describe(L({F(1.0), F(2.0)})) + " " + describe(I(50)) + " " +
                           describe(F(4.0)) + " " + describe(N()) + " " + describe(S("time")) +
                           " ");
    EXPECT_TRUE(same_double(computed(r).residual, 0.0));
}

RuntimeResult stepping_body(std::span<RuntimeValue> args) {
    RuntimeResult x = ko::py::value_add(args[0], F(1.0));
    // Hands the work limit's failure on as the body's own result; reading *x without this check
    // would be invalid after a refused step.
    if (!x) return x;
    return D({{S("x"), *x}});
}

TEST(OutcomeWrapper, WorkLimitInTheSecondRun) {
    DebugEnv debug("");
    NamedInputs inputs;
    inputs.set("x", InputValue::number(2.0));
    const CapabilityEntry entry = test_entry(&stepping_body, {req("x")});
    std::array<RuntimeValue, 1> args{F(2.0)};
    // Room for the first run's one step only.
    ko::py::set_step_limit(ko::py::step_counter() + 1);
    const WrapperRun r = run(entry, inputs, args);
    // Lifts the limit and clears the exhausted mark, since both would otherwise still be in force
    // for tests that run later in the process.
    ko::py::set_step_limit(std::numeric_limits<std::uint64_t>::max());
    ko::py::clear_step_exhausted();
    EXPECT_EQ(outputs_json(computed(r)), "x=3.0;");
    EXPECT_TRUE(std::isnan(computed(r).residual));
    EXPECT_EQ(r.err, "check error: Unsupported(\"work limit\")\ncheck failed: residual NaN\n");
}

}  // namespace
}  // namespace ie::procedures
