// The shared input checks: what passes, in which form, and the exact refusals.
#include "procedures/validators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "py/list_value.h"
#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;

constexpr double INF = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The check in a row has already run by the time the row exists, so the table holds finished
// results. A C++ exception thrown by a check would therefore escape before the loop sets its
// trace.
struct Row {
    const char* what;
    RuntimeResult got;
    Expect want;
};

// A mismatch is recorded without stopping the loop, so one run reports all the rows that differ.
void check_rows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, row.want));
    }
}

// Refusals are Value exceptions compared with their full message, so rewording a message in the
// validators breaks these rows.
Expect refused(const std::string& message) {
    return err(ExceptionKind::Value, message);
}

// Success gives None, not the condition's value. Truth is the runtime's, so an empty list counts
// as false and 0.5 as true.
TEST(Require, TruthOfAnyValue) {
    check_rows({
        {"true", require(B(true), "no"), ok(N())},
        {"false", require(B(false), "the data must vary"), refused("the data must vary")},
        {"empty list is false", require(L({}), "empty"), refused("empty")},
        {"non-zero float is true", require(F(0.5), "x"), ok(N())},
    });
}

// Ints come out as floats, which is why size matters: 2^70 is an exact double, but 2^1100 is past
// the largest double (just under 2^1024) and ends in an Overflow exception, not in the usual
// refusal. A bool is refused although it could be read as 1.
TEST(CheckFinite, NumbersPassAsFloats) {
    check_rows({
        {"int 3", check_finite("x", I(3)), ok(F(3.0))},
        {"float", check_finite("x", F(-2.5)), ok(F(-2.5))},
        {"negative zero kept", check_finite("x", F(-0.0)), ok(F(-0.0))},
        {"big int within doubles", check_finite("x", POW2(70)), ok(F(std::ldexp(1.0, 70)))},
        {"bool is no number", check_finite("x", B(true)), refused("x must be a finite number")},
        {"str", check_finite("x", S("3")), refused("x must be a finite number")},
        {"None", check_finite("x", N()), refused("x must be a finite number")},
        {"complex", check_finite("x", C(1, 0)), refused("x must be a finite number")},
        {"Fraction", check_finite("x", FR(1, 2)), refused("x must be a finite number")},
        {"NaN", check_finite("x", F(NaN)), refused("x must be a finite number")},
        {"infinity", check_finite("x", F(-INF)), refused("x must be a finite number")},
        {"big int past doubles fails in isfinite", check_finite("x", POW2(1100)),
         err(ExceptionKind::Overflow)},
    });
}

// Finiteness is decided before the sign: infinity is greater than zero, yet gets the finiteness
// message. Minus zero equals zero, so the positive check refuses it, while the nonnegative check
// lets it through with its sign kept.
TEST(CheckPositive, ZeroOfEitherSignIsNotPositive) {
    check_rows({
        {"0.0", check_positive("demand", F(0.0)), refused("demand must be positive")},
        {"-0.0", check_positive("demand", F(-0.0)), refused("demand must be positive")},
        {"negative", check_positive("demand", I(-5)), refused("demand must be positive")},
        {"infinity is not finite first", check_positive("demand", F(INF)),
         refused("demand must be a finite number")},
        {"int becomes float", check_positive("demand", I(1200)), ok(F(1200.0))},
        {"nonnegative -0.0 passes as -0.0", check_nonnegative("unit_cost", F(-0.0)), ok(F(-0.0))},
        {"nonnegative zero", check_nonnegative("unit_cost", I(0)), ok(F(0.0))},
        {"nonnegative negative", check_nonnegative("unit_cost", F(-1e-300)),
         refused("unit_cost must not be negative")},
    });
}

