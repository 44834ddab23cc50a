// The order quantity models: worked examples to the last digit and every refusal.
#include "procedures/inventory/order_quantity.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "pybuiltins/subscript.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;

// Used as an input that is a float yet not finite. Its negation must also be refused as
// non-finite, so the finiteness check has to come before the sign check, which would otherwise
// call it a non-positive value.
constexpr double INF = std::numeric_limits<double>::infinity();
// The smallest positive subnormal, about 4.94e-324, held with a single significant bit. Half of it
// rounds to zero and 4.75 times it rounds to 5 units, so a formula that forms such a product too
// early loses its digits or its whole value.
constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();

// The worked row follows Q = sqrt(2 D S / H): sqrt(2 * 1200 * 100 / 6) = sqrt(40000) = 200. From
// it come 1200 / 200 = 6 orders, a cycle of 200 / 1200 = 1/6, ordering cost 6 * 100 = 600 and
// holding cost 200 / 2 * 6 = 600. The two costs are equal because that is where their sum is
// least, so a change that makes them differ has moved Q off the optimum.
TEST(Eoq, WorkedExampleAndRefusals) {
    // The row with demand 0, order cost -1 and holding cost 0 has three bad inputs and expects the
    // message for demand, which fixes the order of checking. Holding cost 0 must be refused since
    // it is the divisor under the root.
    check_rows({
        {"D 1200, S 100, H 6", [] { return ie_eoq(F(1200), F(100), F(6)); },
         ok(D({{S("Q"), F(200.0)},
               {S("orders_per_year"), F(6.0)},
               {S("cycle_time"), F(0.166666666667)},
               {S("ordering_cost"), F(600.0)},
               {S("holding_cost_per_year"), F(600.0)},
               {S("total_cost"), F(1200.0)}}))},
        {"holding cost 0", [] { return ie_eoq(F(1200), F(100), F(0)); },
         refused("holding_cost must be positive")},
        {"demand 0 first", [] { return ie_eoq(F(0), F(-1), F(0)); },
         refused("demand must be positive")},
        {"infinite demand", [] { return ie_eoq(F(INF), F(100), F(6)); },
         refused("demand must be a finite number")},
        {"order cost negative", [] { return ie_eoq(F(1200), F(-100), F(6)); },
         refused("order_cost must be positive")},
    });
}

// Stock builds up at P - D while a run lasts, so H is scaled by 1 - D/P = 1 - 12000/48000 = 0.75:
// Q = sqrt(2 * 12000 * 400 / (3 * 0.75)) = 2065.59. The peak stock is 0.75 Q = 1549.19, the run
// lasts Q / P = 0.0430, the cycle Q / D = 0.1721, and the total is twice the setup cost, 2 *
// 5.80947 * 400 = 4647.58.
TEST(Epq, WorkedExampleAndRefusals) {
    // Equal rates make 1 - D/P zero and a slower production rate makes it negative, so neither
    // leaves a usable divisor and both get the same refusal. That test compares two inputs, so it
    // runs after each has passed its own check: with P 9000 and holding cost 0 the holding cost is
    // reported, and a production rate of 0 is reported as not positive, not as too slow.
    check_rows({
        {"D 12000, P 48000, S 400, H 3", [] { return ie_epq(F(12000), F(48000), F(400), F(3)); },
         ok(D({{S("Q"), F(2065.59111798)},
               {S("max_inventory"), F(1549.19333848)},
               {S("production_run_time"), F(0.0430331482912)},
               {S("cycle_time"), F(0.172132593165)},
               {S("runs_per_year"), F(5.80947501931)},
               {S("total_cost"), F(4647.58001545)}}))},
        {"equal rates", [] { return ie_epq(F(12000), F(12000), F(400), F(3)); },
         refused("the production rate must exceed the demand rate")},
        {"production below demand", [] { return ie_epq(F(12000), F(9000), F(400), F(3)); },
         refused("the production rate must exceed the demand rate")},
        {"validators before the rates", [] { return ie_epq(F(12000), F(9000), F(400), F(0)); },
         refused("holding_cost must be positive")},
        {"production rate 0", [] { return ie_epq(F(12000), F(0), F(400), F(3)); },
         refused("production_rate must be positive")},
    });
}

