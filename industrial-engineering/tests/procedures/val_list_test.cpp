// The list layer over the runtime: each operation answers as the runtime call it
// wraps (value, exception, steps, also under a refusing work limit), a failed
// operand passes through uncharged, and the fast float road agrees with the
// general road bit for bit and step for step.
#include "procedures/val_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "procedures/result_finishing.h"
#include "py/comparison.h"
#include "py/function_value.h"
#include "py/power.h"
#include "py/step_budget.h"
#include "pybuiltins/float_builtin.h"
#include "pybuiltins/function_call.h"
#include "pybuiltins/int_builtin.h"
#include "pybuiltins/membership.h"
#include "pybuiltins/min_max.h"
#include "pybuiltins/sorting.h"
#include "pybuiltins/subscript.h"
#include "pybuiltins/sum_builtin.h"
#include "pybuiltins/zip_builtin.h"
#include "pymath/math_module.h"
#include "pymath/normal_dist_value.h"
#include "pymethods/invoke_method.h"
#include "support/value_builders.h"
#include "test_support.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;
namespace pb = ko::pybuiltins;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Turns a yes-or-no answer into a bool value and hands an error on unchanged, so a call returning
// Result<bool> can sit in the wrapper table beside calls that already return a RuntimeResult.
RuntimeResult as_bool(const ko::py::Result<bool>& r) {
    if (!r) return std::unexpected(r.error());
    return ko::py::bool_value(*r);
}

// A key function that negates its item.
RuntimeValue negating_key() {
    // The body reads args[0] without checking the count, so the function must be called with at
    // least one argument. A failure of value_neg becomes the failure of the call, which lets the
    // sort and call entries of the table cover a failing callee too.
    return ko::py::new_function_value([](std::span<const RuntimeValue> args) -> RuntimeResult {
        return ko::py::value_neg(args[0]);
    });
}

// One wrapper of two operands beside the runtime call it wraps.
struct Wrapper {
    // Used for the trace and also looked up in BINARY, so the spelling in both places must stay
    // the same.
    const char* name;
    // Both callables take two operands whatever the operation needs; an operation of one operand
    // leaves its second parameter unnamed and ignores it.
    std::function<Val(const Val&, const Val&)> val;
    std::function<RuntimeResult(const RuntimeValue&, const RuntimeValue&)> runtime;
};