// An int must survive the trip through a double. 2^53 + 1 rounds to 2^53, no longer equals the
// input and is refused; the largest int64, 2^63 - 1, rounds to 2^63 and fails likewise. 2^70 is a
// power of two and so exact. The answer is an int even for a float input, a big one for 1e20,
// which does not fit 64 bits. NaN gets the whole-number message here, not the finiteness one.
TEST(CheckWhole, CountsWithBounds) {
    check_rows({
        {"3.0 gives the int 3", check_whole("servers", F(3.0), 1, 500), ok(I(3))},
        {"2.5", check_whole("servers", F(2.5), 1, 500), refused("servers must be a whole number")},
        {"0", check_whole("servers", I(0), 1, 500), refused("servers must be at least 1")},
        {"501", check_whole("servers", I(501), 1, 500), refused("servers must be at most 500")},
        {"no upper bound", check_whole("servers", I(1000000), 1, std::nullopt), ok(I(1000000))},
        {"2^53 + 1 has no double", check_whole("servers", I((1LL << 53) + 1), 1, std::nullopt),
         refused("servers must be a whole number")},
        {"2^53 is whole", check_whole("servers", I(1LL << 53), 1, std::nullopt), ok(I(1LL << 53))},
        {"int64 max has no double",
         check_whole("servers", I(std::numeric_limits<std::int64_t>::max()), 1, std::nullopt),
         refused("servers must be a whole number")},
        {"big whole float", check_whole("servers", F(1e20), 1, std::nullopt),
         ok(BIG("100000000000000000000"))},
        {"big int 2^70", check_whole("servers", POW2(70), 1, std::nullopt), ok(POW2(70))},
        {"big int 2^70 + 1", check_whole("servers", POW2(70, 1), 1, std::nullopt),
         refused("servers must be a whole number")},
        {"bool", check_whole("servers", B(true), 1, 500),
         refused("servers must be a whole number")},
        {"NaN", check_whole("servers", F(NaN), 1, 500), refused("servers must be a whole number")},
        {"negative lower bound", check_whole("shift", F(-3.0), -5, 5), ok(I(-3))},
    });
}

// Both bounds are exclusive, so 0.5 and 1.0 are themselves refused. The message prints the bounds
// in short form, 1.0 as 1 and 10.0 as 10, and carries the same hint whatever the input's name. NaN
// fails earlier, with the finiteness message and without the hint.
TEST(CheckFraction, HintEndsEveryMessage) {
    check_rows({
        {"95.0", check_fraction("service_level", F(95.0), 0.5, 1.0),
         refused("service_level must lie strictly between 0.5 and 1 (write 95% or 0.95)")},
        {"lower bound itself", check_fraction("service_level", F(0.5), 0.5, 1.0),
         refused("service_level must lie strictly between 0.5 and 1 (write 95% or 0.95)")},
        {"upper bound itself", check_fraction("service_level", F(1.0), 0.5, 1.0),
         refused("service_level must lie strictly between 0.5 and 1 (write 95% or 0.95)")},
        {"inside", check_fraction("service_level", F(0.95), 0.5, 1.0), ok(F(0.95))},
        {"holding rate bounds 0 and 10", check_fraction("holding_rate", F(10.0), 0.0, 10.0),
         refused("holding_rate must lie strictly between 0 and 10 (write 95% or 0.95)")},
        {"not finite first", check_fraction("p", F(NaN), 0.0, 1.0),
         refused("p must be a finite number")},
    });
}

// The two numbers are the least and greatest count, the flags the positive and the non-negative
// rule. A string or a plain number is reported as too few values, not as a wrong type. Refusals
// name the list, not the item. Finiteness covers the whole list before any sign is looked at: in
// [-1, NaN] the NaN decides, though -1 comes first.
TEST(CheckList, CountsFinitenessAndSigns) {
    // One value over the limit of 10000, and all of them valid, so that only the count can cause
    // the refusal.
    std::vector<RuntimeValue> many(10001, F(1.0));
    check_rows({
        {"empty list", check_list("data", L({}), 1, 10000, false, false),
         refused("data needs at least 1 values")},
        {"a str", check_list("data", S("1 2"), 1, 10000, false, false),
         refused("data needs at least 1 values")},
        {"a number", check_list("data", F(3.0), 1, 10000, false, false),
         refused("data needs at least 1 values")},
        {"tuple gives a list", check_list("data", T({I(3), I(4)}), 1, 10000, false, false),
         ok(L({F(3.0), F(4.0)}))},
        {"10001 values", check_list("data", ko::py::new_list_value(many), 1, 10000, false, false),
         refused("data takes at most 10000 values")},
        {"a bool item", check_list("data", L({I(1), B(true)}), 1, 10000, false, false),
         refused("data must be a finite number")},
        {"positive rule", check_list("data", L({I(1), I(0)}), 1, 10000, true, false),
         refused("every value of data must be positive")},
        {"non-negative rule", check_list("data", L({I(1), I(-2)}), 1, 10000, false, true),
         refused("no value of data may be negative")},
        {"no upper limit", check_list("data", L({F(1.5)}), 1, std::nullopt, true, true),
         ok(L({F(1.5)}))},
        {"finiteness before signs", check_list("data", L({I(-1), F(NaN)}), 1, 10, true, false),
         refused("data must be a finite number")},
    });
}

