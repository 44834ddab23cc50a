// The newsvendor bodies and the functions they share with the service-level
// bodies: worked examples to the last digit, the ties that refuse, the
// refusals in order, and the steps a small input charges.
#include "procedures/inventory/newsvendor_and_loss_functions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <span>
#include <vector>

#include "procedures/inventory/newsvendor_discrete.h"
#include "procedures/inventory/newsvendor_normal.h"
#include "procedures/inventory/newsvendor_poisson.h"
#include "procedures/inventory/newsvendor_uniform.h"
#include "procedures/result_finishing.h"
#include "procedures/test_support.h"
#include "procedures/val_list.h"
#include "py/function_value.h"
#include "py/list_value.h"
#include "support/body_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;
using test_support::run_counted;

// These infinities probe the finiteness checks. Where two inputs are bad at once, the message
// expected shows which check runs first.
constexpr double INF = std::numeric_limits<double>::infinity();
// The smallest positive double, about 4.9e-324. As a salvage value it is still above 0 while lying
// far below the normal range.
constexpr double DENORM_MIN = std::numeric_limits<double>::denorm_min();
// One text for the four bodies and newsvendor_common, which they share for this check. Equality on
// either side is refused too, not just a wrong order.
constexpr const char* RELATION = "the newsvendor needs salvage < cost < price";
constexpr const char* EQUALLY_GOOD =
    "two order quantities are equally good (the cumulative probability equals the critical ratio)";

// A shared function's value as a body would finish it, to 12 digits.
RuntimeResult finished(const Val& v) {
    // A failed Val carries no value to read, so its error is handed on unchanged and a row can
    // expect a refusal through this helper as well. Finishing also turns a tuple into a list,
    // which is why finished rows expect L(...) and raw ones T(...).
    if (!v) return v.result();
    return normalise_output(v.value());
}

// The tuple holds price, cost and salvage as floats, then the ratio (price - cost) / (price -
// salvage): 10, 6, 2 gives 4 / 8 = 0.5. A negative salvage is accepted and widens the denominator,
// so 10, 6, -2 gives 4 / 12. The row with price 0, cost -1 and salvage None has three bad inputs
// and pins that price is reported first.
TEST(NewsvendorCommon, ValidatesAndGivesTheCriticalRatio) {
    check_rows({
        {"10, 6, 2", [] { return newsvendor_common(F(10), F(6), F(2)).result(); },
         ok(T({F(10.0), F(6.0), F(2.0), F(0.5)}))},
        {"12, 7, 3", [] { return finished(newsvendor_common(F(12), F(7), F(3))); },
         ok(L({F(12.0), F(7.0), F(3.0), F(0.555555555556)}))},
        {"ints come back as floats", [] { return newsvendor_common(I(20), I(8), I(0)).result(); },
         ok(T({F(20.0), F(8.0), F(0.0), F(0.6)}))},
        {"a disposal cost", [] { return finished(newsvendor_common(F(10), F(6), F(-2))); },
         ok(L({F(10.0), F(6.0), F(-2.0), F(0.333333333333)}))},
        {"cost equal to price", [] { return newsvendor_common(F(10), F(10), F(2)).result(); },
         refused(RELATION)},
        {"salvage equal to cost", [] { return newsvendor_common(F(10), F(6), F(6)).result(); },
         refused(RELATION)},
        {"price 0 before the others", [] { return newsvendor_common(F(0), F(-1), N()).result(); },
         refused("price must be positive")},
        {"cost infinite", [] { return newsvendor_common(F(10), F(INF), F(2)).result(); },
         refused("cost must be a finite number")},
        {"salvage None", [] { return newsvendor_common(F(10), F(6), N()).result(); },
         refused("salvage must be a finite number")},
    });
}

