// The registry's entry: the exact key match, the inputs' walk with defaults,
// and the outcomes it makes itself.
#include "procedures/dispatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "coerce/input_value.h"
#include "json/writer.h"
#include "py/list_value.h"
#include "py/step_budget.h"
#include "support/value_builders.h"
#include "test_support.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::coerce::InputValue;
using ko::engine::Computed;
using ko::engine::NamedInputs;
using ko::engine::NotComputed;
using ko::engine::ProcedureOutcome;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

// A complete set of inputs for ie_eoq. Other tests add a name to it or take one away, so that the
// single change explains the outcome.
NamedInputs eoq_inputs() {
    NamedInputs inputs;
    inputs.set("demand", InputValue::number(1200));
    inputs.set("order_cost", InputValue::number(100));
    inputs.set("holding_cost", InputValue::number(6));
    return inputs;
}

// Writes every output as "name=value " in the order the outcome holds them, with a blank after the
// last one too. Expected texts must therefore end in a blank, and a changed order of outputs fails
// the comparison.
std::string outputs_text(const ProcedureOutcome& outcome) {
    const Computed* c = std::get_if<Computed>(&outcome.result);
    if (!c) return "not computed";
    std::string text;
    for (const auto& out : c->outputs)
        text += out.name + "=" + ko::json::write_compact(out.value) + " ";
    return text;
}

