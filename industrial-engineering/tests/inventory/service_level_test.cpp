// Service level from a reorder point and the order-up-to level: worked
// examples, the optional output that appears only when its input is given
// (and is checked only then), refusals and step charges.
#include "procedures/inventory/service_level.h"

#include <gtest/gtest.h>

#include "procedures/inventory/order_up_to_level.h"
#include "procedures/test_support.h"
#include "support/body_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::RuntimeValue;
using test_support::run_counted;

// Infinity passes a sign check, so it shows that finiteness is tested separately, for the reorder
// point here and for the inventory position further down.
constexpr double INF = std::numeric_limits<double>::infinity();
// Nothing lies between this value and zero, so a product of it with a factor below one half rounds
// to 0.
constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();

// With mean 500, deviation 100 and R 650, z is 150 / 100 = 1.5 and the cycle service level is the
// normal distribution function there, 0.9332. The shortage is the deviation times the normal loss
// at z, 2.9307, and the fill rate is 1 - 2.9307 / 1000 = 0.99707.
TEST(ServiceLevelFromReorderPoint, WorkedExamplesAndRefusals) {
    // Q stays a runtime value while the others are wrapped as floats, so that a row can leave it
    // out or pass a string.
    auto sl = [](double mu, double sigma, double R, RuntimeValue Q) {
        return ie_service_level_from_reorder_point(F(mu), F(sigma), F(R), Q);
    };
    // A reorder point below the mean gives a negative safety stock, which is reported as it is;
    // only the fill rate is floored, since 1 - 300.038 / 100 would be about -2. With every input
    // the smallest double, the fill rate is 1 - 0.398942 = 0.601058, so it has to come from the
    // unrounded ratio and not from the shortage already rounded to 0.
    check_rows({
        {"500, 100, R 650, Q 1000", [&] { return sl(500, 100, 650, F(1000)); },
         ok(D({{S("cycle_service_level"), F(0.933192798731)},
               {S("z"), F(1.5)},
               {S("safety_stock"), F(150.0)},
               {S("expected_shortage_per_cycle"), F(2.93067937626)},
               {S("fill_rate"), F(0.997069320624)}}))},
        {"without an order quantity: four outputs", [&] { return sl(240, 30, 260, N()); },
         ok(D({{S("cycle_service_level"), F(0.747507462453)},
               {S("z"), F(0.666666666667)},
               {S("safety_stock"), F(20.0)},
               {S("expected_shortage_per_cycle"), F(4.53358941473)}}))},
        {"R at the mean: the density at 0 times sd", [&] { return sl(500, 100, 500, N()); },
         ok(D({{S("cycle_service_level"), F(0.5)},
               {S("z"), F(0.0)},
               {S("safety_stock"), F(0.0)},
               {S("expected_shortage_per_cycle"), F(39.8942280401)}}))},
        {"shortage above the order: fill rate floored at 0",
         [&] { return sl(500, 100, 200, F(100)); },
         ok(D({{S("cycle_service_level"), F(0.00134989803163)},
               {S("z"), F(-3.0)},
               {S("safety_stock"), F(-300.0)},
               {S("expected_shortage_per_cycle"), F(300.038215432)},
               {S("fill_rate"), F(0.0)}}))},
        // Deep in the tail the loss function's double terms cancel its digits.
        {"z 26.1: the shortage to twelve digits",
         [&] { return sl(5.724712, 24.69, 650, F(0.04193)); },
         ok(D({{S("cycle_service_level"), F(1.0)},
               {S("z"), F(26.0945843661)},
               {S("safety_stock"), F(644.275288)},
               {S("expected_shortage_per_cycle"), F(1.98123062149e-150)},
               {S("fill_rate"), F(1.0)}}))},
        // A shortage of 2e-324 rounds to 0 in double, and the fill rate with it to 1.
        {"every input the smallest double",
         [&] { return sl(DENORM_MIN, DENORM_MIN, DENORM_MIN, F(DENORM_MIN)); },
         ok(D({{S("cycle_service_level"), F(0.5)},
               {S("z"), F(0.0)},
               {S("safety_stock"), F(0.0)},
               {S("expected_shortage_per_cycle"), F(0.0)},
               {S("fill_rate"), F(0.601057719599)}}))},
        {"sd 0", [&] { return sl(500, 0, 650, F(1000)); }, refused("sd_ltd must be positive")},
        {"order quantity 0", [&] { return sl(500, 100, 650, F(0)); },
         refused("order_quantity must be positive")},
        {"a bad reorder point before the order quantity", [&] { return sl(500, 100, INF, F(0)); },
         refused("reorder_point must be a finite number")},
        {"an order quantity that is a str", [&] { return sl(500, 100, 650, S("1000")); },
         refused("order_quantity must be a finite number")},
    });
}