// The loss is L(z) = density(z) - z (1 - Phi(z)), the expected shortage in units of the standard
// deviation. It satisfies L(-z) = L(z) + z, which the rows for 1 and -1 show: 0.0833 + 1 = 1.0833.
// At 8 the two terms nearly cancel to 7.55e-17, so that row fails if the upper tail is formed as 1
// minus a rounded Phi.
TEST(NormalLoss, KnownValuesToTwelveDigits) {
    const struct {
        double z;
        double loss;
    } rows[] = {
        {0.0, 0.398942280401},  {1.0, 0.0833154705877}, {1.5, 0.0293067937626},
        {-1.0, 1.08331547059},  {8.0, 7.55026241194e-17}, {-8.0, 8.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.z);
        EXPECT_TRUE(matches(finished(normal_loss(F(row.z))), ok(F(row.loss))));
    }
    // Exactly the density at 0, unfinished.
    EXPECT_TRUE(matches(normal_loss(F(0.0)).result(), ok(F(0.3989422804014327))));
    // Text that looks like a number is not converted; it is a Type error, unlike the Value
    // refusals of the bodies.
    EXPECT_TRUE(matches(normal_loss(S("1")).result(),
                        err(ExceptionKind::Type, "a number is required")));
}

// The first term is e^-mean and term k is the one before times mean / k. For mean 2 that is
// 0.1353, then times 2/1, 2/2 and 2/3, so the second and third terms are equal. A bound of 0 or
// less still leaves the first term, so the list is never empty in these rows. The bound must be an
// int: 3.0 is refused though it is whole.
TEST(PoissonProbabilities, RecurrenceFromTheFirstTerm) {
    check_rows({
        {"mean 2 up to 3", [] { return finished(poisson_probabilities(F(2.0), I(3))); },
         ok(L({F(0.135335283237), F(0.270670566473), F(0.270670566473), F(0.180447044315)}))},
        {"up to 0", [] { return finished(poisson_probabilities(F(2.0), I(0))); },
         ok(L({F(0.135335283237)}))},
        {"up to -3", [] { return finished(poisson_probabilities(F(2.0), I(-3))); },
         ok(L({F(0.135335283237)}))},
        {"a float bound", [] { return poisson_probabilities(F(2.0), F(3.0)).result(); },
         err(ExceptionKind::Type, "an integer is required")},
    });
}

TEST(FillRateEquation, LossMinusTheCapturedTarget) {
    // Built from Val operators so that it rounds as double arithmetic does: 1 - 0.99 is slightly
    // more than 0.01, and the quotient comes to 0.10000000000000009 rather than 0.1. The expected
    // value below spells out those last digits.
    const Val target = ((1 - Val(F(0.99))) * Val(F(1000.0))) / Val(F(100.0));
    EXPECT_TRUE(matches(target.result(), ok(F(0.10000000000000009))));
    const Val f = fill_rate_equation(target);
    // L(0.9) is 0.1004311370866713: positive below the root, negative above it.
    EXPECT_TRUE(matches(finished(call(f, Val(F(0.9)))), ok(F(0.000431137086671))));
    // The signs at 0.9 and 0.91 differ, so the root lies between them. The loss falls as z grows,
    // hence positive first and negative after.
    const Val above = call(f, Val(F(0.91)));
    // Stops here on a failed call, because the next line reads the value.
    ASSERT_TRUE(above);
    EXPECT_LT(above.value().as_float(), 0.0);
    // Called without an argument, z is None, which the density refuses.
    const RuntimeResult none = ko::py::function_box(f.value()).call({});
    EXPECT_TRUE(matches(none, err(ExceptionKind::Type, "a number is required")));
}

