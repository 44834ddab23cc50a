// Only sum() and min()/max() spend the work budget: every other builtin keeps
// working, and charges nothing, once the budget is used up.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "py/function_value.h"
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
#include "support/value_builders.h"

namespace ko::pybuiltins {
namespace {

using namespace ko::py::testing;
using py::RuntimeResult;
using py::RuntimeValue;

// The budget is spent for the test's length and unlimited again afterwards.
struct SpentBudget {
    // The limit is moved down to the present count instead of running the counter up, so the next
    // charge is already over it.
    SpentBudget() { py::set_step_limit(py::step_counter()); }
    ~SpentBudget() {
        // The limit and the exhausted flag are global state, so both are put back; the destructor
        // does this even when a failed assertion leaves the test early, and later tests start with
        // a full budget.
        py::set_step_limit(std::numeric_limits<std::uint64_t>::max());
        py::clear_step_exhausted();
    }
};

struct FreeRow {
    const char* what;
    // Each call is wrapped in a function so that it runs inside the loop, under the spent budget,
    // and not while the table is being built.
    std::function<bool()> succeeds;
};

bool ran(const RuntimeResult& r) {
    return r.has_value();
}

TEST(FreeBuiltins, WorkWithTheBudgetSpentAndChargeNothing) {
    // Equal-looking keys and items, so the scans compare values with each other.
    const RuntimeValue dict = D({{S("a"), I(1)}, {F(2.5), I(2)}, {T({I(1), I(2)}), I(3)}});
    // Float, Int and Fraction are mixed so that sorting has to compare across kinds, and 0.25
    // stands last so that the search for it passes every other item.
    const RuntimeValue list = L({F(3.5), I(1), FR(1, 2), I(2), F(0.25)});
    const RuntimeValue identity = py::new_function_value(
        [](std::span<const RuntimeValue> args) -> RuntimeResult { return args[0]; });
    const FreeRow rows[] = {
        {"calling a function", [&] { return ran(invoke_function(identity, I(1))); }},
        {"a dict subscript found last",
         [&] {
             return ran(get_item(dict, T({I(1), I(2)})));
         }},
        {"a list subscript", [&] { return ran(get_item(list, I(-1))); }},
        {"a slice", [&] { return ran(get_slice(list, 1, 4)); }},
        {"len", [&] { return ran(value_len(dict)); }},
        {"int of a text", [&] { return ran(builtin_int(S("123456789012345678901234"))); }},
        {"float of a text", [&] { return ran(builtin_float(S("1e-3"))); }},
        {"zip", [&] { return ran(builtin_zip(list, dict)); }},
        {"sorted", [&] { return ran(builtin_sorted(list, true)); }},
        {"sorted by key", [&] { return ran(sorted_by_key(list, identity, false)); }},
        {"in a list, found last", [&] { return value_contains(list, F(0.25)).value_or(false); }},
        {"in a dict", [&] { return value_contains(dict, F(2.5)).value_or(false); }},
        {"in a text", [&] { return value_contains(S("abc"), S("c")).value_or(false); }},
    };
    // Declared after the values and the table, so that only the calls in the loop run without a
    // budget.
    SpentBudget spent;
    const std::uint64_t before = py::step_counter();
    for (const FreeRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(row.succeeds());
        // The counter is compared after every row, so the trace names the builtin that charged
        // something.
        EXPECT_EQ(py::step_counter(), before);
    }
    // An unchanged counter alone would miss a refused charge; the flag shows that none was
    // attempted.
    EXPECT_FALSE(py::step_exhausted());
}

TEST(FreeBuiltins, SumOfFloatsIsFreeButMinMaxIsNot) {
    SpentBudget spent;
    // The float phase of sum charges nothing; the exact phase and min/max do.
    EXPECT_TRUE(matches(builtin_sum(L({F(0.5), F(0.25)})), ok(F(0.75))));
    // Integers are added in the exact phase, which must charge, so even two small items hit the
    // limit.
    EXPECT_TRUE(
        matches(builtin_sum(L({I(1), I(2)})), err(py::ExceptionKind::Unsupported, "work limit")));
    const RuntimeValue pair[] = {I(1), I(2)};
    EXPECT_TRUE(
        matches(builtin_min_max(pair, true), err(py::ExceptionKind::Unsupported, "work limit")));
}

}  // namespace
}  // namespace ko::pybuiltins
