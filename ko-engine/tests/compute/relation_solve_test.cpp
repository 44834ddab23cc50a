// Root finding of relations: which value comes out of the stored forms, and
// which failure when none does.
#include "engine/relation_solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "expr/expr_reader.h"
#include "json/reader.h"
#include "pack/relation_loader.h"

namespace ko::engine {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

pack::Relation relation_from(const std::string& text) {
    auto value = json::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    auto relation = pack::load_relation(value.value_or(json::Value()), &expr::expr_from_json);
    EXPECT_TRUE(relation.has_value()) << (relation ? "" : relation.error());
    return relation.value_or(pack::Relation{});
}

// A relation of the target x (with sign `sign`) and a given y (nonnegative),
// whose forms for x are the given expression texts and whose residual is
// checked against nothing.
pack::Relation forms_for_x(const std::vector<std::string>& forms, const std::string& sign = "any") {
    std::string list;
    for (const std::string& form : forms)
        list += (list.empty() ? "" : ", ") + std::string(R"({"form": )") + form +
                R"(, "terms": [], "bounded_terms": []})";
    return relation_from(R"({"symbols": {"x": {"kind": "length", "sign": ")" + sign +
                         R"("}, "y": {"kind": "length", "sign": "nonnegative"}},
        "order": ["x", "y"], "forms": {"x": [)" +
                         list + R"(]}, "residual_terms": [], "residual_bounded": []})");
}

std::variant<SolvedValue, SolveFailure> solve_x(const pack::Relation& relation, double y = 1.0) {
    return solve_relation(relation, "x", {{"y", y}});
}

double solved(const std::variant<SolvedValue, SolveFailure>& result) {
    const SolvedValue* value = std::get_if<SolvedValue>(&result);
    EXPECT_TRUE(value) << "no value";
    return value ? value->value : kNan;
}

template <class Failure>
Failure failed(const std::variant<SolvedValue, SolveFailure>& result) {
    const SolveFailure* failure = std::get_if<SolveFailure>(&result);
    EXPECT_TRUE(failure) << "a value came out";
    const Failure* kind = failure ? std::get_if<Failure>(failure) : nullptr;
    EXPECT_TRUE(kind) << "another failure";
    return kind ? *kind : Failure{};
}

// Q = v·A, solvable for Q and v, with its residual Q − v·A.
pack::Relation pipe_flow() {
    return relation_from(R"({"key": "pipe_flow", "lhs": "Q",
        "symbols": {"Q": {"kind": "flow_rate", "sign": "positive"},
                    "v": {"kind": "speed"}, "A": {"kind": "area", "sign": "positive"}},
        "order": ["Q", "v", "A"],
        "forms": {"Q": [{"form": {"*": [{"s": "v"}, {"s": "A"}]}, "terms": [], "bounded_terms": []}],
                  "v": [{"form": {"*": [{"s": "Q"}, {"^": [{"s": "A"}, {"n": -1}]}]},
                         "terms": [], "bounded_terms": []}]},
        "residual_terms": [{"s": "Q"}, {"*": [{"n": -1}, {"s": "v"}, {"s": "A"}]}],
        "residual_bounded": []})");
}

TEST(SolveRelation, SolvesForAnySymbolWithAForm) {
    EXPECT_EQ(solved(solve_relation(pipe_flow(), "Q", {{"v", 2.0}, {"A", 3.0}})), 6.0);
    EXPECT_DOUBLE_EQ(solved(solve_relation(pipe_flow(), "v", {{"Q", 6.0}, {"A", 4.0}})), 1.5);
    EXPECT_EQ(failed<NoValue>(solve_relation(pipe_flow(), "A", {{"Q", 6.0}, {"v", 2.0}})).name,
              "A");
}

TEST(SolveRelation, AGivenValueBreakingItsSignFailsBeforeAnyForm) {
    // y is nonnegative; x has no forms at all here.
    SignViolation violation = failed<SignViolation>(solve_x(forms_for_x({}), -1.0));
    EXPECT_EQ(violation.name, "y");
    EXPECT_EQ(violation.value, -1.0);
    // NaN satisfies every rule; without forms nothing comes out.
    EXPECT_EQ(failed<NoValue>(solve_x(forms_for_x({}), kNan)).name, "x");
    // A given -0 is zero or more.
    EXPECT_EQ(solved(solve_x(forms_for_x({R"({"n": 4})"}), -0.0)), 4.0);
}