TEST(NewsvendorUniform, WorkedExamplesAndRefusals) {
    // The body takes salvage last, after the bounds, while newsvendor_common takes it third. These
    // doubles are positional, so a swapped pair would compile without complaint.
    auto nv = [](double p, double c, double lo, double hi, double v) {
        return ie_newsvendor_uniform(F(p), F(c), F(lo), F(hi), F(v));
    };
    auto outputs = [](double Q, double cr, double sales, double left, double profit) {
        return ok(D({{S("Q"), F(Q)},
                     {S("critical_ratio"), F(cr)},
                     {S("expected_sales"), F(sales)},
                     {S("expected_leftover"), F(left)},
                     {S("expected_profit"), F(profit)}}));
    };
    // The first row by hand: the ratio is 5/9, Q = 100 + 200 * 5/9 = 211.11, the leftover 111.11^2
    // / 400 = 30.86 and sales the rest of Q, 180.25. The profit is 12 * 180.25 + 3 * 30.86 - 7 *
    // 211.11 = 777.78. In the refusals, a salvage equal to cost wins over reversed bounds, and a
    // non-finite low is named before a non-finite high.
    check_rows({
        {"12, 7, 100 to 300, salvage 3", [&] { return nv(12, 7, 100, 300, 3); },
         outputs(211.111111111, 0.555555555556, 180.24691358, 30.8641975309, 777.777777778)},
        {"8, 5, 0 to 1000", [&] { return nv(8, 5, 0, 1000, 0.0); },
         outputs(375.0, 0.375, 304.6875, 70.3125, 562.5)},
        {"a disposal cost", [&] { return nv(12, 7, 100, 300, -2); },
         outputs(171.428571429, 0.357142857143, 158.673469388, 12.7551020408, 678.571428571)},
        {"a negative lowest demand", [&] { return nv(12, 7, -50, 50, 0.0); },
         outputs(-8.33333333333, 0.416666666667, -17.0138888889, 8.68055555556, -145.833333333)},
        {"high below low", [&] { return nv(12, 7, 300, 100, 0.0); },
         refused("high must exceed low")},
        {"equal bounds", [&] { return nv(12, 7, 100, 100, 0.0); }, refused("high must exceed low")},
        {"the relation before the bounds", [&] { return nv(12, 7, 300, 100, 7); },
         refused(RELATION)},
        {"low before high", [&] { return nv(12, 7, INF, INF, 0.0); },
         refused("low must be a finite number")},
    });
}

TEST(NewsvendorNormal, WorkedExamplesAndRefusals) {
    // Mean and standard deviation come before salvage, as the bounds do in the uniform body.
    auto nv = [](double p, double c, double mu, double sd, double v) {
        return ie_newsvendor_normal(F(p), F(c), F(mu), F(sd), F(v));
    };
    // The trailing underscore is needed because short is a keyword.
    auto outputs = [](double Q, double cr, double z, double sales, double left, double short_,
                      double profit) {
        return ok(D({{S("Q"), F(Q)},
                     {S("critical_ratio"), F(cr)},
                     {S("z"), F(z)},
                     {S("expected_sales"), F(sales)},
                     {S("expected_leftover"), F(left)},
                     {S("expected_shortage"), F(short_)},
                     {S("expected_profit"), F(profit)}}));
    };
    // The first row has ratio 0.5, so z is 0, Q is the mean and both leftover and shortage are 100
    // * 0.398942. In the last row 1e16 - 1 is not a double and rounds to 1e16, so the ratio
    // becomes exactly 1, for which no finite z exists. The complement (cost - salvage) / (price -
    // salvage) is still 1e-16 and gives z = 8.222.
    check_rows({
        {"10, 6, 500, 100, salvage 2: z is 0", [&] { return nv(10, 6, 500, 100, 2); },
         outputs(500.0, 0.5, 0.0, 460.10577196, 39.8942280401, 39.8942280401, 1680.84617568)},
        {"5, 1.5, 1000, 250", [&] { return nv(5, 1.5, 1000, 250, 0.0); },
         outputs(1131.10012818, 0.7, 0.524400512708, 952.406884903, 178.693243274, 47.5931150969,
                 3065.38423225)},
        {"without salvage the order falls below the mean", [&] { return nv(10, 6, 500, 100, 0.0); },
         outputs(474.665289686, 0.4, -0.253347103136, 446.164920462, 28.5003692243, 53.8350795378,
                 1613.6574665)},
        {"a negative mean", [&] { return nv(10, 6, -500, 100, 2); },
         outputs(-500.0, 0.5, 0.0, -539.89422804, 39.8942280401, 39.8942280401, -2319.15382432)},
        {"price below cost", [&] { return nv(5, 6, 500, 100, 0.0); }, refused(RELATION)},
        {"sd 0", [&] { return nv(10, 6, 500, 0, 2); }, refused("sd_demand must be positive")},
        {"the mean before the sd", [&] { return nv(10, 6, INF, 0, 2); },
         refused("mean_demand must be a finite number")},
        {"a ratio rounded to 1 takes z from its complement",
         [&] { return nv(1e16, 1, 500, 100, 0.0); },
         outputs(1322.20822161, 1.0, 8.22208221613, 500.0, 822.208221613, 1.18266018876e-15, 5e18)},
    });
}