// The checked list holds floats, so converting in place would change the ints the caller still
// holds.
TEST(CheckList, LeavesTheCallersListAlone) {
    const RuntimeValue xs = L({I(1), I(2)});
    const RuntimeResult got = check_list("data", xs, 1, std::nullopt, false, false);
    // Must stop the test on failure, since the next line reads through the result.
    ASSERT_TRUE(got);
    // Compares identity, not contents: the result has to be a new list object.
    EXPECT_NE(got->box(), xs.box());
    EXPECT_TRUE(same_value(xs, L({I(1), I(2)})));
}

// After the name and value come the least number of rows, an optional fixed column count, and the
// least and greatest column count. A fixed count has its own message naming the number; without
// one, a width outside the range gets the general message. Elements are checked before the shape:
// in [[1, 2], [NaN]] the rows differ in length, yet the NaN is what gets reported.
TEST(CheckMatrix, ShapesAndColumns) {
    check_rows({
        {"ragged", check_matrix("pairs", L({L({I(1), I(2)}), L({I(3)})}), 1, 2, 1, std::nullopt),
         refused("pairs must be rectangular (rows of equal length)")},
        {"three columns", check_matrix("pairs", L({L({I(1), I(2), I(3)})}), 1, 2, 1, std::nullopt),
         refused("pairs must have 2 columns")},
        {"not rows", check_matrix("pairs", L({I(1), I(2)}), 1, 2, 1, std::nullopt),
         refused("pairs must be a matrix (a list of rows)")},
        {"no rows", check_matrix("pairs", L({}), 1, 2, 1, std::nullopt),
         refused("pairs needs at least 1 rows")},
        {"empty row, two columns fixed", check_matrix("pairs", L({L({})}), 1, 2, 1, std::nullopt),
         refused("pairs must have 2 columns")},
        {"empty row, no fixed count",
         check_matrix("pairs", L({L({})}), 1, std::nullopt, 1, std::nullopt),
         refused("pairs has the wrong number of columns")},
        {"too many columns",
         check_matrix("data", L({L({I(1), I(2), I(3)})}), 1, std::nullopt, 2, 2),
         refused("data has the wrong number of columns")},
        {"element before shape",
         check_matrix("pairs", L({L({I(1), I(2)}), L({F(NaN)})}), 1, 2, 1, std::nullopt),
         refused("pairs must be a finite number")},
        {"floats out",
         check_matrix("m", T({T({I(1), I(2)}), L({I(3), F(4.5)})}), 1, std::nullopt, 1,
                      std::nullopt),
         ok(L({L({F(1.0), F(2.0)}), L({F(3.0), F(4.5)})}))},
    });
}

// Allowing zero rows lets an empty matrix past the row count, and then there is no row to take a
// column count from. That is a caller's mistake rather than bad input, so it is thrown as a C++
// exception and not returned as a refusal.
TEST(CheckMatrix, WithoutARowTheCallIsABug) {
    EXPECT_THROW(static_cast<void>(check_matrix("m", L({}), 0, std::nullopt, 1, std::nullopt)),
                 std::logic_error);
}

// Step counts are part of the behaviour, because they decide where a work limit strikes. A
// comparison that is not reached costs nothing: 0.1 already fails against the lower bound 0.5, so
// the upper bound is not compared and the count is 1, not 2.
TEST(ValidatorSteps, ComparisonsChargeOneStepEach) {
    struct StepRow {
        const char* what;
        // Held as a callable so that the check runs between the two counter readings. The input is
        // built inside it too, so the expected numbers hold only while building values charges no
        // steps.
        std::function<RuntimeResult()> run;
        std::uint64_t steps;
    };
    const StepRow rows[] = {
        {"finite", [] { return check_finite("x", F(1.0)); }, 0},
        {"positive", [] { return check_positive("x", F(1.0)); }, 1},
        {"whole with both bounds", [] { return check_whole("x", I(3), 1, 5); }, 2},
        {"fraction inside", [] { return check_fraction("x", F(0.7), 0.5, 1.0); }, 2},
        {"fraction below stops early", [] { return check_fraction("x", F(0.1), 0.5, 1.0); }, 1},
        {"list of 3, max and positive",
         [] {
             // Two comparisons for the count's bounds and one sign comparison for each of the
             // three items: 2 + 3 = 5.
             return check_list("x", L({I(1), I(2), I(3)}), 1, 5, true, false);
         },
         5},
        {"list of 3, both rules",
         [] {
             // The second sign rule compares each item once more: 2 + 2 * 3 = 8.
             return check_list("x", L({I(1), I(2), I(3)}), 1, 5, true, true);
         },
         8},
        {"matrix with max columns",
         [] { return check_matrix("x", L({L({I(1)})}), 1, std::nullopt, 1, 3); }, 3},
    };
    for (const StepRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The counter keeps running from row to row, so only the difference belongs to this one.
        const std::uint64_t before = ko::py::step_counter();
        static_cast<void>(row.run());  // refusals count their comparisons too
        EXPECT_EQ(ko::py::step_counter() - before, row.steps);
    }
}