// Allowing shortages stretches the plain quantity of 200 by sqrt((H + B) / B) = sqrt(24 / 18),
// giving 230.94. The share H / (H + B) = 6 / 24 = 0.25 is both the fraction of time spent in
// backorder and the part of Q that is backordered, 57.735; the other 173.205 is the peak stock.
// The total is H times that peak, 6 * 173.205 = 1039.23, below the 1200 of the model without
// shortages.
TEST(EoqBackorders, WorkedExampleAndRefusals) {
    // Backorder cost 0 is refused because B divides under the root. The negative demand row keeps
    // the product from going below zero there; its wording is the one used for zero, so a single
    // message covers both.
    check_rows({
        {"D 1200, S 100, H 6, B 18", [] { return ie_eoq_backorders(F(1200), F(100), F(6), F(18)); },
         ok(D({{S("Q"), F(230.940107676)},
               {S("max_backorder"), F(57.735026919)},
               {S("max_inventory"), F(173.205080757)},
               {S("total_cost"), F(1039.23048454)},
               {S("orders_per_year"), F(5.19615242271)},
               {S("fraction_backordered_time"), F(0.25)}}))},
        {"backorder cost 0", [] { return ie_eoq_backorders(F(1200), F(100), F(6), F(0)); },
         refused("backorder_cost must be positive")},
        {"negative demand", [] { return ie_eoq_backorders(F(-1200), F(100), F(6), F(18)); },
         refused("demand must be positive")},
    });
}

// Reads one named output as a double, for checks that need a bound and not an exact row. The
// result is dereferenced with no test, so callers must first assert that it holds a value.
double output(const RuntimeResult& result, const char* name) {
    const RuntimeResult v = ko::pybuiltins::get_item(*result, S(name));
    // A lookup that gives no value turns into -1.0. With positive inputs these formulas have no
    // negative output, so the figure can't be confused with a computed one.
    return v ? v->as_float() : -1.0;
}

// A limit check that needs no outside figures: as B grows, H / (H + B) goes to 0 and sqrt((H + B)
// / B) to 1, so the answer must close in on the plain EOQ of 200 for the same D, S and H.
TEST(EoqBackorders, ApproachesThePlainEoqForDearBackorders) {
    // B is 1e9 times H, which sets the size of every departure from the limit and so the
    // tolerances below. A smaller B would need looser ones.
    const RuntimeResult r = ie_eoq_backorders(F(1200), F(100), F(6), F(6e9));
    // Must be the fatal form, since the helper called next dereferences the result.
    ASSERT_TRUE(r);
    // The exact Q is 200 * sqrt(1 + 1e-9), about 200.0000001, so it sits some 1e-7 from the limit,
    // ten times inside the tolerance.
    EXPECT_NEAR(output(r, "Q"), 200.0, 1e-6);
    // The fraction is 6 / (6e9 + 6) = 1 / (1e9 + 1), just under 1e-9. The strict bound holds only
    // because H is part of the divisor; B alone would give 1e-9 itself.
    EXPECT_LT(output(r, "fraction_backordered_time"), 1e-9);
    // The backorder is that fraction of Q, about 200 * 1e-9 = 2e-7.
    EXPECT_LT(output(r, "max_backorder"), 1e-6);
}

// Here the quantity is given, not solved for, so the two costs need not balance: with 300 a time,
// 1200 / 300 * 100 = 400 for ordering and 300 / 2 * 6 = 900 for holding, 1300 against the 1200
// reached at Q = 200. With a unit cost, D times it is added: 750 + 800 + 5000 * 12 = 61550.
TEST(InventoryTotalCost, WorkedExamplesAndRefusals) {
    // Unit cost is the one input with a "must not be negative" rule, as zero means that no
    // purchase cost is counted. Negative zero compares equal to zero, so it has to pass that test
    // and give the same row as the default; a check on the sign bit would refuse it.
    check_rows({
        {"no unit cost (the default 0.0)",
         [] { return ie_inventory_total_cost(F(1200), F(100), F(6), F(300), F(0.0)); },
         ok(D({{S("total_cost"), F(1300.0)},
               {S("ordering_cost"), F(400.0)},
               {S("holding_cost_per_year"), F(900.0)},
               {S("purchase_cost"), F(0.0)},
               {S("average_inventory"), F(150.0)}}))},
        {"unit cost 12",
         [] { return ie_inventory_total_cost(F(5000), F(60), F(4), F(400), F(12)); },
         ok(D({{S("total_cost"), F(61550.0)},
               {S("ordering_cost"), F(750.0)},
               {S("holding_cost_per_year"), F(800.0)},
               {S("purchase_cost"), F(60000.0)},
               {S("average_inventory"), F(200.0)}}))},
        {"order quantity -5",
         [] { return ie_inventory_total_cost(F(1200), F(100), F(6), F(-5), F(0.0)); },
         refused("order_quantity must be positive")},
        {"negative unit cost",
         [] { return ie_inventory_total_cost(F(1200), F(100), F(6), F(300), F(-1)); },
         refused("unit_cost must not be negative")},
        {"negative zero unit cost passes",
         [] { return ie_inventory_total_cost(F(1200), F(100), F(6), F(300), F(-0.0)); },
         ok(D({{S("total_cost"), F(1300.0)},
               {S("ordering_cost"), F(400.0)},
               {S("holding_cost_per_year"), F(900.0)},
               {S("purchase_cost"), F(0.0)},
               {S("average_inventory"), F(150.0)}}))},
    });
}

