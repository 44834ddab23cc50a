// The formula layer over the runtime: literal kinds, the runtime's operators,
// and the first exception of a chain ending it without further charges.
#include "procedures/val.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "py/arithmetic.h"
#include "py/step_budget.h"
#include "pymath/math_module.h"
#include "support/value_builders.h"
#include "test_support.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Ints and floats stay apart through every operator here: 2 * 3 must be the int 6, while 1 / 2
// must be the float 0.5, where plain C++ ints would give 0. A literal may stand on either side of
// the operator.
TEST(Val, LiteralsKeepTheRuntimesKinds) {
    EXPECT_TRUE(matches((1 - Val(F(0.25))).result(), ok(F(0.75))));
    EXPECT_TRUE(matches((Val(I(2)) * 3).result(), ok(I(6))));
    EXPECT_TRUE(matches((Val(I(1)) / 2).result(), ok(F(0.5))));
    EXPECT_TRUE(matches((0.5 * Val(I(3))).result(), ok(F(1.5))));
    // Subtracting from zero would not do for negation: 0.0 - 0.0 is 0.0, and the expected value is
    // -0.0.
    EXPECT_TRUE(matches((-Val(F(0.0))).result(), ok(F(-0.0))));
    EXPECT_TRUE(matches((Val(F(2.0)) < 3).result(), ok(B(true))));
    EXPECT_TRUE(matches((Val(F(3.0)) <= 3).result(), ok(B(true))));
    EXPECT_TRUE(matches(abs(Val(I(-4))).result(), ok(I(4))));
}

// A body's operators decide float pairs inline: every pair must come out as
// the runtime's own operator makes it, with the same steps, also when the
// work limit refuses the step.
TEST(Val, OperatorsDecideAsTheRuntime) {
    // The floats pair up for the inline path, with signed zeros, NaN and infinity as its edge
    // cases. The ints, big ints, string and bool make mixed pairs, failing ones among them. Twelve
    // operands, four operators and two budgets give 12 * 12 * 4 * 2 = 1152 comparisons.
    const RuntimeValue operands[] = {F(1.5), F(-0.0), F(0.0),      F(NaN),   F(INF), I(0),
                                     I(3),   I(-7),   POW2(60, 1), POW2(70), S("x"), B(true)};
    using Op = Val (*)(const Val&, const Val&);
    using RuntimeOp = ko::py::RuntimeResult (*)(const RuntimeValue&, const RuntimeValue&);
    const struct {
        const char* name;
        Op val;
        RuntimeOp runtime;
    } ops[] = {
        {"+", [](const Val& a, const Val& b) { return a + b; }, &ko::py::value_add},
        {"-", [](const Val& a, const Val& b) { return a - b; }, &ko::py::value_sub},
        {"*", [](const Val& a, const Val& b) { return a * b; }, &ko::py::value_mul},
        {"/", [](const Val& a, const Val& b) { return a / b; }, &ko::py::value_div},
    };
    for (const auto& op : ops)
        for (const RuntimeValue& a : operands)
            for (const RuntimeValue& b : operands)
                for (const bool refuse : {false, true}) {
                    SCOPED_TRACE(describe(a) + " " + op.name + " " + describe(b) +
                                 (refuse ? ", step refused" : ""));
                    // With a budget of 0 the first step charged is already the refused one.
                    const std::optional<std::uint64_t> budget =
                        refuse ? std::optional<std::uint64_t>(0) : std::nullopt;
                    // Wrapping the operands and unwrapping the result happen inside the counted
                    // call, so a step charged there would show up as a difference from the
                    // runtime's count.
                    const test_support::Counted got = test_support::run_counted(
                        [&] { return op.val(Val(a), Val(b)).result(); }, budget);
                    const test_support::Counted want =
                        test_support::run_counted([&] { return op.runtime(a, b); }, budget);
                    EXPECT_EQ(got.steps, want.steps);
                    // The runtime's own result serves as the expectation, so a pair that raises is
                    // compared in the same way as one that gives a value.
                    EXPECT_TRUE(matches(got.result, test_support::expect_same(want.result)));
                }
}

