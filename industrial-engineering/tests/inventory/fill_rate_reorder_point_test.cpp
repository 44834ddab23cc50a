// The reorder point for a target fill rate: worked examples, the refusals,
// and targets below -8 on the service factor, which the bracket [-8, 8]
// cannot hold but a large mean still answers.
#include "procedures/inventory/fill_rate_reorder_point.h"

#include <gtest/gtest.h>

#include <limits>

#include "procedures/test_support.h"
#include "support/body_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using test_support::run_counted;

ko::py::RuntimeResult rq(double mu, double sigma, double Q, double beta) {
    return ie_rq_fill_rate(F(mu), F(sigma), F(Q), F(beta));
}

Expect answer(double R, double ss, double z, double esc, double csl) {
    return ok(D({{S("reorder_point"), F(R)},
                 {S("safety_stock"), F(ss)},
                 {S("z"), F(z)},
                 {S("expected_shortage_per_cycle"), F(esc)},
                 {S("cycle_service_level"), F(csl)}}));
}

TEST(RqFillRate, WorkedExamplesAndRefusals) {
    const char* bounds = "fill_rate must lie strictly between 0 and 1 (write 95% or 0.95)";
    check_rows({
        {"500, 100, 1000, 0.99", [] { return rq(500, 100, 1000, 0.99); },
         answer(590.234634751, 90.234634751, 0.90234634751, 10.0, 0.816563543807)},
        {"200, 40, 150, 0.95", [] { return rq(200, 40, 150, 0.95); },
         answer(221.361160524, 21.3611605242, 0.534029013104, 7.5, 0.703339269414)},
        {"target 0.5 above L(0): a negative factor", [] { return rq(500, 100, 100, 0.5); },
         answer(481.195074001, -18.8049259988, -0.188049259988, 50.0, 0.425419018025)},
        {"a negative mean may give a negative reorder point",
         [] { return rq(-500, 100, 1000, 0.99); },
         answer(-409.765365249, 90.234634751, 0.90234634751, 10.0, 0.816563543807)},
        {"target about 1e-17", [] { return rq(500, 100, 1, 0.999999999999999); },
         refused("the fill rate is too close to 1 for this order quantity")},
        {"fill rate 1.5", [] { return rq(500, 100, 1000, 1.5); }, refused(bounds)},
        {"fill rate 1", [] { return rq(500, 100, 1000, 1); }, refused(bounds)},
        {"fill rate 0", [] { return rq(500, 100, 1000, 0); }, refused(bounds)},
        {"sd 0", [] { return rq(500, 0, 1000, 0.99); }, refused("sd_ltd must be positive")},
        {"order quantity 0", [] { return rq(500, 100, 0, 0.99); },
         refused("order_quantity must be positive")},
    });
}

TEST(RqFillRate, FactorsBelowMinusEightAnswerUnlessTheReorderPointIsNegative) {
    const char* negative =
        "the fill rate is too low for this order quantity (the reorder point would be negative)";
    check_rows({
        // z = -9: R = 10000 - 900, the textbook answer.
        {"10000, 100, 1000, 0.1", [] { return rq(10000, 100, 1000, 0.1); },
         answer(9100.0, -900.0, -9.0, 900.0, 1.12858840595e-19)},
        // Target 8.0 is not below L(-8): z = -8.
        {"1e6, 100, 1000, 0.2", [] { return rq(1e6, 100, 1000, 0.2); },
         answer(999200.0, -800.0, -8.0, 800.0, 6.22096057427e-16)},
        {"500, 100, 1000, 0.1: R would be -400", [] { return rq(500, 100, 1000, 0.1); },
         refused(negative)},
        {"a negative mean with a low fill rate", [] { return rq(-10, 100, 1000, 0.1); },
         refused(negative)},
        {"a target of 8e299 still finds its factor", [] { return rq(1e300, 1e-10, 1e290, 0.2); },
         answer(9.9999999992e+299, -8e+289, -8e+299, 8e+289, 0.0)},
        {"a target past the float range",
         [] { return rq(1e300, 1e-300, 1e300, 0.2); },
         refused("(1 - fill_rate) * order_quantity / sd_ltd is too large to compute")},
    });
}

// (1 - fill_rate) * order_quantity falls below the smallest double, to 0 or a
// subnormal, while its quotient by sd_ltd does not: not a target of 0 ("too
// close to 1") but the factor of the true target.
TEST(RqFillRate, ShortfallBelowTheSmallestDouble) {
    const double tiny = std::numeric_limits<double>::denorm_min();
    check_rows({
        {"target 0.01", [&] { return rq(500, tiny, tiny, 0.99); },
         answer(500.0, 1e-323, 1.93835630729, 0.0, 0.973710116424)},
        {"target 4.9e-16", [&] { return rq(500, 1e-310, tiny, 0.99); },
         answer(500.0, 7.76885851478e-310, 7.76885851478, 0.0, 1.0)},
    });
}

TEST(RqFillRate, ChargesEveryOperator) {
    // Validators 4, target 3, the two bracket rules 5 each, the ends of the
    // bracket 5 each and their signs 2; 54 halvings of 9 (midpoint 2, equation
    // 5, two signs), then a midpoint where the equation is exactly 0.0 (7, and
    // no last midpoint); the outputs 6 and five finished floats.
    const auto counted = run_counted([] { return rq(500, 100, 1000, 0.99); });
    ASSERT_TRUE(counted.result);
    EXPECT_EQ(counted.steps, 4u + 3u + 10u + 12u + 54u * 9u + 7u + 6u + 5u);
}

}  // namespace
}  // namespace ie::procedures