// Steps that leave the normal range of a double, a critical ratio rounded to
// 1, and differences that cancel against a huge mean, against a 60-digit
// evaluation of the formulas.
TEST(NewsvendorUniform, AtTheFloatLimits) {
    // The rows share the ratio 5/9, so only the size of the bounds changes. In the first, revenue
    // is 12 * 4.01e307 = 4.8e308, past the largest double of about 1.8e308, while the profit of
    // 1.39e308 fits. In the third, a leftover computed through the square would come out 0 instead
    // of 1.54e-301.
    const struct {
        double price, cost, low, high, salvage;
        std::vector<double> want;  // Q, critical ratio, sales, leftover, profit
    } rows[] = {
        // The profit's terms pass the largest double; the cost brings it back.
        {12,
         7,
         100,
         1e308,
         3,
         {5.55555555556e+307, 0.555555555556, 4.01234567901e+307, 1.54320987654e+307,
          1.38888888889e+308}},
        // The square of the order's distance from the lowest demand overflows.
        {12,
         7,
         -1e300,
         300,
         3,
         {-4.44444444444e+299, 0.555555555556, -5.98765432099e+299, 1.54320987654e+299,
          -3.61111111111e+300}},
        // The square falls below the smallest double.
        {12,
         7,
         1e-310,
         1e-300,
         3,
         {5.555555556e-301, 0.555555555556, 4.01234567961e-301, 1.54320987639e-301,
          1.38888888925e-300}},
    };
    for (const auto& row : rows) {
        // The trace names a row by its inputs except the salvage, as these rows have no label.
        SCOPED_TRACE(::testing::PrintToString(std::vector{row.price, row.cost, row.low, row.high}));
        // Read by position with no bounds check, so a row must list five values in the order given
        // at the field.
        const auto& w = row.want;
        EXPECT_TRUE(matches(ie_newsvendor_uniform(F(row.price), F(row.cost), F(row.low),
                                                  F(row.high), F(row.salvage)),
                            ok(D({{S("Q"), F(w[0])},
                                  {S("critical_ratio"), F(w[1])},
                                  {S("expected_sales"), F(w[2])},
                                  {S("expected_leftover"), F(w[3])},
                                  {S("expected_profit"), F(w[4])}}))));
    }
}

TEST(NewsvendorNormal, AtTheFloatLimits) {
    // The want list here has seven values, with z third and the shortage before the profit. The
    // order is the one in which w is indexed below.
    const struct {
        double price, cost, mean, sd, salvage;
        std::vector<double> want;  // Q, ratio, z, sales, leftover, shortage, profit
    } rows[] = {
        // A ratio of 1 - 2.2e-308, 1.0 in double: z from the complement.
        {DBL_MAX,
         6,
         1e-300,
         100,
         2,
         {3751.93793471, 1.0, 37.5193793471, 9.99999940779e-301, 3751.93793471, 5.92206956989e-308,
          179754295.088}},
        // Complements of 5.6e-329 and 5e-322, below the normal doubles: z by Newton's method.
        {DBL_MAX,
         1e-20,
         1e-300,
         100,
         0.0,
         {3876.22848666, 1.0, 38.7622848666, 1e-300, 3876.22848666, 0.0, 179769313.486}},
        {20,
         1e-320,
         500,
         100,
         0.0,
         {4334.72729756, 1.0, 38.3472729756, 500.0, 3834.72729756, 1.304e-321, 10000.0}},
        // A complement of 1e-311, itself subnormal.
        {10,
         1e-310,
         500,
         100,
         DENORM_MIN,
         {4272.41043543, 1.0, 37.7241043543, 500.0, 3772.41043543, 2.64711264751e-311, 5000.0}},
        // The leftover and the shortage would cancel against the mean.
        {10, 6, 1e300, 100, 2, {1e300, 0.5, 0.0, 1e300, 39.8942280401, 39.8942280401, 4e300}},
        // Revenue past the largest double; the profit in range.
        {10,
         6,
         1e308,
         1e308,
         2,
         {1e308, 0.5, 0.0, 6.01057719599e+307, 3.98942280401e+307, 3.98942280401e+307,
          8.08461756789e+307}},
        // A ratio of 4e-300: the leftover is tiny beside the order, not zero.
        {10,
         6,
         500,
         100,
         -1e300,
         {-3200.96848574, 4e-300, -37.0096848574, -3200.96848574, 1.0792257751e-299, 3700.96848574,
          -12814.6662007}},
    };
    // In the row with mean 1e300 neighbouring doubles lie about 1e284 apart, so Q minus sales, or
    // mean minus sales, would be 0 or a huge step. The expected 39.894 can only come from the loss
    // function times the standard deviation.
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::vector{row.price, row.cost, row.mean, row.sd}));
        const auto& w = row.want;
        // The comparison covers the whole dictionary, so one lost output fails the row even when
        // the profit is right.
        EXPECT_TRUE(matches(
            ie_newsvendor_normal(F(row.price), F(row.cost), F(row.mean), F(row.sd), F(row.salvage)),
            ok(D({{S("Q"), F(w[0])},
                  {S("critical_ratio"), F(w[1])},
                  {S("z"), F(w[2])},
                  {S("expected_sales"), F(w[3])},
                  {S("expected_leftover"), F(w[4])},
                  {S("expected_shortage"), F(w[5])},
                  {S("expected_profit"), F(w[6])}}))));
    }
}