// The inputs sit on both sides of the domain's edge: -0.0 is still inside, -1.0 and minus infinity
// are outside. 5e-324 is the smallest positive double.
TEST(Val, SqrtAsTheModuleAnswers) {
    for (const RuntimeValue& x : {F(2.25), F(2.0), F(-0.0), F(0.0), F(5e-324), F(INF), F(-INF),
                                  F(NaN), F(-1.0), I(4), I(-4), POW2(70), S("x"), B(true)}) {
        SCOPED_TRACE(describe(x));
        EXPECT_TRUE(matches(sqrt(Val(x)).result(),
                            test_support::expect_same(ko::pymath::invoke_math("sqrt", x))));
    }
}

// Fixed answers, unlike the comparison with the module above, also catch a change that moves both
// sides together. Note that ceil of 2.5 is the int 3, not 3.0, and that an unknown function name
// comes back as an exception value.
TEST(Val, MathsFunctionsAsTheModuleAnswers) {
    EXPECT_TRUE(matches(sqrt(Val(F(2.25))).result(), ok(F(1.5))));
    EXPECT_TRUE(matches(sqrt(Val(I(4))).result(), ok(F(2.0))));
    EXPECT_TRUE(matches(sqrt(Val(F(-0.0))).result(), ok(F(-0.0))));
    EXPECT_TRUE(
        matches(sqrt(Val(F(-1.0))).result(), err(ExceptionKind::Value, "math domain error")));
    EXPECT_TRUE(
        matches(sqrt(Val(S("4"))).result(), err(ExceptionKind::Type, "a number is required")));
    EXPECT_TRUE(matches(erfc(Val(F(0.0))).result(), ok(F(1.0))));
    EXPECT_TRUE(matches(math_call("ceil", Val(F(2.5))).result(), ok(I(3))));
    EXPECT_TRUE(matches(math_call("nope", Val(F(2.5))).result(),
                        err(ExceptionKind::Unsupported, "math.nope")));
}

TEST(Val, TheFirstExceptionEndsTheChainWithoutCharges) {
    // Dividing by zero gives a Val that holds the exception, not the infinity of C++ doubles.
    const Val failed = Val(F(1.0)) / 0;
    ASSERT_FALSE(failed);
    // Read only after the failing division, so that any step charged by the division itself stays
    // out of the comparison.
    const std::uint64_t before = ko::py::step_counter();
    // The string would raise a Type exception of its own if the division were tried; ZeroDivision
    // in the result shows that the operators after the failure were passed over.
    const Val chain = sqrt(((failed * 2) + 1) / Val(S("x")));
    EXPECT_EQ(ko::py::step_counter(), before);
    EXPECT_TRUE(matches(chain.result(), err(ExceptionKind::ZeroDivision)));
    // The left operand's exception wins over the right one's.
    const Val type = Val(F(1.0)) + Val(S("x"));
    // Both operands have failed here, and swapping them swaps the exception that survives.
    EXPECT_TRUE(matches((failed + type).result(), err(ExceptionKind::ZeroDivision)));
    EXPECT_TRUE(
        matches((type + failed).result(), err(ExceptionKind::Type, "unsupported operand for +")));
}

TEST(Val, RequireOnTheConditionsTruth) {
    EXPECT_TRUE(matches(require(Val(F(1.0)) < 2, "never").result(), ok(N())));
    EXPECT_TRUE(matches(
        require(Val(F(3.0)) < 2, "the production rate must exceed the demand rate").result(),
        err(ExceptionKind::Value, "the production rate must exceed the demand rate")));
    // A condition that itself failed keeps its own exception; the message given to require() is
    // not used.
    EXPECT_TRUE(
        matches(require(Val(F(1.0)) / 0, "never").result(), err(ExceptionKind::ZeroDivision)));
}

}  // namespace
}  // namespace ie::procedures