// An InputChecks object remembers its first failure, which lets a procedure run its checks in a
// row and ask about failure once at the end.
TEST(InputChecks, SkipsEverythingAfterTheFirstRefusal) {
    InputChecks check;
    const Val a = check.positive("a", F(0.0));
    // Taken after the first refusal, whose own comparison is charged; from here on the count must
    // stand still.
    const std::uint64_t before = ko::py::step_counter();
    // This input would be refused by itself, but the Val that comes back carries the message about
    // a, not one about b.
    const Val b = check.positive("b", F(-1.0));
    // The condition is true, and the answer is still false because an earlier check has failed. A
    // caller can therefore return on false without asking failed() first.
    const bool held = check.require(Val(B(true)), "never");
    EXPECT_EQ(ko::py::step_counter(), before);
    EXPECT_FALSE(held);
    ASSERT_TRUE(check.failed());
    EXPECT_TRUE(matches(check.failure(), refused("a must be positive")));
    EXPECT_TRUE(matches(b.result(), refused("a must be positive")));
}

// A float input passes positive() and nonnegative() with their one step; a
// refused step is the checks' first failure, whatever the input's kind.
TEST(InputChecks, ZeroComparisonsChargeTheirStepOrFailOnTheLimit) {
    using Check = Val (InputChecks::*)(std::string_view, const Val&);
    // A pointer to member lets the same loop drive both checks. Float and int inputs are listed
    // separately because both must cost the same single step, and the two zeros because they sit
    // right on the nonnegative bound.
    const struct {
        const char* what;
        Check check;
        RuntimeValue input;
    } rows[] = {
        {"positive float", &InputChecks::positive, F(2.5)},
        {"positive int", &InputChecks::positive, I(3)},
        {"nonnegative float", &InputChecks::nonnegative, F(2.5)},
        {"nonnegative zero", &InputChecks::nonnegative, F(0.0)},
        {"nonnegative minus zero", &InputChecks::nonnegative, F(-0.0)},
        {"nonnegative int", &InputChecks::nonnegative, I(0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        {
            // Each half of the loop needs its own checker, since a failure kept from one run would
            // make the next skip its comparison.
            InputChecks check;
            const std::uint64_t before = ko::py::step_counter();
            const Val x = (check.*row.check)("x", row.input);
            EXPECT_EQ(ko::py::step_counter() - before, 1u);
            // Has to hold before value() is read on the next line.
            ASSERT_TRUE(x);
            // Int inputs must leave the check as floats too.
            EXPECT_TRUE(x.value().is(ko::py::Kind::Float));
            EXPECT_FALSE(check.failed());
        }
        InputChecks check;
        // Setting the limit to the steps already used makes the very next charge the refused one.
        ko::py::set_step_limit(ko::py::step_counter());
        const Val x = (check.*row.check)("x", row.input);
        // The limit and the exhausted mark outlive this checker, so both are reset before any
        // assertion can leave the test early. Otherwise the following rows and tests would run
        // under a spent limit.
        ko::py::set_step_limit(std::numeric_limits<std::uint64_t>::max());
        ko::py::clear_step_exhausted();
        // Running out of steps must not look like bad input: the result is the work limit's
        // Unsupported exception, not a message that x must be positive.
        EXPECT_TRUE(matches(x.result(), err(ExceptionKind::Unsupported, "work limit")));
        // The checker has to record the refused step as its failure as well, or later checks would
        // carry on after it.
        ASSERT_TRUE(check.failed());
        EXPECT_TRUE(matches(check.failure(), err(ExceptionKind::Unsupported, "work limit")));
    }
}

// Covers a rule between two inputs that are each valid alone. 12000 < 9000 is false, so require()
// returns false and its message becomes the checker's failure.
TEST(InputChecks, RequireAfterChecksThatPassed) {
    InputChecks check;
    const Val D = check.positive("demand", I(12000));
    const Val P = check.positive("production_rate", I(9000));
    // Makes sure the failure read at the end comes from require() and not from one of the two
    // inputs.
    ASSERT_FALSE(check.failed());
    EXPECT_TRUE(matches(D.result(), ok(F(12000.0))));
    EXPECT_FALSE(check.require(D < P, "the production rate must exceed the demand rate"));
    EXPECT_TRUE(
        matches(check.failure(), refused("the production rate must exceed the demand rate")));
}

}  // namespace
}  // namespace ie::procedures