// Q is the smallest count whose cumulative probability reaches the ratio. For mean 12 and ratio
// 0.6, F(12) is about 0.576 and F(13) about 0.682, so the order is 13 and the stock-out
// probability 1 - 0.682 = 0.318.
TEST(NewsvendorPoisson, WorkedExamplesTiesAndRefusals) {
    // Three numbers describe the money and one the demand: the mean stands third and the salvage
    // last.
    auto nv = [](double p, double c, double mu, double v) {
        return ie_newsvendor_poisson(F(p), F(c), F(mu), F(v));
    };
    // Q is an int in this body and a float in the other three, so the expected value is built with
    // I. The stock-out probability, named out here, comes after the profit.
    auto outputs = [](std::int64_t Q, double cr, double sales, double left, double profit,
                      double out) {
        return ok(D({{S("Q"), I(Q)},
                     {S("critical_ratio"), F(cr)},
                     {S("expected_sales"), F(sales)},
                     {S("expected_leftover"), F(left)},
                     {S("expected_profit"), F(profit)},
                     {S("stockout_probability"), F(out)}}));
    };
    // Sales and leftover add up to Q: 11.05 + 1.95 = 13 in the first row, and the profit is 20 *
    // 11.05 - 8 * 13 = 117.03. With mean 0.1, P(0) = e^-0.1 = 0.905 already exceeds 0.6, so
    // ordering nothing is a valid answer, not a refusal. A mean of exactly 500 is accepted and
    // 500.5 is not. The last row has a bad mean too, yet the price relation is reported.
    check_rows({
        {"20, 8, mean 12", [&] { return nv(20, 8, 12, 0.0); },
         outputs(13, 0.6, 11.0516197653, 1.94838023469, 117.032395306, 0.31846436788)},
        {"50, 30, mean 40, salvage 10", [&] { return nv(50, 30, 40, 10); },
         outputs(40, 0.5, 37.4821184231, 2.51788157694, 699.284736922, 0.458081821637)},
        {"mean 0.1: zero demand already passes", [&] { return nv(20, 8, 0.1, 0.0); },
         outputs(0, 0.6, 0.0, 0.0, 0.0, 0.095162581964)},
        {"mean 500, the largest", [&] { return nv(20, 8, 500, 0.0); },
         outputs(506, 0.6, 493.744415997, 12.2555840026, 5826.88831995, 0.383041778704)},
        // Small stockout probabilities, where 1 - F(Q) cancels, from the tail's terms.
        {"mean 1e-300: P(D > 0) is 1e-300, not 0", [&] { return nv(20, 8, 1e-300, 0.0); },
         outputs(0, 0.6, 0.0, 0.0, 0.0, 1e-300)},
        {"a ratio near 1", [&] { return nv(831, 0.003001, 12, 0.0); },
         outputs(30, 0.999996388688, 11.9999947078, 18.0000052922, 9971.90557215,
                 3.37164773417e-06)},
        {"a ratio of 1 - 1e-10", [&] { return nv(1e-300, 1e-310, 12, 0.0); },
         outputs(40, 0.9999999999, 11.9999999999, 28.0000000001, 1.19999999959e-299,
                 4.5190661986e-11)},
        {"mean 500.5", [&] { return nv(20, 8, 500.5, 0.0); },
         refused("mean_demand must be at most 500 for the Poisson model")},
        {"mean -3", [&] { return nv(20, 8, -3, 0.0); }, refused("mean_demand must be positive")},
        // The typed mean lies 9e-18 below ln 2: P(0) passes the ratio 0.5 by 4.7e-18.
        {"P(0) a hair above the ratio 0.5", [&] { return nv(2, 1, 0.6931471805599453, 0.0); },
         outputs(0, 0.5, 0.0, 0.0, 0.0, 0.5)},
        // The typed ratio is 1 - 1e-16, though its double is 1.0: F(50) is the
        // first to pass it.
        {"a ratio whose double is 1", [&] { return nv(1e16, 1, 12, 0.0); },
         outputs(50, 1.0, 12.0, 38.0, 1.2e17, 5.61421731757e-17)},
        {"the relation first", [&] { return nv(20, 20, -3, 0.0); }, refused(RELATION)},
    });
}

