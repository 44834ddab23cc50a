/*
 * Checks the entry point that picks a method family from the kind of the receiver: strings, lists,
 * tuples, dicts, sets, regex patterns and matches, symbolic expressions and polynomials, or kinds
 * with no methods at all. The rows mostly tell the families apart by their error texts and by one
 * or two typical results. The symbolic part also covers limits on work, where expand must stop
 * with an error instead of running on. The step budget is state shared between calls, so the order
 * within that test matters.
 */
#include "pymethods/invoke_method.h"

#include <gtest/gtest.h>

#include <vector>

#include "py/function_value.h"
#include "py/mpf_value.h"
#include "py/poly_value.h"
#include "py/step_budget.h"
#include "py/sym_value.h"
#include "pymethods/method_arg.h"
#include "support/budget_scope.h"
#include "support/pattern_values.h"
#include "sym/sum_product.h"
#include "test_support.h"
#include "support/runaway_guard.h"

namespace ko::pymethods {
namespace {

using namespace py::testing;
using namespace testing;

TEST(MethodArg, GivesTheArgumentOrTheMissingArgumentError) {
    // The temporary in the initializer is gone after this statement, so the vector holds the only
    // reference. That makes the count of 2 below exact: the vector's and the one in `first`.
    const std::vector<RuntimeValue> args = {S("a")};
    const RuntimeResult first = method_arg(args, "get", 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->box(), args[0].box());  // a new reference, not a copy
    EXPECT_EQ(args[0].ref_count(), 2u);
    // Index 1 equals the size of the vector, the first position past its end. It must give an
    // error and not a read out of bounds.
    EXPECT_TRUE(
        fails_with(method_arg(args, "get", 1), ExceptionKind::Type, "get() missing an argument"));
}

TEST(InvokeMethod, KindsWithoutMethods) {
    // A callable is a receiver too, and one without methods: even __call__ is refused by name.
    const RuntimeValue function =
        py::new_function_value([](std::span<const RuntimeValue>) -> RuntimeResult { return N(); });
    // Several of these names are real Python methods of the kind, such as bit_length of an int or
    // conjugate of a complex. They are still unsupported here, and the text gives only the name,
    // not the kind.
    check_rows({
        err(I(1), "bit_length", {}, ExceptionKind::Unsupported, "method .bit_length"),
        err(N(), "get", {I(1)}, ExceptionKind::Unsupported, "method .get"),
        err(B(true), "append", {I(1)}, ExceptionKind::Unsupported, "method .append"),
        err(POW2(70), "count", {}, ExceptionKind::Unsupported, "method .count"),
        err(F(1.5), "is_integer", {}, ExceptionKind::Unsupported, "method .is_integer"),
        err(C(1, 2), "conjugate", {}, ExceptionKind::Unsupported, "method .conjugate"),
        err(FR(1, 2), "limit_denominator", {}, ExceptionKind::Unsupported,
            "method .limit_denominator"),
        err(function, "__call__", {}, ExceptionKind::Unsupported, "method .__call__"),
        err(py::new_mpf_value(mpf::MpfNumber::from_i64(0)), "sqrt", {}, ExceptionKind::Unsupported,
            "method .sqrt"),
    });
}

// The wording shows which family handled the call: strings and patterns put their own prefix
// before the name, sets say "method set.", and the others here share "method .". Merging the texts
// would hide a receiver sent to the wrong place.
TEST(InvokeMethod, EachFamilyHasItsUnknownNameText) {
    check_rows({
        err(S("a"), "nope", {}, ExceptionKind::Unsupported, "str.nope"),
        err(I(1), "nope", {}, ExceptionKind::Unsupported, "method .nope"),
        err(L({}), "nope", {}, ExceptionKind::Unsupported, "method .nope"),
        err(T({}), "nope", {}, ExceptionKind::Unsupported, "method .nope"),
        err(D({}), "count", {}, ExceptionKind::Unsupported, "method .count"),
        err(SET({}), "nope", {}, ExceptionKind::Unsupported, "method set.nope"),
        err(pattern_value("a"), "fullmatch", {S("a")}, ExceptionKind::Unsupported, "re.fullmatch"),
    });
}

TEST(InvokeMethod, PatternsAndMatchesGoToTheRegexModule) {
    const RuntimeValue ab = pattern_value("ab");
    // The second argument is the start position. The span still counts from the beginning of the
    // whole text, hence (2, 4) and not (0, 2).
    EXPECT_TRUE(
        gives(call(ab, "match", {S("xxab"), I(2)}), "<re.Match object; span=(2, 4), match='ab'>"));
    EXPECT_TRUE(gives(call(pattern_value("x*"), "sub", {S("-"), S("abxd")}), "'-a-b-d-'"));
    EXPECT_TRUE(fails_with(call(ab, "search", {}), ExceptionKind::Type, "search()"));
    // The optional second group takes no part in matching "a", and the match still succeeds with
    // span (0, 1).
    const RuntimeResult m = call(pattern_value("(a)(b)?"), "match", {S("a")});
    ASSERT_TRUE(m);
    EXPECT_TRUE(gives(call(*m, "span"), "(0, 1)"));
    EXPECT_TRUE(fails_with(call(*m, "nope"), ExceptionKind::Unsupported, "Match.nope"));
}

TEST(InvokeMethod, SymbolicReceiversGoToTheirHooks) {
    const sym::SymExpr x = sym::SymExpr::symbol("x");
    const sym::SymExpr y = sym::SymExpr::symbol("y");
    const RuntimeValue sx = py::sym_box(x);
    const RuntimeValue sy = py::sym_box(y);
    const RuntimeValue x_plus_y = py::sym_box(sym::sym_add2(x, y));
    // Poly(3*x**2 + 2*x + 1, x) and Poly(0, x).
    const RuntimeValue poly =
        py::poly_box(sym::make_poly("x", {mpq_class(1), mpq_class(2), mpq_class(3)}));
    // The zero polynomial is an empty coefficient list. Its degree is -inf, and at a float point
    // it still evaluates to a float, 0.0.
    const RuntimeValue zero_poly = py::poly_box(sym::make_poly("x", {}));
    // Poly(x*y + 1, x): symbolic coefficients 1, y.
    sym::Poly with_y = sym::make_poly("x", {});
    // The symbolic coefficients run from the constant term upwards, like the rational ones, so {1,
    // y} means 1 + y*x. The rational list stays empty, so the degree of 1 expected below can come
    // only from this field. It is set before the polynomial is moved into its box.
    with_y.sym_coeffs = std::vector<sym::SymExpr>{sym::SymExpr::integer(1), y};
    const RuntimeValue irrational = py::poly_box(std::move(with_y));
    // Substitution from a dict is simultaneous: swapping x and y gives x + y again, while one
    // after the other would give 2*x. A float put into an expression turns into an exact fraction
    // (0.5 to 1/2), but eval follows the type of its point: 3/4 + 1 + 1 is 11/4 for the Fraction
    // 1/2 and 2.75 for 0.5. monic divides by the leading 3. has needs just one hit among its
    // arguments and is False with none.
    check_rows({
        ok(x_plus_y, "subs", {D({{sx, I(1)}})}, "y + 1"),
        ok(x_plus_y, "subs", {D({{sx, sy}, {sy, sx}})}, "x + y"),
        ok(x_plus_y, "subs", {S("x"), F(0.5), I(9)}, "y + 1/2"),
        err(x_plus_y, "subs", {D({{I(1), I(2)}})}, ExceptionKind::Type, "a variable is expected"),
        err(x_plus_y, "subs", {D({{sx, S("a")}})}, ExceptionKind::Type,
            "cannot use str as an expression"),
        err(x_plus_y, "subs", {I(1)}, ExceptionKind::Type, "subs() arguments"),
        err(x_plus_y, "subs", {}, ExceptionKind::Type, ".subs() missing an argument"),
        err(sx, "nope", {}, ExceptionKind::Unsupported, "expression method .nope"),
        err(sx, "factor", {}, ExceptionKind::Unsupported, "expression method .factor"),
        ok(x_plus_y, "has", {I(1), sx}, "True"),
        ok(x_plus_y, "has", {I(1)}, "False"),
        ok(x_plus_y, "has", {}, "False"),
        ok(x_plus_y, "expand", {I(3)}, "x + y"),
        ok(x_plus_y, "diff", {sx}, "1"),
        ok(sx, "diff", {sx, I(2)}, "0"),
        ok(x_plus_y, "evalf", {I(5)}, "nan"),
        ok(poly, "degree", {}, "2"),
        ok(zero_poly, "degree", {}, "-inf"),
        ok(poly, "monic", {}, "Poly(x**2 + 2*x/3 + 1/3, x, domain='QQ')"),
        ok(poly, "diff", {}, "Poly(6*x + 2, x, domain='QQ')"),
        ok(poly, "eval", {FR(1, 2)}, "11/4"),
        ok(poly, "eval", {I(2)}, "17"),
        ok(poly, "eval", {F(0.5)}, "2.75"),
        ok(zero_poly, "eval", {F(0.5)}, "0.0"),
        err(poly, "eval", {}, ExceptionKind::Type, "eval() needs a point"),
        err(poly, "eval", {S("a")}, ExceptionKind::Type, "a number is required"),
        err(poly, "nope", {}, ExceptionKind::Unsupported, "polynomial method .nope"),
        ok(irrational, "degree", {}, "1"),
        err(irrational, "monic", {}, ExceptionKind::Unsupported,
            "method .monic of a polynomial with irrational coefficients"),
    });
}

TEST(InvokeMethod, MultiplyingOutEndsAtItsSizeBoundOrTheStepLimit) {
    // The sum is 1 + x + y + z + t. Its square has C(6, 4) = 15 distinct terms, its thirtieth
    // power C(34, 4) = 46376, so the same base gives one case well inside the size bound and one
    // beyond it.
    std::vector<sym::SymExpr> terms{sym::SymExpr::integer(1)};
    for (const char* name : {"x", "y", "z", "t"})
        terms.push_back(sym::SymExpr::symbol(name));
    const sym::SymExpr five_terms = sym::sym_add(terms);
    const RuntimeValue thirtieth =
        py::sym_box(sym::SymExpr::pow_node(five_terms, sym::SymExpr::integer(30)));
    const RuntimeValue square =
        py::sym_box(sym::SymExpr::pow_node(five_terms, sym::SymExpr::integer(2)));
    // Multiplied out in full, the thirtieth power took 18 s; now it is refused
    // within a fraction of that.
    const ko::testing::RunawayGuard guard;
    check_rows({
        err(thirtieth, "expand", {}, ExceptionKind::Unsupported,
            "an expansion beyond 500000 parts"),
        ok(square, "expand", {},
           "2*t*x + 2*t*y + 2*t*z + 2*x*y + 2*x*z + 2*y*z + t**2 + x**2 + y**2 + z**2 + 2*t + 2*x "
           "+ "
           "2*y + 2*z + 1"),
    });
    // Time is checked here, before the budget is narrowed, so it covers the refused power and the
    // finished square.
    EXPECT_TRUE(guard.within_bound());
    // The square that has just expanded now fails, which shows that the budget of 10 steps stops
    // it and not the size bound. The scope must still be alive when step_exhausted() is read, and
    // the rows above must run before it.
    py::testing::BudgetScope scope(10);
    check_rows({err(square, "expand", {}, ExceptionKind::Unsupported, "work limit")});
    EXPECT_TRUE(py::step_exhausted());
}

// Rows checked against CPython 3.11.
TEST(InvokeMethod, OracleRows) {
    // Group 2 does not take part in this match, so groups(0) below has a gap to fill with its
    // default.
    const RuntimeResult optional_group = call(pattern_value("(a)(b)?"), "match", {S("a")});
    ASSERT_TRUE(optional_group);
    // Cases that are easy to get wrong. Centring 3 characters in 6 leaves 3 spaces, of which the
    // odd one goes right. A start of -1 counts from the end, so find looks from index 3. match
    // does not scan ahead: from position 1 of "xxab" it fails. Spans count characters and not
    // bytes, so b after ä is at 1, although ä takes two bytes in UTF-8.
    check_rows({
        ok(D({{I(1), S("a")}}), "get", {B(true)}, "'a'"),
        err(L({S("a")}), "index", {S("b")}, ExceptionKind::Value, "'b' is not in list"),
        ok(S("abc"), "center", {I(6)}, "' abc  '"),
        ok(S("abcb"), "find", {S("b"), I(-1)}, "3"),
        ok(pattern_value("x*"), "split", {S("abc")}, "['', 'a', 'b', 'c', '']"),
        ok(pattern_value("ab"), "match", {S("xxab"), I(1)}, "None"),
        ok(pattern_value("b"), "search", {S("äb")}, "<re.Match object; span=(1, 2), match='b'>"),
        ok(*optional_group, "groups", {I(0)}, "('a', 0)"),
    });
}

TEST(InvokeMethod, ArgumentsAreNotChanged) {
    // The append after the extend is the real test: had the empty target taken over the source's
    // box instead of its items, the 3 would show up in `source`.
    const RuntimeValue source = L({I(1), I(2)});
    const RuntimeValue target = L({});
    ASSERT_TRUE(call(target, "extend", {source}));
    ASSERT_TRUE(call(target, "append", {I(3)}));
    EXPECT_EQ(repr(source), "[1, 2]");
    const RuntimeValue other = D({{S("k"), I(1)}});
    ASSERT_TRUE(call(D({}), "update", {other}));
    EXPECT_EQ(repr(other), "{'k': 1}");
}

}  // namespace
}  // namespace ko::pymethods