TEST(SolveRelation, EqualRootsMergeAndDifferentOnesAreSeveral) {
    EXPECT_EQ(solved(solve_x(forms_for_x({R"({"n": 2})", R"({"n": 2.0000000001})"}))), 2.0);
    Several several = failed<Several>(solve_x(forms_for_x({R"({"n": 2})", R"({"n": -2})"})));
    EXPECT_EQ(several.values, (std::vector<double>{2.0, -2.0}));
    // The sign rule picks one of them.
    EXPECT_EQ(solved(solve_x(forms_for_x({R"({"n": 2})", R"({"n": -2})"}, "positive"))), 2.0);
    RejectedBySign rejected =
        failed<RejectedBySign>(solve_x(forms_for_x({R"({"n": -2})", R"({"n": -3})"}, "positive")));
    EXPECT_EQ(rejected.values, (std::vector<double>{-2.0, -3.0}));
    EXPECT_EQ(solved(solve_x(forms_for_x({R"({"n": 0})"}, "nonnegative"))), 0.0);
}

TEST(SolveRelation, OnlyNearlyRealValuesCount) {
    EXPECT_EQ(solved(solve_x(forms_for_x({R"({"c": [5, 1e-12]})"}))), 5.0);
    EXPECT_EQ(failed<NoValue>(solve_x(forms_for_x({R"({"c": [5, 1e-8]})"}))).name, "x");
    // -0 comes out as 0.
    EXPECT_FALSE(std::signbit(solved(solve_x(forms_for_x({R"({"n": -0.0})"})))));
}

TEST(SolveRelation, ValuesBeyondTheDoubleRangeAreTold) {
    const std::string huge = R"({"*": [{"n": 1e200}, {"n": 1e200}]})";
    const std::string huge_negative = R"({"*": [{"n": -1e200}, {"n": 1e200}]})";
    const std::string huge_without_sign = R"({"*": [{"c": [0, 1e200]}, {"n": 1e200}]})";
    EXPECT_DOUBLE_EQ(failed<OutOfRange>(solve_x(forms_for_x({huge}))).exponent, 400.0);
    ImpossibleSign impossible =
        failed<ImpossibleSign>(solve_x(forms_for_x({huge_negative}, "positive")));
    EXPECT_EQ(impossible.sign, -1.0);
    EXPECT_DOUBLE_EQ(impossible.exponent, 400.0);
    EXPECT_DOUBLE_EQ(failed<OutOfRange>(solve_x(forms_for_x({huge_negative}))).exponent, 400.0);
    EXPECT_EQ(failed<Unreliable>(solve_x(forms_for_x({huge_without_sign}))).name, "x");
    EXPECT_NEAR(failed<OutOfRange>(solve_x(forms_for_x({R"({"n": 1e-310})"}))).exponent, -310.0,
                1e-9);
    // A root found elsewhere wins over every flag.
    EXPECT_EQ(solved(solve_x(forms_for_x({huge, R"({"n": 3})"}))), 3.0);
}

TEST(SolveRelation, NoRootFailsByTheFirstFlagInPrecedence) {
    const std::string huge = R"({"*": [{"n": 1e200}, {"n": 1e200}]})";
    const std::string huge_negative = R"({"*": [{"n": -1e200}, {"n": 1e200}]})";
    const std::string huge_without_sign = R"({"*": [{"c": [0, 1e200]}, {"n": 1e200}]})";
    const std::string negative = R"({"n": -2})";
    // Out of range beats an impossible sign, which beats unreliable, which
    // beats rejected values, whatever the order of the forms.
    EXPECT_DOUBLE_EQ(
        failed<OutOfRange>(
            solve_x(forms_for_x({negative, huge_without_sign, huge_negative, huge}, "nonnegative")))
            .exponent,
        400.0);
    EXPECT_EQ(failed<ImpossibleSign>(
                  solve_x(forms_for_x({negative, huge_without_sign, huge_negative}, "nonnegative")))
                  .sign,
              -1.0);
    EXPECT_EQ(
        failed<Unreliable>(solve_x(forms_for_x({negative, huge_without_sign}, "positive"))).name,
        "x");
}