TEST(NewsvendorDiscrete, WorkedExamplesTiesAndRefusals) {
    // The lists are passed as built values, so rows can hand over lists of wrong length or
    // content.
    auto nv = [](double p, double c, RuntimeValue d, RuntimeValue pr, double v) {
        return ie_newsvendor_discrete(F(p), F(c), d, pr, F(v));
    };
    // The discrete body gives no leftover, so there are four outputs; the profit already includes
    // the salvage of what is left.
    auto outputs = [](double Q, double cr, double sales, double profit) {
        return ok(D({{S("Q"), F(Q)},
                     {S("critical_ratio"), F(cr)},
                     {S("expected_sales"), F(sales)},
                     {S("expected_profit"), F(profit)}}));
    };
    auto d4 = [] { return L({F(20), F(30), F(40), F(50)}); };
    auto p4 = [] { return L({F(0.2), F(0.3), F(0.3), F(0.2)}); };
    // Ten doubles of 0.1 added plainly give 0.9999999999999999. The row using them has to pass the
    // check that the probabilities add up to 1.
    std::vector<RuntimeValue> tenth(10, F(0.1)), ten_demands, many;
    for (int i = 1; i <= 10; ++i) ten_demands.push_back(F(i));
    // 201 values, one more than the limit. The same list also stands in for the probabilities,
    // since the count of demands is refused before their sum matters.
    for (int i = 0; i < 201; ++i) many.push_back(F(i));
    const RuntimeValue tenths = ko::py::new_list_value(tenth);
    const RuntimeValue ten = ko::py::new_list_value(ten_demands);
    const RuntimeValue too_many = ko::py::new_list_value(many);
    // In the first row the running sums 0.2, 0.5, 0.8 first pass the ratio 0.6 at 40. Sales are
    // 0.2 * 20 + 0.3 * 30 + 0.5 * 40 = 33 and the profit is 330 - 160 = 170. At cost 5 the ratio
    // is 0.5, equal to the sum at 30, so 30 and 40 earn the same and the body refuses to pick. The
    // non-finite demand comes with four probabilities for two demands, and finiteness is reported
    // before the lengths.
    check_rows({
        {"10, 4 over four demands", [&] { return nv(10, 4, d4(), p4(), 0.0); },
         outputs(40.0, 0.6, 33.0, 170.0)},
        {"6, 3.5, salvage 1", [&] {
             return nv(6, 3.5, L({F(100), F(200), F(300)}), L({F(0.25), F(0.5), F(0.25)}), 1);
         },
         outputs(200.0, 0.5, 175.0, 375.0)},
        {"cost 5: 0.2 + 0.3 equals the ratio", [&] { return nv(10, 5, d4(), p4(), 0.0); },
         refused(EQUALLY_GOOD)},
        {"ten tenths add up to 1 compensated", [&] { return nv(10, 3.5, ten, tenths, 0.0); },
         outputs(7.0, 0.65, 4.9, 24.5)},
        {"probabilities adding to 1.1",
         [&] { return nv(10, 4, d4(), L({F(0.2), F(0.3), F(0.3), F(0.3)}), 0.0); },
         refused("the probabilities must add up to 1")},
        {"equal neighbours",
         [&] { return nv(10, 4, L({F(20), F(20), F(40)}), L({F(0.2), F(0.3), F(0.5)}), 0.0); },
         refused("demands must be listed in increasing order")},
        {"lengths differ",
         [&] { return nv(10, 4, L({F(20), F(30), F(40)}), L({F(0.5), F(0.5)}), 0.0); },
         refused("demands and probabilities must have the same number of values")},
        {"one demand", [&] { return nv(10, 4, L({F(20)}), L({F(1.0)}), 0.0); },
         refused("demands needs at least 2 values")},
        {"201 demands", [&] { return nv(10, 4, too_many, too_many, 0.0); },
         refused("demands takes at most 200 values")},
        {"a negative probability",
         [&] { return nv(10, 4, L({F(20), F(30)}), L({F(1.1), F(-0.1)}), 0.0); },
         refused("no value of probabilities may be negative")},
        {"a non-finite demand", [&] { return nv(10, 4, L({F(20), F(INF)}), p4(), 0.0); },
         refused("demands must be a finite number")},
        {"all on the first", [&] { return nv(10, 4, L({F(20), F(30)}), L({F(1.0), F(0.0)}), 0.0); },
         outputs(20.0, 0.6, 20.0, 120.0)},
        {"a ratio rounded to 1 takes the last value",
         [&] { return nv(1e16, 1, L({F(20), F(30)}), L({F(0.5), F(0.5)}), 0.0); },
         outputs(30.0, 1.0, 25.0, 2.5e17)},
    });
}