// The level covers demand over the review period plus the lead time. For 14 + 7 = 21 days at 20 a
// day that is 420, and the safety stock is 1.64485 * 4 * sqrt(21) = 30.1507, which makes 450.1507.
TEST(OrderUpToLevel, WorkedExamplesAndRefusals) {
    // The trailing underscore keeps this name from hiding S, which builds the string keys in the
    // lambda below.
    auto S_ = [](double d, double s_d, double T, double L, double p, RuntimeValue IP) {
        return ie_order_up_to_level(F(d), F(s_d), F(T), F(L), F(p), IP);
    };
    // The inventory position affects the order alone, so the rows that vary it share the other
    // four outputs.
    auto outputs = [](double order) {
        return ok(D({{S("order_up_to_level"), F(450.150665011)},
                     {S("safety_stock"), F(30.1506650105)},
                     {S("z"), F(1.64485362695)},
                     {S("sd_protection_demand"), F(18.3303027798)},
                     {S("order_quantity"), F(order)}}));
    };
    // The order is the level less the position, never below zero: 150 on hand leaves 300.1507, 500
    // leaves 0, and a position of -50 raises it to 500.1507. A zero lead time is accepted but a
    // zero review period is not. An infinite position is reported only when the lead time is
    // valid.
    check_rows({
        {"20, 4, review 14, lead 7, 0.95, on hand 150",
         [&] { return S_(20, 4, 14, 7, 0.95, F(150)); }, outputs(300.150665011)},
        {"a position above the level orders nothing",
         [&] { return S_(20, 4, 14, 7, 0.95, F(500)); }, outputs(0.0)},
        {"backorders", [&] { return S_(20, 4, 14, 7, 0.95, F(-50)); }, outputs(500.150665011)},
        {"no position: four outputs", [&] { return S_(100, 25, 7, 3, 0.98, N()); },
         ok(D({{S("order_up_to_level"), F(1162.36310749)},
               {S("safety_stock"), F(162.363107492)},
               {S("z"), F(2.05374891063)},
               {S("sd_protection_demand"), F(79.0569415042)}}))},
        {"lead time 0", [&] { return S_(20, 4, 14, 0, 0.95, N()); },
         ok(D({{S("order_up_to_level"), F(304.617914894)},
               {S("safety_stock"), F(24.6179148938)},
               {S("z"), F(1.64485362695)},
               {S("sd_protection_demand"), F(14.9666295471)}}))},
        {"review period 0", [&] { return S_(20, 4, 0, 7, 0.95, N()); },
         refused("review_period must be positive")},
        {"level 1.402", [&] { return S_(20, 4, 14, 7, 1.402, F(150)); },
         refused("service_level must lie strictly between 0.5 and 1 (write 95% or 0.95)")},
        {"a bad position only after the others",
         [&] { return S_(20, 4, 14, 7, 0.95, F(INF)); },
         refused("inventory_position must be a finite number")},
        {"negative lead time before the position",
         [&] { return S_(20, 4, 14, -1, 0.95, F(INF)); },
         refused("lead_time must not be negative")},
    });
}

// These totals are exact too, and they change with the optional input, so each branch of the
// service level needs its own count.
TEST(ServiceLevels, ChargesEveryOperator) {
    // sd 1, z 2, the shortage 5, the level 2, safety stock 1, Q 1, fill rate 3,
    // five floats; without Q neither its check nor the fill rate.
    EXPECT_EQ(run_counted([] {
                  // With Q given the total is 20 steps.
                  return ie_service_level_from_reorder_point(F(500), F(100), F(650), F(1000));
              }).steps,
              1u + 2u + 5u + 2u + 1u + 1u + 3u + 5u);
    // Leaving Q out saves five steps, down to 15: its check, the three of the fill rate and one
    // finished float.
    EXPECT_EQ(run_counted([] {
                  return ie_service_level_from_reorder_point(F(500), F(100), F(650), N());
              }).steps,
              1u + 2u + 5u + 2u + 1u + 4u);
    // Validators 6, sigma_P 2, S 4, safety stock 1, the order 2, five floats.
    EXPECT_EQ(run_counted([] {
                  // The position is given, so the order and its finished float are charged, for 20
                  // steps in all.
                  return ie_order_up_to_level(F(20), F(4), F(14), F(7), F(0.95), F(150));
              }).steps,
              6u + 2u + 4u + 1u + 2u + 5u);
}

}  // namespace
}  // namespace ie::procedures