TEST(DispatchProcedure, KeysMatchExactly) {
    const NamedInputs inputs = eoq_inputs();
    // The exact key computes with these inputs, which shows that the refusals below come from the
    // key and not from the values.
    EXPECT_TRUE(std::holds_alternative<Computed>(dispatch_procedure("ie_eoq", inputs).result));
    // Near misses: other case, a trailing blank, nothing at all, a longer name and a bare prefix.
    // None of them may be trimmed, folded or completed into a real key.
    for (const char* key : {"IE_EOQ", "ie_eoq ", "", "ie_eoq_checked", "ie_"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(std::holds_alternative<NotComputed>(dispatch_procedure(key, inputs).result));
    }
}

TEST(DispatchProcedure, MissingRequiredInputRunsNothing) {
    NamedInputs inputs;
    inputs.set("demand", InputValue::number(1200));
    inputs.set("holding_cost", InputValue::number(6));
    // The step counter grows as the runtime works, so an unchanged value afterwards shows that the
    // missing input was noticed before any counted work was done.
    const std::uint64_t before = ko::py::step_counter();
    EXPECT_TRUE(std::holds_alternative<NotComputed>(dispatch_procedure("ie_eoq", inputs).result));
    EXPECT_EQ(ko::py::step_counter(), before);
}

// An extra name must change nothing, so the outputs are compared with those of the same inputs
// without it. Refusing undeclared names is left to the compute entry, which does so with
// INVALID_INPUT.
TEST(DispatchProcedure, UndeclaredNamesAreIgnored) {
    NamedInputs inputs = eoq_inputs();
    inputs.set("colour", InputValue::number(3));
    EXPECT_EQ(outputs_text(dispatch_procedure("ie_eoq", inputs)),
              outputs_text(dispatch_procedure("ie_eoq", eoq_inputs())));
}

TEST(DispatchProcedure, AbsentOptionalInputTakesItsDefault) {
    NamedInputs inputs;
    inputs.set("demand", InputValue::number(1200));
    inputs.set("order_cost", InputValue::number(100));
    inputs.set("holding_cost", InputValue::number(6));
    inputs.set("order_quantity", InputValue::number(300));
    // The expected numbers follow from the inputs: 1200 / 300 * 100 = 400 for ordering, 300 / 2 =
    // 150 on average in stock, 150 * 6 = 900 for holding. The absent unit_cost counts as 0.0, so
    // purchase is 0 and the total 1300.
    const ProcedureOutcome without = dispatch_procedure("ie_inventory_total_cost", inputs);
    EXPECT_EQ(outputs_text(without),
              "total_cost=1300.0 ordering_cost=400.0 holding_cost_per_year=900.0 purchase_cost=0.0 "
              "average_inventory=150.0 ");
    // Giving the default's value explicitly must lead to the same text as leaving the input out.
    inputs.set("unit_cost", InputValue::number(0));
    EXPECT_EQ(outputs_text(dispatch_procedure("ie_inventory_total_cost", inputs)),
              outputs_text(without));
}

// Three ways for the dispatcher to answer NotComputed by itself, each of which must stay silent on
// stderr.
TEST(DispatchProcedure, ItsOwnNotComputedWritesNothing) {
    NamedInputs without_order_cost = eoq_inputs();
    std::erase_if(without_order_cost.values,
                  [](const auto& input) { return input.first == "order_cost"; });
    // An entry without a body stands for a capability whose procedure is not built yet.
    const CapabilityEntry not_built = test_support::test_entry(nullptr);
    // The calls are wrapped in functions so that they run inside the capture below and not while
    // the table is being built. The lambdas capture by reference, which works because the inputs
    // and the entry outlive the loop.
    const struct {
        const char* what;
        std::function<ProcedureOutcome()> run;
    } rows[] = {
        {"procedure not built yet", [&] { return dispatch_entry(not_built, NamedInputs{}); }},
        {"unknown key", [] { return dispatch_procedure("ie_nope", eoq_inputs()); }},
        {"missing required input",
         [&] { return dispatch_procedure("ie_eoq", without_order_cost); }},
    };
    // An empty value already counts as set. With the variable unset, silence could be due to the
    // switch instead of the outcome, and the check would show nothing.
    setenv("KO_DEBUG", "", 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Only one capture can be active at a time, so each row starts its own and ends it by
        // fetching the text before the next row begins.
        testing::internal::CaptureStderr();
        const ProcedureOutcome outcome = row.run();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(std::holds_alternative<NotComputed>(outcome.result));
        EXPECT_EQ(err, "");
    }
    unsetenv("KO_DEBUG");
}

// What the body of a test entry received on each run.
std::vector<std::string> received;

// Notes the arguments in the order received, each followed by a semicolon, in the vector shared by
// these tests. The returned empty dict is enough for the dispatcher to report Computed.
RuntimeResult recording_body(std::span<RuntimeValue> args) {
    std::string text;
    for (const RuntimeValue& a : args)
        text += describe(a) + ";";
    received.push_back(text);
    return D({});
}

// A table entry with its body replaced by one that records its arguments.
CapabilityEntry recording(std::string_view key) {
    // Works on a copy, so the real table keeps its body for the other tests. The lookup's result
    // is dereferenced at once, so the key must exist in the table.
    CapabilityEntry entry = *find_capability_entry(key);
    entry.body = &recording_body;
    return entry;
}

TEST(DispatchEntry, MissingRequiredInputCallsNoBody) {
    // The record is shared by several tests, so it has to be emptied before a run or earlier calls
    // would be counted.
    received.clear();
    NamedInputs inputs;
    inputs.set("demand", InputValue::number(1200));
    inputs.set("holding_cost", InputValue::number(6));
    const ProcedureOutcome outcome = dispatch_entry(recording("ie_eoq"), inputs);
    EXPECT_TRUE(std::holds_alternative<NotComputed>(outcome.result));
    EXPECT_TRUE(received.empty());
}

// Appends to its list input, then reports the list's length: a value one call
// made must never be seen by another call or by the second run.
RuntimeResult appending_body(std::span<RuntimeValue> args) {
    // Changes the list in place through its box, so the change would be visible to any other
    // holder of the same list.
    ko::py::list_box(args[0]).items.push_back(F(9.0));
    received.push_back(
        describe(I(static_cast<std::int64_t>(ko::py::list_box(args[0]).items.size()))));
    return D({});
}

TEST(DispatchEntry, EachCallMakesItsOwnValues) {
    CapabilityEntry entry = *find_capability_entry("ie_abc_classification");
    entry.body = &appending_body;
    NamedInputs inputs;
    inputs.set("annual_values", InputValue::vector({1.0, 2.0}));
    received.clear();
    // One set of inputs serves both dispatches. Fresh lists give the lengths 3, 3, 3, 3, whereas a
    // list shared by all four runs would grow and give 3, 4, 5, 6.
    ASSERT_TRUE(std::holds_alternative<Computed>(dispatch_entry(entry, inputs).result));
    ASSERT_TRUE(std::holds_alternative<Computed>(dispatch_entry(entry, inputs).result));
    // Two dispatches, each with its first and second run, all on fresh lists of two.
    EXPECT_EQ(received, std::vector<std::string>(4, describe(I(3))));
}

// Shows that given values and defaults reach the body in declared order, and that int and float
// stay apart: an absent days_per_year arrives as the int 365, a given 360 as the float 360.0.
TEST(DispatchEntry, DefaultsByKindInBothRuns) {
    const struct {
        const char* key;
        NamedInputs inputs;
        std::string want;
    } rows[] = {
        {"ie_littles_law", {}, describe(N()) + ";" + describe(N()) + ";" + describe(N()) + ";"},
        {"ie_abc_classification",
         {{{"annual_values", InputValue::vector({1.0})}}},
         describe(L({F(1.0)})) + ";" + describe(F(0.8)) + ";" + describe(F(0.95)) + ";"},
        {"ie_mtbf_confidence",
         {{{"total_time", InputValue::number(10)},
           {"failures", InputValue::integer(2)},
           {"confidence", InputValue::number(0.9)}}},
         describe(F(10.0)) + ";" + describe(I(2)) + ";" + describe(F(0.9)) + ";" +
             describe(S("time")) + ";"},
        {"ie_inventory_turnover",
         {{{"cost_of_goods_sold", InputValue::number(5)},
           {"average_inventory", InputValue::number(2)}}},
         describe(F(5.0)) + ";" + describe(F(2.0)) + ";" + describe(I(365)) + ";"},
        {"ie_inventory_turnover",
         {{{"cost_of_goods_sold", InputValue::number(5)},
           {"average_inventory", InputValue::number(2)},
           {"days_per_year", InputValue::number(360)}}},
         describe(F(5.0)) + ";" + describe(F(2.0)) + ";" + describe(F(360.0)) + ";"},
        {"ie_queue_server_cost",
         {{{"arrival_rate", InputValue::number(1)},
           {"service_rate", InputValue::number(2)},
           {"server_cost_rate", InputValue::number(3)},
           {"waiting_cost_rate", InputValue::number(4)}}},
         describe(F(1.0)) + ";" + describe(F(2.0)) + ";" + describe(F(3.0)) + ";" +
             describe(F(4.0)) + ";" + describe(I(50)) + ";"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        received.clear();
        const ProcedureOutcome outcome = dispatch_entry(recording(row.key), row.inputs);
        ASSERT_TRUE(std::holds_alternative<Computed>(outcome.result));
        // Each dispatch runs the body twice. The count must hold before both records are read by
        // index, and both must show the same arguments.
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0], row.want);
        EXPECT_EQ(received[1], row.want);
    }
}

}  // namespace
}  // namespace ie::procedures