// The counts are compared exactly and written as sums of stages, so a mismatch can be traced to
// one stage. The shared functions appear again inside the bodies: one more operator in
// newsvendor_common changes its own count and the four body totals.
TEST(Newsvendor, ChargesEveryOperator) {
    // The shared step: two validators, two comparisons, three operators.
    EXPECT_EQ(run_counted([] { return newsvendor_common(F(10), F(6), F(2)).result(); }).steps, 7u);
    // The same 4 stands for the loss in the normal body's sum below, so the two change together.
    EXPECT_EQ(run_counted([] { return normal_loss(F(1.0)).result(); }).steps, 4u);
    // The bound upto + 1, then a product and a quotient per term after the first.
    EXPECT_EQ(run_counted([] { return poisson_probabilities(F(2.0), I(3)).result(); }).steps, 7u);
    // Shared 7, the bounds' test, Q 3, sales 5, leftover and profit 7, five floats.
    EXPECT_EQ(run_counted([] { return ie_newsvendor_uniform(F(12), F(7), F(100), F(300), F(3)); })
                  .steps,
              7u + 1u + 3u + 5u + 7u + 5u);
    // Shared 7 and sd 1, Q 2, the loss 4, sales 2, leftover 1, shortage 1,
    // profit 5, six floats (z is 0.0).
    EXPECT_EQ(run_counted([] { return ie_newsvendor_normal(F(10), F(6), F(500), F(100), F(2)); })
                  .steps,
              8u + 2u + 4u + 2u + 1u + 1u + 5u + 6u);
    // Shared 7, the mean's two tests, n 3, 190 terms 381, the bound 1, a scan of
    // 14 steps of 4, 13 leftover terms of 3, sales 1, profit 5 and stock-out 1,
    // five floats (Q is an int).
    EXPECT_EQ(run_counted([] { return ie_newsvendor_poisson(F(20), F(8), F(12), F(0.0)); }).steps,
              7u + 2u + 3u + 381u + 1u + 14u * 4u + 13u * 3u + 1u + 6u + 5u);
    // Shared 7, the lists' tests 12 (two counts and four signs each), three
    // order tests of 2, the sum test 2, a scan of two misses of 5 and a choice
    // of 4, four sales terms of 3, profit 6, four floats.
    EXPECT_EQ(run_counted([] {
                  // The input of the first discrete row. Its order is the third demand, so the
                  // scan passes 20 and 30 as misses and stops at 40: 2 * 5 + 4 = 14 steps. Another
                  // ratio would stop elsewhere and change that term, while the sales sum still
                  // visits all four demands.
                  return ie_newsvendor_discrete(F(10), F(4), L({F(20), F(30), F(40), F(50)}),
                                                L({F(0.2), F(0.3), F(0.3), F(0.2)}), F(0.0));
              }).steps,
              7u + 12u + 6u + 2u + 14u + 12u + 6u + 4u);
}

}  // namespace
}  // namespace ie::procedures