// Each entry pairs the same operation with the same fixed arguments on both sides, for instance 1
// and -1 for the slice. A new entry that uses its second operand also needs its name in BINARY, or
// the failed-operand test never hands it a failure in that position.
std::vector<Wrapper> wrappers() {
    return {
        {"item", [](const Val& a, const Val& b) { return item(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) { return pb::get_item(a, b); }},
        {"slice 1:-1", [](const Val& a, const Val&) { return slice(a, 1, -1); },
         [](const RuntimeValue& a, const RuntimeValue&) { return pb::get_slice(a, 1, -1); }},
        {"len", [](const Val& a, const Val&) { return len(a); },
         [](const RuntimeValue& a, const RuntimeValue&) { return pb::value_len(a); }},
        {"sum", [](const Val& a, const Val&) { return sum(a); },
         [](const RuntimeValue& a, const RuntimeValue&) { return pb::builtin_sum(a); }},
        {"sum with start", [](const Val& a, const Val& b) { return sum(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) { return pb::builtin_sum(a, b); }},
        {"min of items", [](const Val& a, const Val&) { return min(a); },
         [](const RuntimeValue& a, const RuntimeValue&) {
             // An array of one operand asks for the smallest of that operand's items, while the
             // array of two further down compares the operands themselves. The flag picks the
             // direction: false for min, true for max.
             return pb::builtin_min_max(std::array{a}, false);
         }},
        {"max of items", [](const Val& a, const Val&) { return max(a); },
         [](const RuntimeValue& a, const RuntimeValue&) {
             return pb::builtin_min_max(std::array{a}, true);
         }},
        {"min of two", [](const Val& a, const Val& b) { return min(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) {
             return pb::builtin_min_max(std::array{a, b}, false);
         }},
        {"max of two", [](const Val& a, const Val& b) { return max(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) {
             return pb::builtin_min_max(std::array{a, b}, true);
         }},
        {"zip", [](const Val& a, const Val& b) { return zip(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) { return pb::builtin_zip(a, b); }},
        {"sorted reverse", [](const Val& a, const Val&) { return sorted(a, true); },
         [](const RuntimeValue& a, const RuntimeValue&) { return pb::builtin_sorted(a, true); }},
        {"sorted by key", [](const Val& a, const Val&) { return sorted(a, negating_key()); },
         [](const RuntimeValue& a, const RuntimeValue&) {
             return pb::sorted_by_key(a, negating_key(), false);
         }},
        {"int", [](const Val& a, const Val&) { return to_int(a); },
         [](const RuntimeValue& a, const RuntimeValue&) { return pb::builtin_int(a); }},
        {"float", [](const Val& a, const Val&) { return to_float(a); },
         [](const RuntimeValue& a, const RuntimeValue&) { return pb::builtin_float(a); }},
        {"call", [](const Val& a, const Val&) { return call(negating_key(), a); },
         [](const RuntimeValue& a, const RuntimeValue&) {
             return pb::invoke_function(negating_key(), a);
         }},
        {"in", [](const Val& a, const Val& b) { return contains(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) {
             // Membership can fail, as with a container that is a plain number, so the answer goes
             // through as_bool to keep the error.
             return as_bool(pb::value_contains(a, b));
         }},
        {"**", [](const Val& a, const Val& b) { return pow(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) { return ko::py::value_pow(a, b); }},
        {"//", [](const Val& a, const Val& b) { return floordiv(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) { return ko::py::value_floordiv(a, b); }},
        {"==", [](const Val& a, const Val& b) { return eq(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) -> RuntimeResult {
             // Equality comes back as a plain bool with no error to forward, so it is boxed
             // directly.
             return ko::py::bool_value(ko::py::value_eq(a, b));
         }},
        {"!=", [](const Val& a, const Val& b) { return ne(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) -> RuntimeResult {
             // Inequality is expected to be the exact negation of equality. For NaN against NaN,
             // equality is false and so this gives true.
             return ko::py::bool_value(!ko::py::value_eq(a, b));
         }},
        {"method index", [](const Val& a, const Val& b) { return method(a, "index", {b}); },
         [](const RuntimeValue& a, const RuntimeValue& b) {
             return ko::pymethods::invoke_method(a, "index", std::array{b});
         }},
        {"hypot", [](const Val& a, const Val& b) { return hypot(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) { return ko::pymath::math_hypot(a, b); }},
        {"comb", [](const Val& a, const Val& b) { return comb(a, b); },
         [](const RuntimeValue& a, const RuntimeValue& b) { return ko::pymath::math_comb(a, b); }},
        {"NormalDist.inv_cdf", [](const Val& a, const Val&) { return normal_dist("inv_cdf", a); },
         [](const RuntimeValue& a, const RuntimeValue&) {
             return ko::pymath::invoke_normal_dist("inv_cdf", a);
         }},
    };
}

// Operands that reach every road of the wrappers above: numbers of each kind,
// lists that sum, compare and sort, and values that fail them.
std::vector<RuntimeValue> operands() {
    // The test pairs this list with itself, giving 15 × 15 = 225 operand pairs for a wrapper.
    // 0.975 lies strictly between 0 and 1, where an inverse normal distribution function has a
    // value, while 0, 2 and -1 lie outside that range. The zero also serves as a divisor for floor
    // division.
    return {I(0),
            I(2),
            I(-1),
            F(0.975),
            F(NaN),
            F(INF),
            POW2(70),
            S("ab"),
            N(),
            L({F(0.1), F(0.2), F(0.3)}),
            L({I(3), F(1.5), I(2)}),
            L({F(1.0), F(NaN)}),
            L({I(1), S("x")}),
            L({}),
            T({F(2.0), F(-1.0)})};
}

TEST(ValList, EachWrapperAnswersAsTheRuntimeCall) {
    for (const Wrapper& w : wrappers())
        for (const RuntimeValue& a : operands())
            for (const RuntimeValue& b : operands())
                for (const bool refuse : {false, true}) {
                    // The innermost loop body runs thousands of times, so the trace spells out the
                    // wrapper, both operands and the budget; without it a failed expectation could
                    // not be tied to its case.
                    SCOPED_TRACE(std::string(w.name) + " " + describe(a) + ", " + describe(b) +
                                 (refuse ? ", steps refused" : ""));
                    // A budget of 0 leaves no room for work and brings out the refusal, while
                    // nullopt sets no limit here. Running both shows that a wrapper is refused
                    // exactly where its runtime call is.
                    const std::optional<std::uint64_t> budget =
                        refuse ? std::optional<std::uint64_t>(0) : std::nullopt;
                    // Fresh operands for each road: the runtime call may not see
                    // a box the other road changed.
                    const test_support::Counted got = test_support::run_counted(
                        [&] { return w.val(Val(value_clone(a)), Val(value_clone(b))).result(); },
                        budget);
                    // The cloning happens inside the counted call on both roads, so whatever it
                    // might cost falls on both counts alike.
                    const test_support::Counted want = test_support::run_counted(
                        [&] { return w.runtime(value_clone(a), value_clone(b)); }, budget);
                    // Compared for failing operands as well: an operation that raises must have
                    // charged as much as the runtime call had by then.
                    EXPECT_EQ(got.steps, want.steps);
                    // The runtime's own result is the expectation, so no table of right answers is
                    // needed and an exception is compared just like a value.
                    EXPECT_TRUE(matches(got.result, test_support::expect_same(want.result)));
                }
}

// Names of the wrappers that use their second operand. A name left out raises no error: the test
// below would then pass a good list in second place and skip the case.
const std::set<std::string_view> BINARY = {"item", "sum with start", "min of two", "max of two", "zip",
                                           "in", "**", "//", "==", "!=", "method index", "hypot",
                                           "comb"};

TEST(ValList, AFailedOperandPassesThroughUncharged) {
    // Built once, outside the counted calls, so the cost of the failing division itself does not
    // enter the counts below.
    const Val failed = Val(F(1.0)) / 0;
    const Val list = Val(L({F(1.0), F(2.0)}));
    for (const Wrapper& w : wrappers()) {
        SCOPED_TRACE(w.name);
        // The second operand only where the wrapper takes one.
        const Val second = BINARY.contains(w.name) ? failed : list;
        // The failure is tried first in the first position, then in the second. For a wrapper of
        // one operand the second pair is two good lists, which the next line skips because nothing
        // in it failed.
        for (const auto& [a, b] : {std::pair{failed, list}, std::pair{list, second}}) {
            if (a.ok() && b.ok()) continue;
            const test_support::Counted got =
                test_support::run_counted([&] { return w.val(a, b).result(); });
            // Zero steps means that the wrapper hands the failure back before any charged work
            // starts.
            EXPECT_EQ(got.steps, 0u);
            // The operand's own exception must win over one the operation would raise itself. In
            // comb(list, failed), the list is no integer either, yet the answer has to stay
            // ZeroDivision.
            EXPECT_TRUE(matches(got.result, err(ExceptionKind::ZeroDivision)));
        }
    }
    // In the list and the dict the failure comes after a good member, so the builders must look
    // past the first entry.
    EXPECT_TRUE(matches(list_of({Val(I(1)), failed}).result(), err(ExceptionKind::ZeroDivision)));
    EXPECT_TRUE(matches(tuple_of({failed}).result(), err(ExceptionKind::ZeroDivision)));
    EXPECT_TRUE(matches(dict_of({{"a", list}, {"b", failed}}).result(),
                        err(ExceptionKind::ZeroDivision)));
    EXPECT_TRUE(matches(append(list, failed).result(), err(ExceptionKind::ZeroDivision)));
    EXPECT_TRUE(matches(method(list, "count", {failed}).result(), err(ExceptionKind::ZeroDivision)));
    // Items converts to false when its source failed, so a loop's source can be checked before the
    // loop starts.
    EXPECT_FALSE(items(failed));
}

TEST(ValList, BuildersMakeTheOutputsKinds) {
    EXPECT_TRUE(matches(empty_list().result(), ok(L({}))));
    EXPECT_TRUE(matches(list_of({Val(I(1)), Val(F(2.5))}).result(), ok(L({I(1), F(2.5)}))));
    // A vector built at run time has to give the same kind of list as the braced form above.
    EXPECT_TRUE(matches(list_of(std::vector<Val>{Val(I(7))}).result(), ok(L({I(7)}))));
    EXPECT_TRUE(matches(tuple_of({Val(I(1)), Val(S("x"))}).result(), ok(T({I(1), S("x")}))));
    // Keys are given as plain text and come out as str values, and a None member is kept as an
    // ordinary value.
    EXPECT_TRUE(matches(dict_of({{"b", Val(I(1))}, {"a", Val(N())}}).result(),
                        ok(D({{S("b"), I(1)}, {S("a"), N()}}))));
    // 2 to the 40th is 1099511627776, too large for 32 bits, so a narrowing conversion on the way
    // in would show here.
    EXPECT_TRUE(matches(Val(std::int64_t{1} << 40).result(), ok(I(std::int64_t{1} << 40))));
}

TEST(ValList, AppendGrowsTheListEveryReferenceSees) {
    const Val xs = empty_list();
    // Copying a Val does not copy the list behind it: one append goes through each name, and xs
    // must then show both items.
    const Val alias = xs;
    EXPECT_TRUE(matches(append(xs, Val(I(1))).result(), ok(N())));
    EXPECT_TRUE(matches(append(alias, Val(F(2.0))).result(), ok(N())));
    EXPECT_TRUE(matches(xs.result(), ok(L({I(1), F(2.0)}))));
    // A tuple has no append. The expected exception is taken from the runtime's method call rather
    // than written out, so the two cannot drift apart.
    EXPECT_TRUE(matches(append(Val(T({})), Val(I(1))).result(),
                        test_support::expect_same(
                            ko::pymethods::invoke_method(T({}), "append", std::array{I(1)}))));
}

TEST(ValList, ItemsLoopInOrder) {
    std::string seen;
    Items xs = items(Val(L({I(3), F(1.5), S("z")})));
    // A fatal check, because the size and the loop below mean something only when the source could
    // be iterated.
    ASSERT_TRUE(xs);
    EXPECT_EQ(xs.size(), 3u);
    for (const Val& x : xs)
        seen += describe(x.value()) + ";";
    // Joining the descriptions into one string checks the order, the number of items and their
    // kinds in a single comparison: 3 and 1.5 must stay an int and a float.
    EXPECT_EQ(seen, describe(I(3)) + ";" + describe(F(1.5)) + ";" + describe(S("z")) + ";");
    // A dict loops over its keys, a str over its characters.
    EXPECT_EQ(items(Val(D({{S("k"), I(1)}}))).size(), 1u);
    EXPECT_EQ(items(Val(S("abc"))).size(), 3u);
    const Items none = items(Val(I(4)));
    EXPECT_FALSE(none);
    // A false Items still carries the reason, which failure() gives back as a result a caller can
    // return.
    EXPECT_TRUE(matches(none.failure(), err(ExceptionKind::Type, "object is not iterable")));
}

// A mean of squared errors, as a body writes it, against the value computed by hand.
TEST(ValList, AListFormulaReadsAsWritten) {
    const Val actual = Val(L({F(10.0), F(12.0), F(9.0)}));
    const Val forecast = Val(L({F(11.0), F(12.5), F(7.0)}));
    const Val squares = empty_list();
    const Items pairs = items(zip(actual, forecast));
    for (const Val& p : pairs) {
        // The errors are -1, -0.5 and 2, so their squares are 1, 0.25 and 4.
        const Val e = item(p, 0) - item(p, 1);
        // A Val converts to true when it holds a value, not when that value is truthy. Append
        // answers None, which is falsy for is_true, and still passes here.
        ASSERT_TRUE(append(squares, e * e));
    }
    // 5.25 / 3 is 1.75. The squares, their sum and the mean are all exact in binary, so rounding
    // plays no part in the match.
    EXPECT_TRUE(matches((sum(squares) / len(squares)).result(), ok(F((1.0 + 0.25 + 4.0) / 3))));
}

// Here is_true asks for the truth of the held value, so an empty list and None are false although
// neither is a failure.
TEST(ValList, TruthOfValues) {
    EXPECT_TRUE(is_true(Val(F(0.5)) < 1));
    EXPECT_FALSE(is_true(Val(L({}))));
    EXPECT_TRUE(is_true(Val(S("x"))));
    EXPECT_FALSE(is_true(Val(N())));
}

TEST(ValList, AllIdenticalComparesTheDoublesExactly) {
    // No tolerance is allowed: the neighbouring double after 0.1 already breaks the match.
    // Comparison is by value, so 0.0 equals -0.0 and NaN differs even from itself. With none or
    // one value there is no pair to differ, and the answer is true.
    const struct {
        std::vector<double> values;
        bool want;
    } rows[] = {
        {{}, true},
        {{0.1}, true},
        {{0.1, 0.1, 0.1}, true},
        {{0.0, -0.0}, true},
        {{0.1, 0.1, std::nextafter(0.1, 1.0)}, false},
        {{1.0, 2.0}, false},
        {{NaN, NaN}, false},
        {{INF, INF}, true},
    };
    for (const auto& row : rows) {
        const std::uint64_t before = ko::py::step_counter();
        EXPECT_EQ(all_identical(row.values), row.want);
        // The check must leave the step counter alone, so a body can use it without changing its
        // charged work.
        EXPECT_EQ(ko::py::step_counter(), before);
    }
}

TEST(ValList, FloatListReadsOnlyListsOfFloats) {
    const std::optional<FloatList> xs = FloatList::read(Val(L({F(1.5), F(-0.0)})));
    ASSERT_TRUE(xs);
    ASSERT_EQ(xs->size(), 2u);
    EXPECT_EQ((*xs)[0], 1.5);
    // -0.0 == 0.0 holds, so only the sign bit shows that the zero's sign survived the reading.
    EXPECT_TRUE(std::signbit(xs->values()[1]));
    // One int among the floats refuses the whole list instead of being converted. A tuple and a
    // failed value are refused as well, while an empty list is accepted because it has no item of
    // another kind.
    EXPECT_FALSE(FloatList::read(Val(L({F(1.0), I(2)}))));
    EXPECT_FALSE(FloatList::read(Val(T({F(1.0)}))));
    EXPECT_FALSE(FloatList::read(Val(F(1.0)) / 0));
    EXPECT_TRUE(FloatList::read(Val(L({}))));
}

// The distance-weighted sum of a point's distances, the loop of an iterative
// location step, on both roads.
RuntimeResult weighted_distances_general(const Val& xs, const Val& ys, const Val& ws, const Val& px,
                                         const Val& py) {
    Val total = Val(0.0);
    const Val n = len(xs);
    for (std::int64_t i = 0; i < n.value().as_int(); ++i) {
        // Each operand in the order a formula reads, so the first failure ends the loop.
        const Val dx = item(xs, i) - px;
        if (!dx) return dx.result();
        const Val dy = item(ys, i) - py;
        if (!dy) return dy.result();
        // Not checked on its own: if hypot fails, the failure travels through the division and the
        // addition into total, where the next check finds it.
        const Val d = hypot(dx, dy);
        total = total + (item(ws, i) / d);
        if (!total) return std::move(total).take();
        // The answer of the comparison is not used. The check after it asks whether the comparison
        // failed, so a plain false, the usual case for a distance, lets the loop go on.
        const Val close = d < 1e-9;
        if (!close) return close.result();
    }
    return total.result();
}

// The same formula on bare doubles, with the operations in the same order as the general road: two
// subtractions, hypot, division, addition, comparison. Reordering them could change which one
// meets the budget first. The loop runs over the size of xs, so ys and ws must be at least as
// long.
RuntimeResult weighted_distances_fast(const FloatList& xs, const FloatList& ys, const FloatList& ws,
                                      double px, double py) {
    // One object serves the whole loop and remembers a failure, so the arithmetic needs no check
    // after each operation.
    FloatSteps s;
    double total = 0.0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const double dx = s.sub(xs[i], px);
        const double dy = s.sub(ys[i], py);
        const double d = s.hypot(dx, dy);
        // After a division by zero this total is meaningless, but it is never returned, because
        // the failure is checked before the next point. The comparison that follows is made only
        // to match the general road's sequence.
        total = s.add(total, s.div(ws[i], d));
        (void)s.lt(d, 1e-9);
        if (s.failed()) return s.failure();
    }
    return ko::py::float_value(total);
}

TEST(ValList, FastRoadAgreesWithTheGeneralRoad) {
    // At the third point both differences are about 1e308 and the distance about 1.41e308, still
    // below the largest double. Squaring the differences directly would overflow, so this point
    // tests how hypot scales.
    const RuntimeValue xs = L({F(0.0), F(3.0), F(1e308), F(-2.5), F(4.0)});
    const RuntimeValue ys = L({F(0.0), F(4.0), F(1e308), F(7.25), F(1.0)});
    const RuntimeValue ws = L({F(1.0), F(2.0), F(0.5), F(3.0), F(1.0)});
    // The lists are read before the counted runs, so the reading is no part of the fast road's
    // steps.
    const std::optional<FloatList> fx = FloatList::read(Val(xs));
    const std::optional<FloatList> fy = FloatList::read(Val(ys));
    const std::optional<FloatList> fw = FloatList::read(Val(ws));
    ASSERT_TRUE(fx && fy && fw);
    // (1, 2) is nowhere near a point; (4, 1) is the last point, so its
    // distance is zero and the division fails there.
    for (const auto& [px, py] : {std::pair{1.0, 2.0}, std::pair{4.0, 1.0}})
        for (std::uint64_t budget : {std::uint64_t{0}, std::uint64_t{7}, std::uint64_t{19},
                                     std::numeric_limits<std::uint64_t>::max() / 2}) {
            // A full run over five points makes 5 × 6 = 30 FloatSteps calls. The largest budget
            // lets the loop reach its end or the zero distance, while a small one may stop it on
            // the way, and both roads must then stop at the same count.
            SCOPED_TRACE(std::to_string(px) + ", budget " + std::to_string(budget));
            const test_support::Counted general = test_support::run_counted(
                [&] {
                    return weighted_distances_general(Val(xs), Val(ys), Val(ws), Val(px), Val(py));
                },
                budget);
            const test_support::Counted fast = test_support::run_counted(
                [&] { return weighted_distances_fast(*fx, *fy, *fw, px, py); }, budget);
            EXPECT_EQ(fast.steps, general.steps);
            EXPECT_TRUE(matches(fast.result, test_support::expect_same(general.result)));
        }
}

TEST(ValList, FastRoadOperatorsAreTheRuntimes) {
    // Chosen for the edges of double arithmetic: both zeros, NaN, both infinities, the smallest
    // subnormal, and a value whose double or square exceeds the range.
    const double values[] = {1.5, -0.0, 0.0, NaN, INF, -INF, 5e-324, 1e308};
    for (double a : values)
        for (double b : values) {
            SCOPED_TRACE(std::to_string(a) + ", " + std::to_string(b));
            // Fresh for each pair, because a failure kept from a zero divisor would trip the check
            // before the next pair's division.
            FloatSteps s;
            const auto same = [&](double got, RuntimeResult want) {
                // These operations must succeed in the runtime even when the result overflows:
                // 1e308 + 1e308 is infinity, not an exception. A fatal check inside a lambda
                // leaves only the lambda, so the remaining operations still run.
                ASSERT_TRUE(want);
                EXPECT_TRUE(matches(ko::py::float_value(got), test_support::expect_same(want)));
            };
            same(s.add(a, b), ko::py::value_add(F(a), F(b)));
            same(s.sub(a, b), ko::py::value_sub(F(a), F(b)));
            same(s.mul(a, b), ko::py::value_mul(F(a), F(b)));
            same(s.hypot(a, b), ko::pymath::math_hypot(F(a), F(b)));
            EXPECT_EQ(s.lt(a, b), *ko::py::value_lt(F(a), F(b)));
            EXPECT_EQ(s.le(a, b), *ko::py::value_le(F(a), F(b)));
            // Division is the only operation here that may fail, so it comes last, after this
            // check that the others left no failure behind.
            ASSERT_FALSE(s.failed());
            const RuntimeResult quotient = ko::py::value_div(F(a), F(b));
            const double got = s.div(a, b);
            if (quotient) {
                same(got, quotient);
                EXPECT_FALSE(s.failed());
            } else {
                // For a divisor of 0.0 or -0.0 the returned double is ignored, and only the
                // recorded exception has to match the runtime's.
                EXPECT_TRUE(matches(s.failure(), test_support::expect_same(quotient)));
            }
        }
}

TEST(ValList, FinishLeavesOutAbsentOutputs) {
    // An absent optional drops its key, while a None value keeps it: "skipped" is missing from the
    // result and "none" is there.
    const RuntimeResult r = finish({
        {"a", Val(F(1.0) )},
        {"skipped", std::nullopt},
        {"none", Val(N())},
        {"b", Val(I(2))},
    });
    EXPECT_TRUE(matches(r, ok(D({{S("a"), F(1.0)}, {S("none"), N()}, {S("b"), I(2)}}))));
    // An absent entry is no failure, and a failure after it still ends the result.
    EXPECT_TRUE(matches(finish({{"x", std::nullopt}, {"y", Val(F(1.0)) / 0}}),
                        err(ExceptionKind::ZeroDivision)));
    // With every entry absent the result is an empty dict, not None or an error.
    EXPECT_TRUE(matches(finish({{"x", std::nullopt}}), ok(D({}))));
}

TEST(ValList, SetItemAssignsInPlaceSeenThroughEveryReference) {
    const Val xs = Val(L({S("C"), S("C"), S("C")}));
    const Val same = xs;
    const std::uint64_t before = ko::py::step_counter();
    EXPECT_TRUE(matches(set_item(xs, 1, Val(S("A"))).result(), ok(N())));
    // A negative index counts from the end, so in a list of three -1 is position 2.
    EXPECT_TRUE(matches(set_item(xs, -1, Val(S("B"))).result(), ok(N())));
    // Both assignments together must leave the step counter where it was.
    EXPECT_EQ(ko::py::step_counter(), before);
    EXPECT_TRUE(matches(same.result(), ok(L({S("C"), S("A"), S("B")}))));
    // For three items the valid indexes run from -3 to 2. Index 3 is an error and does not extend
    // the list.
    EXPECT_TRUE(matches(set_item(xs, 3, Val(S("A"))).result(), err(ExceptionKind::Index)));
    EXPECT_TRUE(matches(set_item(Val(T({I(1)})), 0, Val(I(2))).result(),
                        err(ExceptionKind::Type, "object does not support item assignment")));
    // A failed operand is returned as it is.
    EXPECT_TRUE(matches(set_item(xs, Val(F(1.0)) / 0, Val(S("A"))).result(),
                        err(ExceptionKind::ZeroDivision)));
}

}  // namespace
}  // namespace ie::procedures