TEST(SolveRelation, ARootLostInItsOwnErrorIsZeroOrRejected) {
    // 1.0000000000000002 − 1: one unit of rounding, below its own error bound.
    const std::string cancelling = R"({"+": [{"n": 1.0000000000000002}, {"n": -1}]})";
    SolvedValue zero = std::get<SolvedValue>(solve_x(forms_for_x({cancelling})));
    EXPECT_EQ(zero.value, 0.0);
    EXPECT_GT(zero.error, 0.0);
    EXPECT_EQ(failed<RejectedBySign>(solve_x(forms_for_x({cancelling}, "positive"))).values,
              std::vector<double>{0.0});
}

TEST(SolveRelation, TheBestRewritingIsTheOneWithTheSmallestRelativeError) {
    // 1e16 + 3 − 1e16 rounds to 4; the exact rewriting gives 3.
    pack::Relation relation = relation_from(R"({"symbols": {"x": {"kind": "length"}},
        "order": ["x"], "forms": {"x": [{"form": {"+": [{"n": 1e16}, {"n": 3}, {"n": -1e16}]},
            "variants": [{"n": 3}], "terms": [], "bounded_terms": []}]},
        "residual_terms": [], "residual_bounded": []})");
    EXPECT_EQ(solved(solve_relation(relation, "x", {})), 3.0);
}

TEST(SolveRelation, AFormWithoutFiniteValueFallsBackToItsAlternative) {
    pack::Relation relation = relation_from(R"({"symbols": {"x": {"kind": "length"}},
        "order": ["x"], "forms": {"x": [
            {"form": {"^": [{"n": 0}, {"n": -1}]}, "alt": {"n": 7}, "terms": [], "bounded_terms": []},
            {"form": {"^": [{"n": 0}, {"n": -1}]}, "variants": [{"^": [{"n": 0}, {"n": -1}]}, {"n": 7}],
             "terms": [], "bounded_terms": []}]},
        "residual_terms": [], "residual_bounded": []})");
    EXPECT_EQ(solved(solve_relation(relation, "x", {})), 7.0);
}

// x² = 2, with a form that is only approximately right.
pack::Relation square_root_of_two(const std::string& form) {
    return relation_from(R"({"symbols": {"x": {"kind": "length"}}, "order": ["x"],
        "forms": {"x": [{"form": )" +
                         form +
                         R"(, "terms": [], "bounded_terms": []}]},
        "residual_terms": [{"^": [{"s": "x"}, {"n": 2}]}, {"n": -2}], "residual_bounded": []})");
}

TEST(SolveRelation, NewtonStepsOnTheResidualRefineAnApproximateForm) {
    SolvedValue refined =
        std::get<SolvedValue>(solve_relation(square_root_of_two(R"({"n": 1.41421})"), "x", {}));
    EXPECT_NEAR(refined.value, std::sqrt(2.0), 4e-16);
    EXPECT_LT(refined.error, 1e-14);
    // A step longer than a thousandth of the value is never taken, and the
    // unrefined value fails the residual check.
    EXPECT_EQ(failed<NoValue>(solve_relation(square_root_of_two(R"({"n": 1.5})"), "x", {})).name,
              "x");
}

TEST(RelationResidual, IsScaledByTheLargestTerms) {
    pack::Relation relation = pipe_flow();
    Residual exact = relation_residual(relation, {{"Q", 6.0}, {"v", 2.0}, {"A", 3.0}}).value();
    EXPECT_EQ(exact.r, 0.0);
    EXPECT_GT(exact.s, 0.0);
    Residual off = relation_residual(relation, {{"Q", 7.0}, {"v", 2.0}, {"A", 3.0}}).value();
    EXPECT_DOUBLE_EQ(off.r, 1.0 / 13.0);
    // A symbol without value refuses the evaluation.
    EXPECT_FALSE(relation_residual(relation, {{"Q", 6.0}, {"v", 2.0}}).has_value());
    // No terms at all: everything passes.
    Residual none = relation_residual(forms_for_x({}), {}).value();
    EXPECT_EQ(none.r, 0.0);
    EXPECT_EQ(none.s, 0.0);
}

}  // namespace
}  // namespace ko::engine