// Each body with its inputs in call order, valid values for them, and how a
// bad value of each input is refused.
struct Body {
    // The body's name, used to label a failure in the trace.
    const char* key;
    // Gives functions of three, four and five inputs one signature, so a single loop can drive
    // them. The wrappers index the vector without a bounds check, so it must hold one value for
    // each entry in names.
    std::function<RuntimeResult(std::vector<RuntimeValue>)> run;
    // Spelled exactly as in the refusal texts, because the expected messages are built by
    // appending to these names. The order must be that of the function's parameters.
    std::vector<const char*> names;
    // Matched to names by index. These fill the positions ahead of the bad input, so each must
    // pass its own validator, or the refusal would name the wrong input.
    std::vector<double> valid;
};

// To cover another body, add an entry whose wrapper passes every position and whose two lists have
// equal length. An input that may be zero also needs the exception made for unit_cost in the loop
// that uses this table.
std::vector<Body> bodies() {
    return {
        {"ie_eoq",
         [](std::vector<RuntimeValue> a) { return ie_eoq(a[0], a[1], a[2]); },
         {"demand", "order_cost", "holding_cost"},
         {1200, 100, 6}},
        {"ie_epq",
         [](std::vector<RuntimeValue> a) { return ie_epq(a[0], a[1], a[2], a[3]); },
         {"demand", "production_rate", "order_cost", "holding_cost"},
         {12000, 48000, 400, 3}},
        {"ie_eoq_backorders",
         [](std::vector<RuntimeValue> a) { return ie_eoq_backorders(a[0], a[1], a[2], a[3]); },
         {"demand", "order_cost", "holding_cost", "backorder_cost"},
         {1200, 100, 6, 18}},
        {"ie_inventory_total_cost",
         [](std::vector<RuntimeValue> a) {
             return ie_inventory_total_cost(a[0], a[1], a[2], a[3], a[4]);
         },
         {"demand", "order_cost", "holding_cost", "order_quantity", "unit_cost"},
         {1200, 100, 6, 300, 0}},
    };
}

