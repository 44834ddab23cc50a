// The order quantity models: worked examples to the last digit and every refusal.
#include "procedures/inventory/order_quantity.h"

#include <gtest/gtest.h>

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

constexpr double INF = std::numeric_limits<double>::infinity();

TEST(Eoq, WorkedExampleAndRefusals) {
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

TEST(Epq, WorkedExampleAndRefusals) {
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

TEST(EoqBackorders, WorkedExampleAndRefusals) {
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

double output(const RuntimeResult& result, const char* name) {
    const RuntimeResult v = ko::pybuiltins::get_item(*result, S(name));
    return v ? v->as_float() : -1.0;
}

TEST(EoqBackorders, ApproachesThePlainEoqForDearBackorders) {
    const RuntimeResult r = ie_eoq_backorders(F(1200), F(100), F(6), F(6e9));
    ASSERT_TRUE(r);
    EXPECT_NEAR(output(r, "Q"), 200.0, 1e-6);
    EXPECT_LT(output(r, "fraction_backordered_time"), 1e-9);
    EXPECT_LT(output(r, "max_backorder"), 1e-6);
}

TEST(InventoryTotalCost, WorkedExamplesAndRefusals) {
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
    const char* key;
    std::function<RuntimeResult(std::vector<RuntimeValue>)> run;
    std::vector<const char*> names;
    std::vector<double> valid;
};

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

TEST(OrderQuantity, EveryInputsRefusalsInCallOrder) {
    for (const Body& body : bodies()) {
        for (std::size_t i = 0; i < body.names.size(); ++i) {
            const std::string name = body.names[i];
            const bool may_be_zero = name == "unit_cost";
            // The bad value at i, and None after it: a later input is never examined.
            auto with = [&](RuntimeValue bad) {
                std::vector<RuntimeValue> args;
                for (std::size_t j = 0; j < body.names.size(); ++j)
                    args.push_back(j < i ? F(body.valid[j]) : j == i ? bad : N());
                return body.run(args);
            };
            const struct {
                const char* what;
                RuntimeValue bad;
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
                if (may_be_zero && std::string_view(row.what) == "zero") continue;
                SCOPED_TRACE(std::string(body.key) + " " + name + " " + row.what);
                EXPECT_TRUE(matches(with(row.bad), refused(row.message.c_str())));
            }
        }
    }
}

TEST(OrderQuantity, ZeroUnitCostIsTheDefault) {
    const RuntimeResult given = ie_inventory_total_cost(F(1200), F(100), F(6), F(300), I(0));
    EXPECT_TRUE(
        matches(given, ok(*ie_inventory_total_cost(F(1200), F(100), F(6), F(300), F(0.0)))));
}

TEST(OrderQuantity, ExtremeMagnitudes) {
    // A product past the float range gives infinities, returned without complaint.
    const RuntimeResult big = ie_eoq(F(1e300), F(1e300), F(1e-300));
    ASSERT_TRUE(big);
    EXPECT_NE(describe(*big).find("inf"), std::string::npos) << describe(*big);
    // A quantity that falls to zero makes a later division fail.
    EXPECT_TRUE(matches(ie_eoq(F(1e-300), F(1e-300), F(1e300)), err(ExceptionKind::ZeroDivision)));
}

}  // namespace
}  // namespace ie::procedures
