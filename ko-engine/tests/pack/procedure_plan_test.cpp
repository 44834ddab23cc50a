/*
 * Checks how plan_procedure resolves a procedure's inputs and outputs against the table of kinds,
 * and when loaded_plan hands back the plan made at load time. The first two tests build a
 * ProcedureSpec by hand, plan it, then alter the same spec and plan it again, so later
 * expectations depend on the earlier edits. The last test goes through load_pack and covers the
 * match between a spec and its stored plan.
 */
#include "pack/procedure_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_expr.h"
#include "pack/pack_loader.h"

namespace ko::pack {
namespace {

// Leaves the remaining fields at their defaults. The needed counts below rely on required starting
// out true.
InputSpec input(std::string symbol, std::string type, std::string kind) {
    InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.type = std::move(type);
    spec.kind = std::move(kind);
    return spec;
}

// The values are given in field order, so a change to the layout of OutputSpec must be followed
// here.
OutputSpec output(std::string symbol, std::string kind) {
    return OutputSpec{std::move(symbol), std::move(kind), "", std::nullopt};
}

// The "number" entry carries the unit "1" so that a wrong lookup would show up as "1" where the
// tests expect an empty unit.
TextMap<QuantityKind> some_kinds() {
    TextMap<QuantityKind> kinds;
    kinds["length"] = QuantityKind{"length", {}, "m", false};
    // A table entry named "number" does not make plain numbers quantities.
    kinds["number"] = QuantityKind{"number", {}, "1", false};
    return kinds;
}

TEST(ProcedurePlan, ResolvesEachInputAgainstTheKinds) {
    ProcedureSpec spec;
    spec.inputs = {input("x", "", "length"),       input("n", "number", "integer"),
                   input("x", "vector", "number"), input("k", "Number", "unknown"),
                   input("p", "number", "number"), input("n", "choice", "length")};
    // The slot is the index of the first input with the same symbol. Number depends on the type
    // alone and quantity on the kind alone, so the two flags vary independently.
    struct Row {
        std::size_t slot;
        bool number;
        bool quantity;
        const char* unit;
    };
    // Input 5 repeats the symbol of input 1, so its slot is 1, yet it has its own type and kind: a
    // choice is not a number, but "length" still makes it a quantity in "m". Input 3 shows that
    // the type match is case-sensitive, as "Number" does not count, while an empty type does.
    const Row rows[] = {
        {0, true, true, "m"},  {1, true, false, ""}, {0, false, false, ""},
        {3, false, false, ""}, {4, true, false, ""}, {1, false, true, "m"},
    };
    ProcedurePlan plan = plan_procedure(spec, some_kinds());
    ASSERT_EQ(plan.inputs.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(plan.inputs[i].slot, rows[i].slot);
        EXPECT_EQ(plan.inputs[i].number, rows[i].number);
        EXPECT_EQ(plan.inputs[i].quantity, rows[i].quantity);
        EXPECT_EQ(plan.inputs[i].unit, rows[i].unit);
    }
    EXPECT_FALSE(plan.unitless_inputs);
    // With no outputs at all, the flag holds trivially.
    EXPECT_TRUE(plan.unitless_outputs);
    // Holds the index of the input whose kind is "integer".
    EXPECT_EQ(plan.whole, (std::vector<std::size_t>{1}));
    // Every input is required here: each first declaration must be given once.
    EXPECT_EQ(plan.needed_count, 4u);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(plan.inputs[i].needed, rows[i].slot == i) << i;

    // A symbol is needed when any of its declarations is required.
    spec.inputs[0].required = false;
    spec.inputs[4].required = false;
    // Symbol x stays needed through its second declaration, input 2, but the mark sits on input 0,
    // its slot. Symbol p has a single declaration, now optional, so the count falls from 4 to 3.
    ProcedurePlan optional = plan_procedure(spec, some_kinds());
    EXPECT_EQ(optional.needed_count, 3u);
    EXPECT_TRUE(optional.inputs[0].needed);
    EXPECT_FALSE(optional.inputs[4].needed);

    spec.inputs[0].kind = "number";
    spec.inputs[5].kind = "unknown";
    // With "length" gone from inputs 0 and 5, no quantity is left. A kind missing from the table
    // does not count as one.
    EXPECT_TRUE(plan_procedure(spec, some_kinds()).unitless_inputs);
}

TEST(ProcedurePlan, MarksTheFirstDeclarationOfEachOutput) {
    ProcedureSpec spec;
    spec.outputs = {output("y", "length"), output("z", ""), output("y", "number"),
                    output("w", "unknown")};
    ProcedurePlan plan = plan_procedure(spec, some_kinds());
    ASSERT_EQ(plan.outputs.size(), 4u);
    EXPECT_TRUE(plan.outputs[0].first);
    EXPECT_TRUE(plan.outputs[1].first);
    EXPECT_FALSE(plan.outputs[2].first);
    EXPECT_TRUE(plan.outputs[3].first);
    EXPECT_EQ(plan.outputs[0].unit, "m");
    EXPECT_EQ(plan.outputs[1].unit, "");
    // The repeated y takes the unit of its own kind, "number", and does not inherit "m" from the
    // first declaration.
    EXPECT_EQ(plan.outputs[2].unit, "");
    EXPECT_EQ(plan.outputs[3].unit, "");
    EXPECT_FALSE(plan.unitless_outputs);

    spec.outputs[0].kind = "number";
    EXPECT_TRUE(plan_procedure(spec, some_kinds()).unitless_outputs);
    EXPECT_TRUE(plan_procedure(ProcedureSpec{}, some_kinds()).unitless_outputs);
}

TEST(ProcedurePlan, TheLoaderPlansEveryProcedureAndAChangedOneIsNotTrusted) {
    auto pack = load_pack(
        R"({"kinds": {"length": {"dim": ["0", "1"], "unit": "m"}}, "relations": [],
            "procedures": [{"key": "a", "inputs": [{"symbol": "x", "kind": "length"}],
                            "outputs": [{"symbol": "y", "kind": "length"}]},
                           {"key": "b"}]})",
        &testing::read_fake_expr);
    ASSERT_TRUE(pack.has_value()) << pack.error();
    ASSERT_EQ(pack->procedures.size(), 2u);
    const ProcedurePlan* plan = loaded_plan(pack->procedures[0]);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->inputs.at(0).unit, "m");
    EXPECT_TRUE(plan->inputs.at(0).quantity);
    EXPECT_EQ(plan->outputs.at(0).unit, "m");
    // A procedure without inputs or outputs has a plan too, so null from loaded_plan means "no
    // fitting plan" and not "nothing to plan".
    EXPECT_NE(loaded_plan(pack->procedures[1]), nullptr);

    // A copy given another input no longer fits its plan: it is planned afresh.
    ProcedureSpec changed = pack->procedures[0];
    changed.inputs.push_back(input("z", "", "number"));
    // The copy now has two inputs against a plan made for one. Using that plan would leave the new
    // input without an entry, so null tells the caller to plan again.
    EXPECT_EQ(loaded_plan(changed), nullptr);
    EXPECT_EQ(loaded_plan(ProcedureSpec{}), nullptr);
}

}  // namespace
}  // namespace ko::pack