// The four bodies have 3 + 4 + 4 + 5 = 16 inputs. Six bad values for each, less the zero that
// unit_cost accepts, make 95 calls, each with exactly one expected message.
TEST(OrderQuantity, EveryInputsRefusalsInCallOrder) {
    for (const Body& body : bodies()) {
        for (std::size_t i = 0; i < body.names.size(); ++i) {
            const std::string name = body.names[i];
            // The one exception among all the names. It changes two things below: the zero row is
            // skipped and the negative row expects the other wording.
            const bool may_be_zero = name == "unit_cost";
            // The bad value at i, and None after it: a later input is never examined.
            auto with = [&](RuntimeValue bad) {
                // Built afresh for each call, since the bad value differs from row to row.
                std::vector<RuntimeValue> args;
                // For ie_epq with i = 1 this gives 12000, the bad value, None, None. None is
                // itself refused under the name of its input, so a check run out of order shows up
                // as a message about a later name.
                for (std::size_t j = 0; j < body.names.size(); ++j)
                    args.push_back(j < i ? F(body.valid[j]) : j == i ? bad : N());
                return body.run(args);
            };
            // Set up inside the loop because each message begins with the current input's name. A
            // bool is listed since Python counts it as an integer, while these validators must
            // turn it away; None has to get the same refusal, not some other failure.
            const struct {
                // Serves as the trace label and also as the key by which the zero row is
                // recognised, so renaming that row means changing the skip as well.
                const char* what;
                RuntimeValue bad;
                // Held as a string because it is put together at run time; the row must outlive
                // the pointer taken from it.
                std::string message;
            } rows[] = {
                {"infinity", F(INF), name + " must be a finite number"},
                {"minus infinity", F(-INF), name + " must be a finite number"},
                {"a bool", B(true), name + " must be a finite number"},
                {"None", N(), name + " must be a finite number"},
                {"zero", F(0.0), name + " must be positive"},
                {"negative", F(-1.0),
                 name + (may_be_zero ? " must not be negative" : " must be positive")},
            };
            for (const auto& row : rows) {
                // Zero is a valid unit cost, so no refusal is to be expected there. The
                // string_view makes this a comparison of characters; two plain char pointers would
                // be compared by address.
                if (may_be_zero && std::string_view(row.what) == "zero") continue;
                // Lives until the end of this pass, so a failure names the body, the input and the
                // bad value. Without it the 95 calls would all fail on the same line with nothing
                // to tell them apart.
                SCOPED_TRACE(std::string(body.key) + " " + name + " " + row.what);
                // The infinite and non-numeric rows expect the finiteness message even where a
                // sign rule would also be broken, as with minus infinity, so this fixes the order
                // of the two checks within one input too.
                EXPECT_TRUE(matches(with(row.bad), refused(row.message.c_str())));
            }
        }
    }
}

// An integer zero must be treated as the float default: accepted by the validator, and leaving no
// trace in the outputs. The expected side is the same call with 0.0, so the test holds whatever
// the figures are.
TEST(OrderQuantity, ZeroUnitCostIsTheDefault) {
    // The other inputs stay floats, so the type of the unit cost is the sole difference between
    // the two calls.
    const RuntimeResult given = ie_inventory_total_cost(F(1200), F(100), F(6), F(300), I(0));
    EXPECT_TRUE(
        matches(given, ok(*ie_inventory_total_cost(F(1200), F(100), F(6), F(300), F(0.0)))));
}

// Q would be sqrt(2e900), about 1.4e450, far past the largest double of about 1.8e308. The total
// cost, sqrt(2 D S H) = sqrt(2e300), would still fit, so a single output out of range is enough
// for this case.
TEST(OrderQuantity, ExtremeMagnitudes) {
    // A product past the float range gives infinities, returned without complaint.
    const RuntimeResult big = ie_eoq(F(1e300), F(1e300), F(1e-300));
    // Fatal, as the description below dereferences the result; it also states that the call gives
    // an answer here and not a refusal.
    ASSERT_TRUE(big);
    // Looks for the text anywhere in the printed outputs, so it doesn't fix which of them is
    // infinite. The same three inputs stand as a {} row in the table of float limits, so both
    // checks must accept the same result.
    EXPECT_NE(describe(*big).find("inf"), std::string::npos) << describe(*big);
    // A quantity of 1.4e-450, below the smallest double: no answer.
    EXPECT_TRUE(left_the_float_range(ie_eoq(F(1e-300), F(1e-300), F(1e300))));
}

