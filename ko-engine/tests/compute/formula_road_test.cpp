// The branches of the native solve that evaluate the model data's expressions:
// conditions, and capabilities computed from their outputs' formulas.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/compute_result_json.h"
#include "engine/native_solve.h"
#include "support/fake_procedures.h"

namespace ko::engine {
namespace {

using coerce::GivenInput;
using coerce::GivenValue;
using testing::FakeSlot;
using testing::tree;

// The name is pasted into the JSON without escaping, so it must not contain quotes or backslashes.
pack::PackExprRef symbol(const std::string& name) {
    return tree(R"({"s": ")" + name + R"("})");
}

// A symbol no input gives: its evaluation fails.
pack::PackExprRef failing() {
    return symbol("missing");
}

// Builds a literal from finite numbers only, since infinities and NaN have no JSON number form. A
// zero imaginary part gives the plain real form.
pack::PackExprRef constant(double re, double im = 0.0) {
    auto text = [](double x) {
        char buffer[64];
        // to_chars writes the shortest text that reads back to the same double and adds no
        // terminating null, so the string is built from the start and end pointers.
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, x).ptr);
    };
    if (im == 0.0) return tree(R"({"n": )" + text(re) + "}");
    return tree(R"({"c": [)" + text(re) + ", " + text(im) + "]}");
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

pack::InputSpec number_input(std::string symbol) {
    pack::InputSpec spec;
    spec.symbol = std::move(symbol);
    spec.type = "number";
    spec.kind = "number";
    return spec;
}

// A formula capability: inputs x and y, output z = x (unless a test changes it).
pack::EnginePack formula_pack() {
    pack::EnginePack pack;
    pack.kinds["length"] = {"length", {}, "m", false};
    pack::ProcedureSpec spec;
    spec.key = "ie_formula";
    spec.name = "Formula";
    spec.method = "z = x";
    spec.primary = "z";
    spec.inputs = {number_input("x"), number_input("y")};
    // With y optional, a test can give x alone; x stays required.
    spec.inputs[1].required = false;
    spec.outputs = {pack::OutputSpec{"z", "length", "the z", symbol("x")}};
    spec.native = false;
    pack.procedures.push_back(spec);
    return pack;
}

ComputeResult solve(const pack::EnginePack& pack, std::vector<GivenInput> inputs) {
    return solve_native(pack, "ie_formula", inputs);
}

// The value is passed as a real even for whole numbers, which is why x_is(1) shows up as 1.0 in
// "si".
std::vector<GivenInput> x_is(double x) {
    return {{"x", GivenValue::real(x)}};
}

TEST(FormulaRoad, ComputesOutputsFromTheirExpressions) {
    pack::EnginePack pack = formula_pack();
    pack.procedures[0].outputs.push_back(pack::OutputSpec{"w", "number", "the w", constant(-0.0)});
    // An imaginary part of 1e-13 counts as rounding noise and is dropped, so v is written as 2.0.
    // The 1e-11 used in a later test is too large for that.
    pack.procedures[0].outputs.push_back(
        pack::OutputSpec{"v", "number", "the v", constant(2.0, 1e-13)});
    EXPECT_EQ(write_compute_result(solve(pack, x_is(1.5))),
              R"({"outcome":"SOLVED","message":"","value":1.5,"unit":"m","solved_for":"z",)"
              R"("si":[["x",1.5]],"values":[["z",1.5,"m"],["w",0.0,""],["v",2.0,""]],"target":"z",)"
              R"("phrase":"the z","name":"Formula","equation":"z = x"})");
}

TEST(FormulaRoad, UnsupportedInputTypesAreRefusedOffTheProcedureRoad) {
    pack::EnginePack pack = formula_pack();
    pack::InputSpec list = number_input("v");
    list.type = "vector";
    list.required = false;
    pack::InputSpec choice = number_input("c");
    choice.type = "choice";
    choice.choices = {"a"};
    choice.required = false;
    pack.procedures[0].inputs.push_back(list);
    pack.procedures[0].inputs.push_back(choice);
    // The required x is missing here as well, yet the message is about v: what was given is
    // checked before what is absent.
    EXPECT_EQ(solve(pack, {{"v", GivenValue::text("1 2")}}).message,
              "v: a vector input is not supported by this build.");
    EXPECT_EQ(solve(pack, {{"c", GivenValue::text("b")}}).message, "c: one of a; got 'b'.");
    // "A" is accepted for the choice "a", so case does not matter. The vector input does no harm
    // as long as it is only declared and not given.
    ComputeResult chosen =
        solve(pack, {{"x", GivenValue::integer(1)}, {"c", GivenValue::text("A")}});
    EXPECT_EQ(chosen.outcome, "SOLVED") << chosen.message;
}

TEST(FormulaRoad, FailingOutputsAreInternalErrors) {
    // A missing symbol, an overflow to infinity, and 0/0.
    for (const pack::PackExprRef& expr :
         {failing(), tree(R"({"*": [{"n": 1e300}, {"n": 1e300}]})"),
          tree(R"({"*": [{"n": 0}, {"^": [{"n": 0}, {"n": -1}]}]})")}) {
        pack::EnginePack pack = formula_pack();
        pack.procedures[0].outputs[0].expr = expr;
        // Comparing the whole written text shows that neither the capability's name nor its inputs
        // are added to an internal error.
        EXPECT_EQ(write_compute_result(solve(pack, x_is(1))),
                  write_compute_result(internal_error_result()));
    }
    pack::EnginePack pack = formula_pack();
    // An output with no expression at all ends the same way as one whose evaluation fails.
    pack.procedures[0].outputs[0].expr.reset();
    EXPECT_EQ(solve(pack, x_is(1)).outcome, "INTERNAL_ERROR");
}

TEST(FormulaRoad, AnOutputWithAnImaginaryPartHasNoRealValue) {
    pack::EnginePack pack = formula_pack();
    // The real part is fine, but the imaginary part is above the tolerance. This is blamed on the
    // inputs, not on the engine, so the outcome is INVALID_INPUT and the inputs are listed.
    pack.procedures[0].outputs[0].expr = constant(1.0, 1e-11);
    EXPECT_EQ(
        write_compute_result(solve(pack, x_is(1))),
        R"({"outcome":"INVALID_INPUT","message":"Formula: z has no real value for these inputs.",)"
        R"("value":null,"unit":null,"solved_for":"z","si":[["x",1.0]]})");
}

TEST(FormulaRoad, AnOutputThatUnderflowsIsRefused) {
    pack::EnginePack pack = formula_pack();
    // 1e-300 times 3.981e-21 is a subnormal whose magnitude is about 1e-320.4.
    pack.procedures[0].outputs[0].expr = tree(R"({"*": [{"n": 1e-300}, {"n": 3.981e-21}]})");
    // The exponent shown is the floor of the base-10 logarithm: -320.4 goes down to -321.
    EXPECT_EQ(solve(pack, x_is(1)).message,
              "Formula: with these inputs, z comes out at about 1e-321, smaller than the smallest "
              "number this program can represent (about 1e-308): it is effectively zero.");
    // This product is already zero as a double, so its size cannot be read from the result. It has
    // to come from the logarithms of the factors: -200 and -200 make -400.
    pack.procedures[0].outputs[0].expr = tree(R"({"*": [{"n": 1e-200}, {"n": 1e-200}]})");
    EXPECT_EQ(solve(pack, x_is(1)).message,
              "Formula: with these inputs, z comes out at about 1e-400, smaller than the smallest "
              "number this program can represent (about 1e-308): it is effectively zero.");
    // A magnitude far beyond the 64-bit integers keeps every digit of its floor.
    pack.procedures[0].outputs[0].expr = tree(R"({"^": [{"n": 0.01}, {"n": 1e20}]})");
    // The logarithm of 0.01 is -2, and -2 times 1e20 is far below the lowest 64-bit integer, about
    // -9.2e18.
    EXPECT_EQ(solve(pack, x_is(1)).message,
              "Formula: with these inputs, z comes out at about 1e-200000000000000000000, smaller "
              "than the smallest number this program can represent (about 1e-308): it is "
              "effectively zero.");
    // A true zero has no magnitude, and a normal number is not examined.
    for (const char* json :
         {R"({"n": 0})", R"({"*": [{"n": 1e-300}, {"n": 1e-7}]})", R"({"n": 2.5e-308})"}) {
        SCOPED_TRACE(json);
        // The product is 1e-307 and the last literal is 2.5e-308, both just above the smallest
        // normal double, about 2.2e-308, so they are accepted as they are.
        pack.procedures[0].outputs[0].expr = tree(json);
        EXPECT_EQ(solve(pack, x_is(1)).outcome, "SOLVED");
    }
}

TEST(FormulaRoad, EquationsGiveTheResidual) {
    pack::EnginePack pack = formula_pack();
    // z = x; the equation z = 2 holds only for x = 2.
    pack.procedures[0].equations = {pack::EquationSpec{symbol("z"), constant(2.0)}};
    EXPECT_EQ(solve(pack, x_is(2)).outcome, "SOLVED");
    // The sides are 2.5 and 2, so the difference of 0.5 over their sum 4.5 is about 0.11, far
    // above the limit of 1e-9. For 2 + 2e-9 it is 2e-9 over 4, or 5e-10, which passes.
    ComputeResult off = solve(pack, x_is(2.5));
    EXPECT_EQ(off.outcome, "INTERNAL_ERROR");
    EXPECT_EQ(off.message,
              "I computed a value but it did not pass the checks, so I am not showing it.");
    // The rejected value must not leak out through the list of outputs either.
    EXPECT_TRUE(off.values.empty());
    // Relative to max(|lhs| + |rhs|, 1): (2 + 2e-9) vs 2 is within 1e-9.
    EXPECT_EQ(solve(pack, x_is(2.0 + 2e-9)).outcome, "SOLVED");
    // A failed evaluation is an infinite term; a NaN term is skipped.
    pack.procedures[0].equations = {pack::EquationSpec{failing(), constant(2.0)}};
    EXPECT_EQ(solve(pack, x_is(2)).outcome, "INTERNAL_ERROR");
    pack.procedures[0].equations = {pack::EquationSpec{
        tree(R"({"*": [{"n": 0}, {"^": [{"n": 0}, {"n": -1}]}]})"), constant(2.0)}};
    // The only equation is skipped, so nothing is left to object to the computed value.
    EXPECT_EQ(solve(pack, x_is(2)).outcome, "SOLVED");
    // The equations see the inputs and the outputs.
    pack.procedures[0].equations = {pack::EquationSpec{symbol("z"), symbol("y")}};
    EXPECT_EQ(solve(pack, {{"x", GivenValue::integer(3)}, {"y", GivenValue::integer(3)}}).outcome,
              "SOLVED");
    // Without y the right side cannot be evaluated. That counts as an infinite term, so an
    // equation over an optional input fails when the input is left out.
    EXPECT_EQ(solve(pack, {{"x", GivenValue::integer(3)}}).outcome, "INTERNAL_ERROR");
}

TEST(Conditions, EachOperatorComparesWithZero) {
    struct Row {
        const char* op;
        double value;
        bool holds;
    };
    // Only != has a tolerance: 1e-12 still counts as zero and 2e-12 does not, while >= already
    // fails at -1e-300. An operator outside the five, such as == or an empty one, never holds,
    // even for 0 == 0. NaN fails under != too, although a plain C++ comparison would be true
    // there.
    const Row rows[] = {
        {">", 1.0, true},    {">", 0.0, false},      {"<", -1.0, true},   {"<", 0.0, false},
        {">=", 0.0, true},   {">=", -1e-300, false}, {"<=", 0.0, true},   {"<=", 1e-300, false},
        {"!=", 2e-12, true}, {"!=", 1e-12, false},   {"!=", -0.5, true},  {"==", 0.0, false},
        {"", 1.0, false},    {">", kNan, false},     {"<=", kNan, false}, {"!=", kNan, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.op) + " " + std::to_string(row.value));
        pack::EnginePack pack = formula_pack();
        pack.procedures[0].conditions = {pack::ConditionSpec{"x op 0", symbol("x"), row.op}};
        ComputeResult result = solve(pack, x_is(row.value));
        if (row.holds) {
            EXPECT_EQ(result.outcome, "SOLVED") << result.message;
        } else {
            EXPECT_EQ(result.message,
                      "Formula: the condition x op 0 does not hold for these inputs.");
        }
    }
}