// Products of the inputs that leave the double range while the square roots
// bring the outputs back, against an 80-digit evaluation; {} marks the answers
// with an output past the largest double or below the smallest.
TEST(Eoq, AtTheFloatLimits) {
    // Apart from the first row, the inputs are drawn from five magnitudes: the smallest subnormal,
    // 1e-300, 1, 1e300 and the largest double. With 1, 1e300, 1e-300 the quotient under the root
    // is 2e600, yet Q is 1.41e300 and has to be returned. With 1e-300, 1e-300, 1 the product
    // 2e-600 would vanish, yet Q is 1.41e-300.
    const struct {
        // Given to the function unscaled and in this order, each one positive, so no validator
        // steps in and the arithmetic alone decides the outcome.
        double demand, order_cost, holding_cost;
        // Holds six figures or none. The fourth and fifth agree because both equal sqrt(D S H / 2)
        // at the optimum, and the sixth is their sum. For 1, DBL_MAX, DBL_MAX those two would fit
        // at 0.707 times the largest double, but the sum is 1.414 times it, so the row is empty.
        std::vector<double> want;  // Q, orders, cycle time, ordering, holding, total cost
    } rows[] = {
        {1e308,
         100,
         6,
         {5.7735026919e154, 1.73205080757e153, 5.7735026919e-154, 1.73205080757e155,
          1.73205080757e155, 3.46410161514e155}},
        {DENORM_MIN, DENORM_MIN, DENORM_MIN, {}},
        {DENORM_MIN, DENORM_MIN, 1e-300, {}},
        {DENORM_MIN, DENORM_MIN, 1e+300, {}},
        {DENORM_MIN, DENORM_MIN, DBL_MAX, {}},
        {DENORM_MIN, 1e-300, DENORM_MIN, {}},
        {DENORM_MIN, 1e-300, 1e-300, {}},
        {DENORM_MIN, 1e-300, 1e+300, {}},
        {DENORM_MIN, 1e-300, DBL_MAX, {}},
        {DENORM_MIN,
         1.0,
         1.0,
         {3.14345556941e-162, 1.5717277847e-162, 6.36242490419e+161, 1.5717277847e-162,
          1.5717277847e-162, 3.14345556941e-162}},
        {DENORM_MIN, 1e+300, DENORM_MIN, {}},
        {DENORM_MIN, 1e+300, 1e-300, {}},
        {DENORM_MIN,
         1e+300,
         1e+300,
         {3.14345556941e-162, 1.5717277847e-162, 6.36242490419e+161, 1.5717277847e+138,
          1.5717277847e+138, 3.14345556941e+138}},
        {DENORM_MIN,
         1e+300,
         DBL_MAX,
         {2.344496271e-166, 2.10734242554e-158, 4.74531328121e+157, 2.10734242554e+142,
          2.10734242554e+142, 4.21468485109e+142}},
        {DENORM_MIN, DBL_MAX, DENORM_MIN, {}},
        {DENORM_MIN, DBL_MAX, 1e-300, {}},
        {DENORM_MIN,
         DBL_MAX,
         1e+300,
         {4.21468485109e-158, 1.1722481355e-166, 8.53061710841e+165, 2.10734242554e+142,
          2.10734242554e+142, 4.21468485109e+142}},
        {DENORM_MIN,
         DBL_MAX,
         DBL_MAX,
         {3.14345556941e-162, 1.5717277847e-162, 6.36242490419e+161, 2.82548424843e+146,
          2.82548424843e+146, 5.65096849686e+146}},
        {1e-300, DENORM_MIN, DENORM_MIN, {}},
        {1e-300, DENORM_MIN, 1e-300, {}},
        {1e-300, DENORM_MIN, 1e+300, {}},
        {1e-300, DENORM_MIN, DBL_MAX, {}},
        {1e-300, 1e-300, DENORM_MIN, {}},
        {1e-300, 1e-300, 1e-300, {}},
        {1e-300,
         1e-300,
         1.0,
         {1.41421356237e-300, 0.707106781187, 1.41421356237, 7.07106781187e-301, 7.07106781187e-301,
          1.41421356237e-300}},
        {1e-300, 1e-300, 1e+300, {}},
        {1e-300, 1e-300, DBL_MAX, {}},
        {1e-300,
         1.0,
         1e-300,
         {1.41421356237, 7.07106781187e-301, 1.41421356237e+300, 7.07106781187e-301,
          7.07106781187e-301, 1.41421356237e-300}},
        {1e-300,
         1.0,
         1.0,
         {1.41421356237e-150, 7.07106781187e-151, 1.41421356237e+150, 7.07106781187e-151,
          7.07106781187e-151, 1.41421356237e-150}},
        {1e-300,
         1.0,
         1e+300,
         {1.41421356237e-300, 0.707106781187, 1.41421356237, 0.707106781187, 0.707106781187,
          1.41421356237}},
        {1e-300,
         1.0,
         DBL_MAX,
         {1.05476866149e-304, 9480.75190811, 0.000105476866149, 9480.75190811, 9480.75190811,
          18961.5038162}},
        {1e-300, 1e+300, DENORM_MIN, {}},
        {1e-300, 1e+300, 1e-300, {}},
        {1e-300,
         1e+300,
         1.0,
         {1.41421356237, 7.07106781187e-301, 1.41421356237e+300, 0.707106781187, 0.707106781187,
          1.41421356237}},
        {1e-300,
         1e+300,
         1e+300,
         {1.41421356237e-150, 7.07106781187e-151, 1.41421356237e+150, 7.07106781187e+149,
          7.07106781187e+149, 1.41421356237e+150}},
        {1e-300,
         1e+300,
         DBL_MAX,
         {1.05476866149e-154, 9.48075190811e-147, 1.05476866149e+146, 9.48075190811e+153,
          9.48075190811e+153, 1.89615038162e+154}},
        {1e-300, DBL_MAX, DENORM_MIN, {}},
        {1e-300, DBL_MAX, 1e-300, {}},
        {1e-300,
         DBL_MAX,
         1.0,
         {18961.5038162, 5.27384330743e-305, 1.89615038162e+304, 9480.75190811, 9480.75190811,
          18961.5038162}},
        {1e-300,
         DBL_MAX,
         1e+300,
         {1.89615038162e-146, 5.27384330743e-155, 1.89615038162e+154, 9.48075190811e+153,
          9.48075190811e+153, 1.89615038162e+154}},
        {1e-300,
         DBL_MAX,
         DBL_MAX,
         {1.41421356237e-150, 7.07106781187e-151, 1.41421356237e+150, 1.27116100615e+158,
          1.27116100615e+158, 2.54232201231e+158}},
        {1.0,
         DENORM_MIN,
         1.0,
         {3.14345556941e-162, 3.1812124521e+161, 3.14345556941e-162, 1.5717277847e-162,
          1.5717277847e-162, 3.14345556941e-162}},
        {1.0,
         1e-300,
         1e-300,
         {1.41421356237, 0.707106781187, 1.41421356237, 7.07106781187e-301, 7.07106781187e-301,
          1.41421356237e-300}},
        {1.0,
         1e-300,
         1.0,
         {1.41421356237e-150, 7.07106781187e+149, 1.41421356237e-150, 7.07106781187e-151,
          7.07106781187e-151, 1.41421356237e-150}},
        {1.0,
         1e-300,
         1e+300,
         {1.41421356237e-300, 7.07106781187e+299, 1.41421356237e-300, 0.707106781187,
          0.707106781187, 1.41421356237}},
        {1.0,
         1e-300,
         DBL_MAX,
         {1.05476866149e-304, 9.48075190811e+303, 1.05476866149e-304, 9480.75190811, 9480.75190811,
          18961.5038162}},
        {1.0,
         1.0,
         DENORM_MIN,
         {6.36242490419e+161, 1.5717277847e-162, 6.36242490419e+161, 1.5717277847e-162,
          1.5717277847e-162, 3.14345556941e-162}},
        {1.0,
         1.0,
         1e-300,
         {1.41421356237e+150, 7.07106781187e-151, 1.41421356237e+150, 7.07106781187e-151,
          7.07106781187e-151, 1.41421356237e-150}},
        {1.0,
         1.0,
         1.0,
         {1.41421356237, 0.707106781187, 1.41421356237, 0.707106781187, 0.707106781187,
          1.41421356237}},
        {1.0,
         1.0,
         1e+300,
         {1.41421356237e-150, 7.07106781187e+149, 1.41421356237e-150, 7.07106781187e+149,
          7.07106781187e+149, 1.41421356237e+150}},
        {1.0,
         1.0,
         DBL_MAX,
         {1.05476866149e-154, 9.48075190811e+153, 1.05476866149e-154, 9.48075190811e+153,
          9.48075190811e+153, 1.89615038162e+154}},
        {1.0, 1e+300, DENORM_MIN, {}},
        {1.0,
         1e+300,
         1e-300,
         {1.41421356237e+300, 7.07106781187e-301, 1.41421356237e+300, 0.707106781187,
          0.707106781187, 1.41421356237}},
        {1.0,
         1e+300,
         1.0,
         {1.41421356237e+150, 7.07106781187e-151, 1.41421356237e+150, 7.07106781187e+149,
          7.07106781187e+149, 1.41421356237e+150}},
        {1.0,
         1e+300,
         1e+300,
         {1.41421356237, 0.707106781187, 1.41421356237, 7.07106781187e+299, 7.07106781187e+299,
          1.41421356237e+300}},
        {1.0,
         1e+300,
         DBL_MAX,
         {0.000105476866149, 9480.75190811, 0.000105476866149, 9.48075190811e+303,
          9.48075190811e+303, 1.89615038162e+304}},
        {1.0, DBL_MAX, DENORM_MIN, {}},
        {1.0,
         DBL_MAX,
         1e-300,
         {1.89615038162e+304, 5.27384330743e-305, 1.89615038162e+304, 9480.75190811, 9480.75190811,
          18961.5038162}},
        {1.0,
         DBL_MAX,
         1.0,
         {1.89615038162e+154, 5.27384330743e-155, 1.89615038162e+154, 9.48075190811e+153,
          9.48075190811e+153, 1.89615038162e+154}},
        {1.0,
         DBL_MAX,
         1e+300,
         {18961.5038162, 5.27384330743e-05, 18961.5038162, 9.48075190811e+303, 9.48075190811e+303,
          1.89615038162e+304}},
        {1.0, DBL_MAX, DBL_MAX, {}},
        {1e+300,
         DENORM_MIN,
         DENORM_MIN,
         {1.41421356237e+150, 7.07106781187e+149, 1.41421356237e-150, 3.49357168526e-174,
          3.49357168526e-174, 6.98714337051e-174}},
        {1e+300,
         DENORM_MIN,
         1e-300,
         {3.14345556941e+138, 3.1812124521e+161, 3.14345556941e-162, 1.5717277847e-162,
          1.5717277847e-162, 3.14345556941e-162}},
        {1e+300, DENORM_MIN, 1.0, {}},
        {1e+300, DENORM_MIN, 1e+300, {}},
        {1e+300, DENORM_MIN, DBL_MAX, {}},
        {1e+300,
         1e-300,
         DENORM_MIN,
         {6.36242490419e+161, 1.5717277847e+138, 6.36242490419e-139, 1.5717277847e-162,
          1.5717277847e-162, 3.14345556941e-162}},
        {1e+300,
         1e-300,
         1e-300,
         {1.41421356237e+150, 7.07106781187e+149, 1.41421356237e-150, 7.07106781187e-151,
          7.07106781187e-151, 1.41421356237e-150}},
        {1e+300,
         1e-300,
         1.0,
         {1.41421356237, 7.07106781187e+299, 1.41421356237e-300, 0.707106781187, 0.707106781187,
          1.41421356237}},
        {1e+300, 1e-300, 1e+300, {}},
        {1e+300, 1e-300, DBL_MAX, {}},
        {1e+300, 1.0, DENORM_MIN, {}},
        {1e+300,
         1.0,
         1e-300,
         {1.41421356237e+300, 0.707106781187, 1.41421356237, 0.707106781187, 0.707106781187,
          1.41421356237}},
        {1e+300,
         1.0,
         1.0,
         {1.41421356237e+150, 7.07106781187e+149, 1.41421356237e-150, 7.07106781187e+149,
          7.07106781187e+149, 1.41421356237e+150}},
        {1e+300,
         1.0,
         1e+300,
         {1.41421356237, 7.07106781187e+299, 1.41421356237e-300, 7.07106781187e+299,
          7.07106781187e+299, 1.41421356237e+300}},
        {1e+300,
         1.0,
         DBL_MAX,
         {0.000105476866149, 9.48075190811e+303, 1.05476866149e-304, 9.48075190811e+303,
          9.48075190811e+303, 1.89615038162e+304}},
        {1e+300, 1e+300, DENORM_MIN, {}},
        {1e+300, 1e+300, 1e-300, {}},
        {1e+300,
         1e+300,
         1.0,
         {1.41421356237e+300, 0.707106781187, 1.41421356237, 7.07106781187e+299, 7.07106781187e+299,
          1.41421356237e+300}},
        {1e+300, 1e+300, 1e+300, {}},
        {1e+300, 1e+300, DBL_MAX, {}},
        {1e+300, DBL_MAX, DENORM_MIN, {}},
        {1e+300, DBL_MAX, 1e-300, {}},
        {1e+300,
         DBL_MAX,
         1.0,
         {1.89615038162e+304, 5.27384330743e-05, 18961.5038162, 9.48075190811e+303,
          9.48075190811e+303, 1.89615038162e+304}},
        {1e+300, DBL_MAX, 1e+300, {}},
        {1e+300, DBL_MAX, DBL_MAX, {}},
        {DBL_MAX,
         DENORM_MIN,
         DENORM_MIN,
         {1.89615038162e+154, 9.48075190811e+153, 1.05476866149e-154, 4.68411381454e-170,
          4.68411381454e-170, 9.36822762908e-170}},
        {DBL_MAX,
         DENORM_MIN,
         1e-300,
         {4.21468485109e+142, 4.2653085542e+165, 2.344496271e-166, 2.10734242554e-158,
          2.10734242554e-158, 4.21468485109e-158}},
        {DBL_MAX, DENORM_MIN, 1.0, {}},
        {DBL_MAX, DENORM_MIN, 1e+300, {}},
        {DBL_MAX, DENORM_MIN, DBL_MAX, {}},
        {DBL_MAX,
         1e-300,
         DENORM_MIN,
         {8.53061710841e+165, 2.10734242554e+142, 4.74531328121e-143, 2.10734242554e-158,
          2.10734242554e-158, 4.21468485109e-158}},
        {DBL_MAX,
         1e-300,
         1e-300,
         {1.89615038162e+154, 9.48075190811e+153, 1.05476866149e-154, 9.48075190811e-147,
          9.48075190811e-147, 1.89615038162e-146}},
        {DBL_MAX,
         1e-300,
         1.0,
         {18961.5038162, 9.48075190811e+303, 1.05476866149e-304, 9480.75190811, 9480.75190811,
          18961.5038162}},
        {DBL_MAX, 1e-300, 1e+300, {}},
        {DBL_MAX, 1e-300, DBL_MAX, {}},
        {DBL_MAX, 1.0, DENORM_MIN, {}},
        {DBL_MAX,
         1.0,
         1e-300,
         {1.89615038162e+304, 9480.75190811, 0.000105476866149, 9480.75190811, 9480.75190811,
          18961.5038162}},
        {DBL_MAX,
         1.0,
         1.0,
         {1.89615038162e+154, 9.48075190811e+153, 1.05476866149e-154, 9.48075190811e+153,
          9.48075190811e+153, 1.89615038162e+154}},
        {DBL_MAX,
         1.0,
         1e+300,
         {18961.5038162, 9.48075190811e+303, 1.05476866149e-304, 9.48075190811e+303,
          9.48075190811e+303, 1.89615038162e+304}},
        {DBL_MAX, 1e+300, DENORM_MIN, {}},
        {DBL_MAX, 1e+300, 1e-300, {}},
        {DBL_MAX,
         1e+300,
         1.0,
         {1.89615038162e+304, 9480.75190811, 0.000105476866149, 9.48075190811e+303,
          9.48075190811e+303, 1.89615038162e+304}},
        {DBL_MAX, 1e+300, 1e+300, {}},
        {DBL_MAX, 1e+300, DBL_MAX, {}},
        {DBL_MAX, DBL_MAX, DENORM_MIN, {}},
        {DBL_MAX, DBL_MAX, 1e-300, {}},
        {DBL_MAX, DBL_MAX, 1.0, {}},
        {DBL_MAX, DBL_MAX, 1e+300, {}},
        {DBL_MAX, DBL_MAX, DBL_MAX, {}},
    };
    for (const auto& row : rows) {
        // The three inputs are the only identity a row has, so they are streamed into the trace. A
        // subnormal prints as about 4.94e-324.
        SCOPED_TRACE(::testing::Message()
                     << row.demand << " " << row.order_cost << " " << row.holding_cost);
        // A result is expected to be judged in either branch, so it isn't asserted here: a {} row
        // need not hold a value.
        const RuntimeResult r = ie_eoq(F(row.demand), F(row.order_cost), F(row.holding_cost));
        // Must come before the comparison, which reads want[0] to want[5] without a bounds check.
        if (row.want.empty()) {
            // The helper has to accept both directions: 1e300, 1e300, 1e-300 puts Q at 1.4e450,
            // while three times the smallest subnormal gives a fine Q of 3.1e-162 but a total cost
            // near 1.6e-485.
            EXPECT_TRUE(left_the_float_range(r));
            continue;
        }
        // All six outputs are compared, since each can go wrong on its own: Q may be right while D
        // / Q or S times it is formed through a step that overflows. The figures are written to 12
        // significant digits, so sqrt(2) stands as 1.41421356237.
        EXPECT_TRUE(matches(r, ok(D({{S("Q"), F(row.want[0])},
                                     {S("orders_per_year"), F(row.want[1])},
                                     {S("cycle_time"), F(row.want[2])},
                                     {S("ordering_cost"), F(row.want[3])},
                                     {S("holding_cost_per_year"), F(row.want[4])},
                                     {S("total_cost"), F(row.want[5])}}))));
    }
}

}  // namespace
}  // namespace ie::procedures