TEST(Conditions, ImaginaryPartsAndFailuresMakeAConditionFail) {
    pack::EnginePack pack = formula_pack();
    // The imaginary part 5e-13 of a is within tolerance and the 2e-12 of b is not. Conditions are
    // taken in order and the first that fails is named, so c is not mentioned until b is gone.
    pack.procedures[0].conditions = {pack::ConditionSpec{"a", constant(1.0, 5e-13), ">"},
                                     pack::ConditionSpec{"b", constant(1.0, 2e-12), ">"},
                                     pack::ConditionSpec{"c", failing(), ">"}};
    EXPECT_EQ(
        write_compute_result(solve(pack, x_is(1))),
        R"({"outcome":"INVALID_INPUT","message":"Formula: the condition b does not hold for these inputs.",)"
        R"("value":null,"unit":null,"solved_for":"z","si":[["x",1.0]]})");
    // Removes b. A condition that cannot be evaluated counts as not holding and gives
    // INVALID_INPUT, whereas the same failure in an output is an internal error.
    pack.procedures[0].conditions.erase(pack.procedures[0].conditions.begin() + 1);
    EXPECT_EQ(solve(pack, x_is(1)).message,
              "Formula: the condition c does not hold for these inputs.");
}

TEST(Conditions, AreCheckedAfterMissingInputsAndWholeNumbers) {
    pack::EnginePack pack = formula_pack();
    // The kind, not the type, asks for a whole number here; the type is still "number".
    pack.procedures[0].inputs[0].kind = "integer";
    // This condition can never hold, so if it were checked any earlier its message would hide the
    // two expected first.
    pack.procedures[0].conditions = {pack::ConditionSpec{"never", failing(), ">"}};
    EXPECT_EQ(solve(pack, {}).outcome, "NEEDS_INPUT");
    EXPECT_EQ(solve(pack, x_is(1.5)).message, "Formula: x must be a whole number.");
    EXPECT_EQ(solve(pack, x_is(1)).message,
              "Formula: the condition never does not hold for these inputs.");
}

TEST(Conditions, ComeBeforeTheProcedureSlot) {
    pack::EnginePack pack = formula_pack();
    pack.procedures[0].native = true;
    pack.procedures[0].conditions = {pack::ConditionSpec{"x > 0", symbol("x"), ">"}};
    pack.native = &FakeSlot::call;
    // The call counter is shared by all tests that use the fake, so it must be reset before the
    // counts below mean anything.
    FakeSlot::reset(ProcedureOutcome{Computed{{{"z", json::Value::integer(4)}}, 0.0}});
    EXPECT_EQ(solve(pack, x_is(-1)).message,
              "Formula: the condition x > 0 does not hold for these inputs.");
    // A failed condition stops the solve before the procedure runs, so a procedure can rely on its
    // conditions.
    EXPECT_EQ(FakeSlot::calls, 0);
    // The 4 comes from the slot. The output's own formula z = x is still in the pack and would
    // have given 1.
    EXPECT_EQ(solve(pack, x_is(1)).value, 4.0);
    EXPECT_EQ(FakeSlot::calls, 1);
}

}  // namespace
}  // namespace ko::engine
