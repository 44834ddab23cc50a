// A verdict (a signal, a point outside a limit, a count of components,
// stations or containers, a chosen tier, server count or quantity, an
// interval refusal) is that of the values as typed: a value built to lie
// exactly on a limit is inside it, and a problem typed in k decimals gives
// the verdicts of its whole-number twin scaled by 10^k. The generators build
// exact ties; the expected verdicts come from the test's own integer or
// rational arithmetic.
#include <gtest/gtest.h>

#include <gmpxx.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "procedures/limit_comparison.h"
#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using ko::coerce::GivenInput;
using ko::coerce::GivenValue;
using procedures::Bracket;

// a / b in lowest terms.
mpq_class ratio(const mpz_class& a, const mpz_class& b) {
    mpq_class q(a, b);
    // GMP's rational arithmetic and equality expect lowest terms and a positive denominator, which
    // the two-argument constructor does not arrange. The 9 x 16 / 10000 used below becomes 9/625
    // here. b must not be 0.
    q.canonicalize();
    return q;
}

// ---------------------------------------------------------- the comparisons

constexpr std::strong_ordering LESS = std::strong_ordering::less;
constexpr std::strong_ordering EQUAL = std::strong_ordering::equal;
constexpr std::strong_ordering GREATER = std::strong_ordering::greater;

// The first argument is set against the square root of the second, which is passed unrooted. That
// keeps the comparison in rationals, but squares alone lose the sign, so the cases cover negative,
// zero and positive left sides.
TEST(LimitComparison, RootsCompareBySquaresWithTheirSigns) {
    using procedures::against_root;
    EXPECT_EQ(against_root(ratio(3, 25), ratio(9 * 16, 10000)), EQUAL);  // 0.12 = 3 x 0.04
    // The square of -1 is above 0 although -1 itself is below sqrt(0), so the sign has to be
    // settled before the squares are compared.
    EXPECT_EQ(against_root(mpq_class(-1), mpq_class(0)), LESS);
    EXPECT_EQ(against_root(mpq_class(0), mpq_class(0)), EQUAL);
    EXPECT_EQ(against_root(mpq_class(2), mpq_class(3)), GREATER);
    // Squares alone would say 4 > 3 and give the opposite answer.
    EXPECT_EQ(against_root(mpq_class(-2), mpq_class(3)), LESS);
    // 1.41421 squared is 1.99998..., just under 2: a truncated decimal of an irrational root has
    // to come out below it, not equal to it.
    EXPECT_EQ(against_root(ratio(141421, 100000), mpq_class(2)), LESS);
}

// The arguments pair up as a + sqrt(s) against b + sqrt(t). Two roots can remain after one
// squaring, so the cases include equal sums with unlike parts, equal roots, and sums whose
// rational parts and roots pull in opposite directions.
TEST(LimitComparison, SumsWithRootsCompareExactly) {
    using procedures::compare_root_sums;
    const mpq_class zero = 0;
    // 1 + sqrt(4) = 3 + sqrt(0); sqrt(2) below sqrt(18).
    EXPECT_EQ(compare_root_sums(mpq_class(1), mpq_class(4), mpq_class(3), zero), EQUAL);
    EXPECT_EQ(compare_root_sums(zero, mpq_class(2), zero, mpq_class(18)), LESS);
    EXPECT_EQ(compare_root_sums(zero, mpq_class(2), mpq_class(0), mpq_class(2)), EQUAL);
    EXPECT_EQ(compare_root_sums(mpq_class(0), mpq_class(18), mpq_class(0), mpq_class(18)), EQUAL);
    // 1 + 1.414... = 2.414... against 2.236...: the side with the smaller root wins through its
    // rational part.
    EXPECT_EQ(compare_root_sums(mpq_class(1), mpq_class(2), mpq_class(0), mpq_class(5)), GREATER);
    // 5 + sqrt(2) against 1 + sqrt(32) = 1 + 4 sqrt(2): 4 against 3 sqrt(2) = 4.24...
    EXPECT_EQ(compare_root_sums(mpq_class(5), mpq_class(2), mpq_class(1), mpq_class(32)), LESS);
    // The arguments are a, b and s of a + b sqrt(s), and the result is its sign: -3 + sqrt(9) is
    // exactly 0.
    EXPECT_EQ(procedures::sign_with_root(mpq_class(-3), mpq_class(1), mpq_class(9)), 0);
    // 2 - sqrt(5) = -0.236...: a negative factor on the root outweighs the positive rational part.
    EXPECT_EQ(procedures::sign_with_root(mpq_class(2), mpq_class(-1), mpq_class(5)), -1);
}

// A bracket is a pair of rationals with the quantity between them. It can prove the quantity above
// or below a limit once the limit falls outside the pair, but it can't prove equality, so the two
// outcomes are tested apart: a limit close to sqrt(2), and a limit that is the quantity itself.
TEST(LimitComparison, ABracketDecidesOnceItLeavesTheLimitAndNeverAtIt) {
    // sqrt(2) between rationals of `bits` bits.
    const auto root_two = [](long bits) {
        // The rounding direction r has to be handed on to MPFR unchanged. Rounding to nearest for
        // both ends could put lo and hi on the same side of the root, and the pair would no longer
        // enclose it.
        return procedures::directed_bracket(bits, [](mpfr_ptr out, mpfr_rnd_t r, mpfr_prec_t) {
            mpfr_sqrt_ui(out, 2, r);
        });
    };
    const Bracket b = root_two(64);
    // Squaring the ends checks them without a second approximation of the root. Both inequalities
    // are strict because sqrt(2) is irrational, so no rational end can hit it.
    EXPECT_LT(b.lo * b.lo, 2);
    EXPECT_GT(b.hi * b.hi, 2);
    // 1.41421356 lies about 2.4e-9 below sqrt(2), far wider than a 64-bit bracket, so the limit
    // falls outside and the answer is decided.
    EXPECT_EQ(procedures::bracketed_against(root_two, ratio(141421356, 100000000)),
              std::strong_ordering::greater);
    // A limit the quantity equals is never decided: the caller's tie.
    const auto one = [](long) { return Bracket{1, 1}; };
    // This bracket has width 0 at every precision, so extra bits can't part it from 1. The call
    // has to come back with an empty optional instead of refining for ever.
    EXPECT_FALSE(procedures::bracketed_against(one, mpq_class(1)).has_value());
    EXPECT_EQ(procedures::ceiling(mpq_class(11)), 11);
    // 11.0000003 goes up to 12, however small the excess, while the exact 11 above stays 11. The
    // station counts tested below turn on this difference.
    EXPECT_EQ(procedures::ceiling(ratio(110000003, 10000000)), 12);
    // Rounding is towards plus infinity, so -3.5 gives -3; rounding away from zero would give -4.
    EXPECT_EQ(procedures::ceiling(ratio(-7, 2)), -3);
}

// ------------------------------------------------------------ the requests

GivenInput list_input(const char* name, const std::vector<double>& xs) {
    return {name, numbers(xs)};
}
// Measured quantities go in as reals, even when the number happens to be whole; counts such as
// servers, stations and the sample size go through whole_input.
GivenInput real_input(const char* name, double x) {
    return {name, GivenValue::real(x)};
}
GivenInput whole_input(const char* name, std::int64_t n) {
    return {name, GivenValue::integer(n)};
}

// A whole number w typed with k decimals: w / 10^k, read as "<w>e-<k>" reads.
double typed(std::int64_t whole, int k) {
    // With no decimals the cast is exact for the magnitudes drawn here, which stay below 2^53.
    // This form also serves as the whole-number twin and as the readable digits in the traces.
    if (k == 0) return static_cast<double>(whole);
    // Reading text yields the double a user gets by typing the number: 241 with k = 2 reads
    // "241e-2", the same double as 2.41. Dividing by a power of ten would not work for the tests
    // with k = 323, because 10^323 is beyond the largest double.
    return std::strtod((std::to_string(whole) + "e-" + std::to_string(k)).c_str(), nullptr);
}
std::vector<double> typed(const std::vector<std::int64_t>& wholes, int k) {
    std::vector<double> xs;
    for (const std::int64_t w : wholes)
        xs.push_back(typed(w, k));
    return xs;
}

// Both ends are included and lo must not exceed hi, so a call that draws an index up to size - 1
// needs a non-empty container. All the state is in rng: the fixed seeds and the order of the calls
// determine the trials, and an added draw changes the ones after it.
std::int64_t uniform(std::mt19937_64& rng, std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
}

// ------------------------------------------------------- the reproductions

struct Reproduction {
    const char* what;
    const char* key;
    std::vector<GivenInput> inputs;
    // Just the outputs named here are checked, and with exact equality, so an expected value must
    // be the double that its decimal text reads as.
    std::vector<std::pair<const char*, double>> numbers;
    std::vector<std::pair<const char*, std::vector<double>>> lists;
    // Null means that the request must be solved. Otherwise the request must be refused with a
    // message containing this text, and numbers and lists are not looked at.
    const char* refusal = nullptr;
};

// Each row is a complete request with its expected outcome. The inputs sit on a limit, or a hair
// off it, where sums of doubles can land on the wrong side: 0.1 + 0.2 as doubles is
// 0.30000000000000004, not 0.3.
TEST(TypedVerdicts, ReproductionsAnswerAsTyped) {
    // Some of the ties worked out: the CUSUM sums are 2.41 - 2.3 - 0.03 = 0.08, then 0.08 + 0.12 =
    // 0.2 = h. The p chart has p-bar 100/500 = 0.2 and sigma 0.04, hence limits 0.08 and 0.32, met
    // by 8 and 32 in 100. The weights 5.5 + 0.3 balance 5.8. The work 21 x 496969.3143 =
    // 10436355.6003 exceeds 11 cycles, 10436355.6, by 0.0003. The discrete newsvendor's ratio is
    // 3/10 = 0.1 + 0.2.
    const std::vector<Reproduction> cases = {
        {"a CUSUM sum exactly equal to h does not signal",
         "ie_tabular_cusum",
         {list_input("data", {2.41, 2.45, 2.16}), real_input("target", 2.3), real_input("k", 0.03),
          real_input("h", 0.2)},
         {{"first_signal", 0}},
         {{"c_plus", {0.08, 0.2, 0.03}}}},
        {"p chart samples exactly on p-bar -/+ 3 sigma are inside",
         "ie_p_chart_from_samples",
         {list_input("defectives", {32, 8, 20, 20, 20}), whole_input("sample_size", 100)},
         {{"count_out", 0}, {"lcl", 0.08}, {"ucl", 0.32}},
         {{"out_of_control", {}}}},
        {"a tracking signal equal to the limit is in control",
         "ie_tracking_signal",
         {list_input("actual", {33.8, 17.7, 16.4, 17.0, 9.5, 34.9, 49.0}),
          list_input("forecast", {37.4, 18.7, 18.3, 19.9, 10.7, 36.6, 52.5}),
          real_input("limit", 7)},
         {{"first_out_of_control", 0}, {"final_signal", -7.0}},
         {}},
        {"1 - 0.8^2 = 0.36: two components reach the target",
         "ie_redundancy_needed",
         {real_input("target_reliability", 0.36), real_input("component_reliability", 0.2)},
         {{"components", 2}},
         {}},
        {"1 - 0.8^3 = 0.488",
         "ie_redundancy_needed",
         {real_input("target_reliability", 0.488), real_input("component_reliability", 0.2)},
         {{"components", 3}},
         {}},
        {"1 - 0.9^2 = 0.19",
         "ie_redundancy_needed",
         {real_input("target_reliability", 0.19), real_input("component_reliability", 0.1)},
         {{"components", 2}},
         {}},
        {"a half-load tie typed in decimals is refused as its twin is",
         "ie_rectilinear_location",
         {list_input("x", {227, -76, 63}), list_input("y", {166, 390, 376}),
          list_input("weights", {0.3, 5.8, 5.5})},
         {},
         {},
         "every value between -76 and 63 is optimal (the median is not unique)"},
        {"typed work 11 cycles and 0.0003 needs 12 stations",
         "ie_line_efficiency",
         {list_input("task_times", std::vector<double>(21, 496969.3143)),
          real_input("cycle_time", 948759.6), whole_input("stations", 12)},
         {{"minimum_stations", 12}},
         {}},
        {"typed work exactly 3 cycles and a billionth needs 4 stations",
         "ie_line_efficiency",
         {list_input("task_times", {10, 10, 5.000000001, 5}), real_input("cycle_time", 10),
          whole_input("stations", 4)},
         {{"minimum_stations", 4}},
         {}},
        {"the takt's stations on the typed work: 3 x 0.7 cycles exactly",
         "ie_takt_time",
         {real_input("available_time", 0.7), real_input("demand", 1),
          real_input("total_task_time", 2.1)},
         {{"minimum_stations", 3}},
         {}},
        {"Q = 13 is the unique Poisson answer 7.4e-13 from a tie",
         "ie_newsvendor_poisson",
         {real_input("price", 1e14), real_input("cost", 8.67), real_input("mean_demand", 0.7),
          real_input("salvage", 1.42)},
         {{"Q", 13}},
         {}},
        {"a discrete cumulative probability exactly at the ratio is a tie",
         "ie_newsvendor_discrete",
         {real_input("price", 10), real_input("cost", 7), list_input("demands", {1, 2, 3, 4}),
          list_input("probabilities", {0.1, 0.2, 0.3, 0.4}), real_input("salvage", 0)},
         {},
         {},
         "two order quantities are equally good (the cumulative probability equals the critical "
         "ratio)"},
        {"a discrete cumulative probability 1e-13 above the ratio chooses its quantity",
         "ie_newsvendor_discrete",
         {real_input("price", 10), real_input("cost", 7), list_input("demands", {1, 2, 3, 4}),
          list_input("probabilities", {0.1, 0.2000000000001, 0.2999999999999, 0.4}),
          real_input("salvage", 0)},
         {{"Q", 2}},
         {}},
        {"a load of exactly 3 as typed is stable only from 4 servers",
         "ie_queue_server_cost",
         {real_input("arrival_rate", 0.3), real_input("service_rate", 0.1),
          real_input("server_cost_rate", 0), real_input("waiting_cost_rate", 1),
          whole_input("max_servers", 3)},
         {},
         {},
         "max_servers is too small for a stable queue"},
        {"a load of 3 on 3 servers as typed is unstable",
         "ie_mmc_queue",
         {real_input("arrival_rate", 0.3), real_input("service_rate", 0.1),
          whole_input("servers", 3)},
         {},
         {},
         "the queue is stable only if the arrival rate is below servers x service rate"},
    };
    for (const Reproduction& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = compute(c.key, c.inputs);
        if (c.refusal) {
            // Both halves matter: a request refused for some other reason would pass the first
            // check alone. The search is for a substring, so the message may say more around the
            // expected text.
            EXPECT_FALSE(answer.solved());
            EXPECT_NE(answer.result.message.find(c.refusal), std::string::npos)
                << answer.result.message;
            continue;
        }
        // An assertion is used because the outputs are read next. A failure here ends the whole
        // test, so the rows after it are not run.
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        for (const auto& [name, value] : c.numbers)
            EXPECT_EQ(answer.number(name), value) << name;
        for (const auto& [name, values] : c.lists)
            EXPECT_EQ(answer.list(name), values) << name;
    }
}

// ------------------------------------------------------------------- CUSUM

// The sums of whole-number data, and the first sample whose sum passes h.
struct WholeCusum {
    // Both hold one entry per sample, in sample order, so the same index in each refers to the
    // same sample.
    std::vector<std::int64_t> plus, minus;
    // Samples are numbered from 1, which leaves 0 free to mean that there is no signal. The
    // comparison is strict: a sum equal to h passes over to the next sample.
    std::int64_t first_signal(std::int64_t h) const {
        for (std::size_t j = 0; j < plus.size(); ++j)
            if (plus[j] > h || minus[j] > h) return static_cast<std::int64_t>(j) + 1;
        return 0;
    }
};
// The test's own reference, in integers and so free of rounding. The first reproduction in
// hundredths, with data 241, 245, 216, target 230 and k 3, gives plus 8, 20, 3 and minus 0, 0, 11.
// With h = 20 there is no signal; with h = 19 it is at sample 2.
WholeCusum whole_cusum(const std::vector<std::int64_t>& data, std::int64_t target, std::int64_t k) {
    WholeCusum sums;
    std::int64_t plus = 0, minus = 0;
    for (const std::int64_t x : data) {
        // A sum that would go negative restarts from 0, so earlier samples on the other side of
        // the target leave no credit. The explicit template argument is needed because the literal
        // 0 is an int and deduction would find two types.
        plus = std::max<std::int64_t>(0, x - target - k + plus);
        minus = std::max<std::int64_t>(0, target - k - x + minus);
        sums.plus.push_back(plus);
        sums.minus.push_back(minus);
    }
    return sums;
}

// The trial is built in whole numbers and sent twice, once as it is and once divided by 10^k.
// Scaling data, target, k and h together leaves every comparison of a sum with h unchanged, so one
// integer answer serves both requests.
TEST(TypedVerdicts, CusumSumsAtHDoNotSignalAndTypedTwinsSignalAsWholeOnes) {
    std::mt19937_64 rng(20261215);
    for (int trial = 0; trial < 300; ++trial) {
        const int k = trial % 5;
        const std::int64_t scale = static_cast<std::int64_t>(std::pow(10, k));
        const std::int64_t target = uniform(rng, -500, 500) * scale;
        // The second draw fills the k decimals, so that the typed reference value has a fractional
        // part; with k = 0 it can only be 0.
        const std::int64_t ref = uniform(rng, 0, 30) * scale + uniform(rng, 0, scale - 1);
        std::vector<std::int64_t> data;
        const std::size_t n = static_cast<std::size_t>(uniform(rng, 1, 25));
        for (std::size_t i = 0; i < n; ++i)
            data.push_back(target + uniform(rng, -100 * scale, 100 * scale));
        const WholeCusum sums = whole_cusum(data, target, ref);
        // Pooling both sides lets h fall on either one. There is at least one sample, so the pool
        // is never empty and the largest element exists.
        std::vector<std::int64_t> all = sums.plus;
        all.insert(all.end(), sums.minus.begin(), sums.minus.end());
        // h exactly the largest sum (no signal), or exactly some sum (a
        // signal only where a later sum passes it), never 0.
        std::int64_t h = trial % 2 == 0 ? *std::ranges::max_element(all)
                                        : all[static_cast<std::size_t>(
                                              uniform(rng, 0, static_cast<std::int64_t>(all.size()) - 1))];
        // An h of 0 would come from a pool of zeros or from picking a sum that had restarted. The
        // expected signal is worked out after this line, so it follows the replaced value.
        if (h <= 0) h = 1;
        SCOPED_TRACE("k " + std::to_string(k) + " target " + std::to_string(target) + " k " +
                     std::to_string(ref) + " h " + std::to_string(h) + " data " +
                     text_of(typed(data, 0)));
        const std::int64_t expected = sums.first_signal(h);
        // The same request in both scales; with k = 0 the two coincide.
        for (const int places : {0, k}) {
            const Answer answer =
                compute("ie_tabular_cusum",
                        {list_input("data", typed(data, places)),
                         real_input("target", typed(target, places)), real_input("k", typed(ref, places)),
                         real_input("h", typed(h, places))});
            ASSERT_TRUE(answer.solved()) << answer.result.message;
            EXPECT_EQ(answer.number("first_signal"), static_cast<double>(expected)) << places;
        }
    }
}

// Twins typed in units of 1e-323, next to the smallest subnormal: each
// value's double lies up to half a subnormal step from it, and hundreds of
// those steps add up far past the floats' own rounding.
TEST(TypedVerdicts, CusumTwinsTypedFarBelowTheNormalRangeSignalAsWholeOnes) {
    // The smallest subnormal is about 4.94e-324, so one unit here is only about two steps of the
    // doubles' grid. A small whole number of units is therefore held with a large relative error.
    constexpr int places = 323;
    // 10^323 doesn't fit a double, so the scale is kept as a GMP integer.
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, places);
    // Asks whether a whole number survives the trip: it is typed as w x 10^-323, turned into a
    // rational by the procedures' own typed, and compared with exactly w / 10^323. The two
    // functions named typed differ: the inner one is this file's and makes a double, the outer one
    // takes it back to a rational.
    const auto exactly_typed = [&](std::int64_t w) {
        return procedures::typed(typed(w, places)) == ratio(mpz_class(w), unit);
    };
    std::mt19937_64 rng(20261216);
    for (int trial = 0; trial < 100; ++trial) {
        const std::int64_t target = uniform(rng, 0, 9);
        const std::int64_t ref = uniform(rng, 0, 2);
        std::vector<std::int64_t> data;
        const std::size_t n = static_cast<std::size_t>(uniform(rng, 50, 400));
        for (std::size_t i = 0; i < n; ++i)
            data.push_back(uniform(rng, 0, 9));
        const WholeCusum sums = whole_cusum(data, target, ref);
        std::vector<std::int64_t> all = sums.plus;
        all.insert(all.end(), sums.minus.begin(), sums.minus.end());
        // Moving the chosen sum by up to two units puts h on, just under and just over a value
        // that the sums reach.
        std::int64_t h = all[static_cast<std::size_t>(
                             uniform(rng, 0, static_cast<std::int64_t>(all.size()) - 1))] +
                         uniform(rng, -2, 2);
        if (h <= 0) h = 1;
        // The filter has to cover every number that goes into the request. If just one of them
        // read back as a different decimal, the typed problem would no longer be the twin of the
        // whole one and the integer answer would not apply to it.
        std::vector<std::int64_t> used = data;
        used.insert(used.end(), {target, ref, h});
        if (!std::ranges::all_of(used, exactly_typed)) continue;
        SCOPED_TRACE("target " + std::to_string(target) + " k " + std::to_string(ref) + " h " +
                     std::to_string(h) + " data " + text_of(typed(data, 0)));
        const Answer answer = compute(
            "ie_tabular_cusum",
            {list_input("data", typed(data, places)), real_input("target", typed(target, places)),
             real_input("k", typed(ref, places)), real_input("h", typed(h, places))});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        // There is a single request per trial, the tiny one; the integer sums take the place of
        // the whole twin's answer.
        EXPECT_EQ(answer.number("first_signal"), static_cast<double>(sums.first_signal(h)));
    }
}

// ----------------------------------------------------------------- p chart

// Whether share c/n lies beyond p-bar +/- 3 sigma, exactly.
bool outside_exactly(std::int64_t c, std::int64_t n, const mpq_class& p) {
    // Squaring the distance tests both limits at once and avoids the root in sigma. With p = 1/5
    // and n = 100, a count of 32 is 3/25 away: 9/625 on both sides, so it is inside. A count of 33
    // gives 0.0169 against 0.0144 and is outside.
    const mpq_class d = ratio(c, n) - p;
    const mpq_class nine_variance = 9 * p * (1 - p) / n;
    return d * d > nine_variance;
}

// Random counts would almost never fall on a limit, so the sample size is constructed to make
// sigma rational and the limits whole counts. The verdicts then come from outside_exactly and not
// from the construction.
TEST(TypedVerdicts, PChartSamplesOnTheLimitsAreInside) {
    std::mt19937_64 rng(20261216);
    for (int trial = 0; trial < 300; ++trial) {
        // p-bar = u/v, n = u (v - u) q^2 with v | q: sigma = 1/(v q), and the
        // shares p-bar -/+ 3 sigma are whole counts over n.
        const std::int64_t v = uniform(rng, 2, 10);
        // u stays below v, so p-bar lies strictly between 0 and 1 and sigma is not 0.
        const std::int64_t u = uniform(rng, 1, v - 1);
        const std::int64_t q = v * uniform(rng, 1, 4);
        // Keeps both limits within 0 and 1: u/v - 3/(v q) >= 0 means u q >= 3, and u/v + 3/(v q)
        // <= 1 means u q + 3 <= v q. Without it a count could be negative or exceed n.
        if (u * q < 3 || u * q + 3 > v * q) continue;
        // For u = 1, v = 5, q = 5 this gives n = 100, with centre 20 and step 12, so the counts on
        // the limits are 32 and 8. Because q is a multiple of v, the divisions in the next two
        // lines leave no remainder, even though they come before the multiplications.
        const std::int64_t n = u * (v - u) * q * q;
        const std::int64_t centre = n / v * u;
        const std::int64_t step = n / (v * q) * 3;
        std::vector<std::int64_t> counts = {centre + step, centre - step};
        const std::int64_t others = uniform(rng, 0, 6);
        for (std::int64_t i = 0; i < others; ++i)
            counts.push_back(centre);
        // A pair moved by one apart keeps the average and puts both outside.
        if (trial % 3 == 0 && centre + step + 1 <= n && centre - step - 1 >= 0) {
            // The two extra counts add up to twice the centre, so p-bar stays at u/v, and the
            // limits depend on p-bar and n alone. The first pair therefore remains exactly on
            // them.
            counts.push_back(centre + step + 1);
            counts.push_back(centre - step - 1);
        }
        // Mixing the order puts the outside samples at varying positions; their numbers are
        // collected after the shuffle, in ascending order and counted from 1.
        std::ranges::shuffle(counts, rng);
        const mpq_class p = ratio(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}),
                                  n * static_cast<std::int64_t>(counts.size()));
        std::vector<double> expected;
        for (std::size_t i = 0; i < counts.size(); ++i)
            if (outside_exactly(counts[i], n, p))
                expected.push_back(static_cast<double>(i + 1));
        SCOPED_TRACE("n " + std::to_string(n) + " counts " + text_of(typed(counts, 0)));
        const Answer answer = compute("ie_p_chart_from_samples",
                                      {list_input("defectives", typed(counts, 0)),
                                       whole_input("sample_size", n)});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        EXPECT_EQ(answer.list("out_of_control"), expected);
        EXPECT_EQ(answer.number("count_out"), static_cast<double>(expected.size()));
    }
}

// --------------------------------------------------------- tracking signal

TEST(TypedVerdicts, TrackingSignalsAtTheLimitAreInControlAndTwinsAgree) {
    std::mt19937_64 rng(20261217);
    for (int trial = 0; trial < 300; ++trial) {
        const int k = trial % 5;
        const std::int64_t scale = static_cast<std::int64_t>(std::pow(10, k));
        // Equal errors: the signal of period t is t exactly; other errors
        // after them.
        const std::int64_t limit = uniform(rng, 1, 8);
        // The sign alternates between trials, so signals of both +t and -t are tested against the
        // limit. The size is at least 1, so the sum of absolute errors is positive from the first
        // period on.
        const std::int64_t e = (trial % 2 == 0 ? 1 : -1) * uniform(rng, 1, 50 * scale);
        std::vector<std::int64_t> forecast, actual;
        // The run can be longer than the limit: with limit 7, period 7 has a signal of exactly 7
        // and is in control, and an eighth equal error is the first one out.
        const std::size_t equal = static_cast<std::size_t>(uniform(rng, 1, 10));
        const std::size_t later = static_cast<std::size_t>(uniform(rng, 0, 5));
        for (std::size_t i = 0; i < equal + later; ++i) {
            const std::int64_t f = uniform(rng, 1, 1000 * scale);
            forecast.push_back(f);
            actual.push_back(f + (i < equal ? e : uniform(rng, -60 * scale, 60 * scale)));
        }
        // The first period whose exact |running| (t + 1) passes limit x absolute.
        std::int64_t expected = 0;
        std::int64_t running = 0, absolute = 0;
        for (std::size_t i = 0; i < actual.size() && expected == 0; ++i) {
            running += actual[i] - forecast[i];
            absolute += std::abs(actual[i] - forecast[i]);
            // The signal is the running error over the mean absolute error, absolute / (i + 1),
            // here multiplied out so that nothing is divided. Seven equal errors e give 7|e| x 7 =
            // 49|e| against 7 x 7|e|, which is not above; eight give 64|e| against 56|e|, which
            // is.
            if (absolute > 0 && std::abs(running) * static_cast<std::int64_t>(i + 1) > limit * absolute)
                expected = static_cast<std::int64_t>(i) + 1;
        }
        SCOPED_TRACE("k " + std::to_string(k) + " actual " + text_of(typed(actual, 0)) +
                     " forecast " + text_of(typed(forecast, 0)) + " limit " + std::to_string(limit));
        // The limit is sent unscaled in both requests: the signal is a ratio of errors, so the
        // factor 10^k cancels out of it.
        for (const int places : {0, k}) {
            const Answer answer = compute("ie_tracking_signal",
                                          {list_input("actual", typed(actual, places)),
                                           list_input("forecast", typed(forecast, places)),
                                           real_input("limit", static_cast<double>(limit))});
            ASSERT_TRUE(answer.solved()) << answer.result.message;
            EXPECT_EQ(answer.number("first_out_of_control"), static_cast<double>(expected))
                << places;
        }
    }
}

// Errors typed in units of 1e-323 take the running sums below the normal
// range, where each error's double lies up to half a subnormal step off it:
// the verdicts are still the whole-number twin's, limits at its own signals.
TEST(TypedVerdicts, TrackingSignalTwinsTypedFarBelowTheNormalRangeAgree) {
    constexpr int places = 323;
    mpz_class unit;
    mpz_ui_pow_ui(unit.get_mpz_t(), 10, places);
    const auto exactly_typed = [&](std::int64_t w) {
        return procedures::typed(typed(w, places)) == ratio(mpz_class(w), unit);
    };
    std::mt19937_64 rng(20261218);
    for (int trial = 0; trial < 300; ++trial) {
        std::vector<std::int64_t> actual;
        const std::size_t n = static_cast<std::size_t>(uniform(rng, 2, 8));
        // The forecasts sent below are all 0, so these values are the errors themselves and no
        // subtraction comes between the typed digits and the sums.
        for (std::size_t i = 0; i < n; ++i)
            actual.push_back(uniform(rng, -40, 40));
        if (!std::ranges::all_of(actual, exactly_typed)) continue;
        // |running| (t + 1) / absolute of each period, exactly.
        std::vector<mpq_class> signals;
        std::int64_t running = 0, absolute = 0;
        for (std::size_t i = 0; i < n; ++i) {
            running += actual[i];
            absolute += std::abs(actual[i]);
            // While the errors so far are all 0 there is no mean to divide by; the signal counts
            // as 0, which no positive limit finds out of control.
            signals.push_back(absolute == 0
                                  ? mpq_class(0)
                                  : ratio(std::abs(running) * static_cast<long>(i + 1), absolute));
        }
        // A limit at one of the signals where its double is exactly it.
        const mpq_class& at =
            signals[static_cast<std::size_t>(uniform(rng, 0, static_cast<std::int64_t>(n) - 1))];
        const double limit = at.get_d();
        // A signal such as 7/3 has no finite decimal, so its double stands for another number and
        // would not be a tie; such trials are skipped. So is a limit of 0.
        if (limit <= 0 || procedures::typed(limit) != at) continue;
        std::int64_t expected = 0;
        // Errors 5, -1, 3 have the signals 1, 4/3 and 7/3. With the limit at the first of them,
        // period 1 is in control and period 2 is the first one out.
        for (std::size_t i = 0; i < n && expected == 0; ++i)
            if (signals[i] > at) expected = static_cast<std::int64_t>(i) + 1;
        SCOPED_TRACE("actual " + text_of(typed(actual, 0)) + " limit " + std::to_string(limit));
        const Answer answer =
            compute("ie_tracking_signal", {list_input("actual", typed(actual, places)),
                                           list_input("forecast", std::vector<double>(n, 0.0)),
                                           real_input("limit", limit)});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        EXPECT_EQ(answer.number("first_out_of_control"), static_cast<double>(expected));
    }
}

// -------------------------------------------------------------- redundancy

TEST(TypedVerdicts, ATargetReachedExactlyStopsTheCount) {
    // Working backwards from a known count m makes the target an exact tie: m components reach it
    // with nothing to spare and m - 1 fall short. An error in either direction would show as m + 1
    // or m - 1.
    std::mt19937_64 rng(20261218);
    for (int trial = 0; trial < 300; ++trial) {
        // r of one or two decimals; the target 1 - (1 - r)^m written out
        // exactly, in at most 15 significant digits.
        const int places = 1 + trial % 2;
        const std::int64_t denominator = places == 1 ? 10 : 100;
        const std::int64_t r_units = uniform(rng, 1, denominator - 1);
        // The target has places x m decimals, so this caps them at 14. Decimals of up to 15
        // significant digits survive being read into a double and printed again, so the target
        // still stands for the exact value.
        const int most = 14 / places;
        const int m = static_cast<int>(uniform(rng, 1, most));
        // Integer forms of (1 - r)^m and 1, both scaled by denominator^m. For r = 0.2 and m = 2
        // they are 64 and 100, which leaves 36 and the text "36e-2".
        mpz_class survivors, all;
        mpz_ui_pow_ui(survivors.get_mpz_t(), static_cast<unsigned long>(denominator - r_units),
                      static_cast<unsigned long>(m));
        mpz_ui_pow_ui(all.get_mpz_t(), static_cast<unsigned long>(denominator),
                      static_cast<unsigned long>(m));
        const mpz_class reached = all - survivors;
        // The text is made from the integer's digits; computing 1 - (1 - r)^m in doubles would
        // round and could miss the tie.
        const std::string target_text = reached.get_str() + "e-" + std::to_string(places * m);
        const double target = std::strtod(target_text.c_str(), nullptr);
        const double r = typed(r_units, places);
        if (target <= 0 || target >= 1) continue;
        // 1 - (1 - r)^j rises with j: m components are the fewest.
        const std::int64_t expected = m;
        SCOPED_TRACE("r " + std::to_string(r) + " target " + target_text);
        const Answer answer =
            compute("ie_redundancy_needed",
                    {real_input("target_reliability", target), real_input("component_reliability", r)});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        EXPECT_EQ(answer.number("components"), static_cast<double>(expected));
    }
}

// ------------------------------------------------------------- rectilinear

TEST(TypedVerdicts, HalfLoadTiesAreRefusedAsTheirWholeTwinsAre) {
    // The reference here is the whole-number request and not an answer of the test's own. Whether
    // a trial is solved or refused is left open; the two requests must agree on it, and on the
    // message or the location.
    std::mt19937_64 rng(20261219);
    for (int trial = 0; trial < 300; ++trial) {
        const int k = trial % 5;
        const std::int64_t scale = static_cast<std::int64_t>(std::pow(10, k));
        const std::size_t n = static_cast<std::size_t>(uniform(rng, 2, 9));
        std::vector<std::int64_t> xs, ys, w;
        for (std::size_t i = 0; i < n; ++i) {
            xs.push_back(uniform(rng, -500, 500));
            ys.push_back(uniform(rng, -500, 500));
            w.push_back(uniform(rng, 1, 100 * scale));
        }
        // Every other trial, the loads below the x-median made to weigh
        // exactly as much as the rest: a tie.
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        // Positions are sorted instead of the points, so that the weights can be changed in place
        // through order while x, y and w stay aligned.
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
        if (trial % 2 == 0) {
            // The split leaves at least one load on each side, which needs the minimum of two
            // points.
            const std::size_t j = static_cast<std::size_t>(uniform(rng, 1, static_cast<std::int64_t>(n) - 1));
            std::int64_t before = 0, after = 0;
            for (std::size_t i = 0; i < n; ++i)
                (i < j ? before : after) += w[order[i]];
            // Positive when the loads before the split are heavier. Either branch below closes it
            // by changing one load.
            const std::int64_t gap = before - after;
            std::int64_t& last = w[order[n - 1]];
            // The last load belongs to the side after the split, so adding the gap balances the
            // two, provided that the load stays positive. Otherwise the first load takes the
            // difference: 5 before and 12 after with a last load of 4 gives a gap of -7, 4 - 7 is
            // not positive, and the first load grows by 7 to make 12 against 12.
            if (last + gap > 0) last += gap;
            else w[order[0]] -= gap;
        }
        SCOPED_TRACE("k " + std::to_string(k) + " x " + text_of(typed(xs, 0)) + " y " +
                     text_of(typed(ys, 0)) + " w " + text_of(typed(w, 0)));
        // The weights alone are typed in decimals. The coordinates are the same in both requests,
        // so the locations, and the coordinates quoted in a refusal, can be compared without
        // scaling back.
        const auto request = [&](int places) {
            return compute("ie_rectilinear_location",
                           {list_input("x", typed(xs, 0)), list_input("y", typed(ys, 0)),
                            list_input("weights", typed(w, places))});
        };
        const Answer whole = request(0);
        const Answer decimals = request(k);
        EXPECT_EQ(decimals.solved(), whole.solved());
        if (!whole.solved()) {
            EXPECT_EQ(decimals.result.message, whole.result.message);
            continue;
        }
        EXPECT_EQ(decimals.number("x"), whole.number("x"));
        EXPECT_EQ(decimals.number("y"), whole.number("y"));
    }
}

// ------------------------------------------------------------------- lines

TEST(TypedVerdicts, TypedWorkOfExactlyNCyclesNeedsNStations) {
    // One amount of work is put to two procedures, with the cycle time given directly and as a
    // takt derived from available time and demand. Both have to round up work / cycle from the
    // typed values.
    std::mt19937_64 rng(20261220);
    for (int trial = 0; trial < 300; ++trial) {
        const int k = 1 + trial % 5;
        const std::int64_t scale = static_cast<std::int64_t>(std::pow(10, k));
        const std::int64_t cycle = uniform(rng, 10 * scale, 1000 * scale);
        const std::int64_t stations = uniform(rng, 1, 12);
        // Tasks that fill the stations exactly, each within the cycle; then
        // the same work one typed unit more.
        std::vector<std::int64_t> tasks;
        // Each draw is cut to what is left, so the loop ends at exactly 0 and the tasks add up to
        // stations x cycle. No task is longer than the cycle.
        std::int64_t left = cycle * stations;
        while (left > 0) {
            const std::int64_t t = std::min(left, uniform(rng, 1, cycle));
            tasks.push_back(t);
            left -= t;
        }
        const bool over = trial % 2 == 1;
        // The smallest excess that can be typed. With a cycle of 700 units and 3 stations, work of
        // 2100 needs 3 stations and 2101 needs 4.
        if (over) tasks.push_back(1);
        const std::int64_t needed = stations + (over ? 1 : 0);
        SCOPED_TRACE("k " + std::to_string(k) + " cycle " + std::to_string(cycle) + " tasks " +
                     text_of(typed(tasks, 0)));
        const Answer line = compute("ie_line_efficiency",
                                    {list_input("task_times", typed(tasks, k)),
                                     real_input("cycle_time", typed(cycle, k)),
                                     whole_input("stations", needed)});
        ASSERT_TRUE(line.solved()) << line.result.message;
        EXPECT_EQ(line.number("minimum_stations"), static_cast<double>(needed));
        std::int64_t work = std::accumulate(tasks.begin(), tasks.end(), std::int64_t{0});
        // The takt time available / demand with the demand a whole number.
        const std::int64_t demand = uniform(rng, 1, 9);
        // The available time is the cycle times the demand, so the takt comes back as exactly the
        // cycle, and the same number of stations is expected as above.
        const Answer takt = compute("ie_takt_time",
                                    {real_input("available_time", typed(cycle * demand, k)),
                                     real_input("demand", static_cast<double>(demand)),
                                     real_input("total_task_time", typed(work, k))});
        ASSERT_TRUE(takt.solved()) << takt.result.message;
        EXPECT_EQ(takt.number("minimum_stations"), static_cast<double>(needed));
    }
}

// --------------------------------------------------------- quantity discount

TEST(TypedVerdicts, AnEoqExactlyAtABreakBelongsToTheBreaksTier) {
    // Covers both ways an EOQ can meet a break: tier 1's EOQ landing on tier 2's first quantity,
    // then tier 2's own EOQ landing there. For b = 100 and p1 = 5.0 the holding cost is 1, D is
    // 2500, and sqrt(2 x 2500 x 2 / 1) = 100.
    std::mt19937_64 rng(20261221);
    for (int trial = 0; trial < 200; ++trial) {
        // Tier 1's holding cost i p1 = h, D S = b^2 h / 2: its EOQ is the
        // break b of tier 2 exactly, and that quantity is tier 2's.
        const int k = 1 + trial % 3;
        const std::int64_t b = uniform(rng, 10, 500);
        const std::int64_t p1_units = uniform(rng, 20, 99);  // p1 = p1_units / 10
        const double i = 0.2;
        const double p1 = typed(p1_units, 1);
        // h = 0.02 p1_units; D = b^2 h / (2 S) with S = 2: b^2 p1_units / 200.
        const double S = 2;
        // The product is typed in hundredths and then halved, because the division by 200 can need
        // a third decimal. Halving a double of this size only lowers its exponent, so no further
        // rounding enters.
        const double D = typed(b * b * p1_units, 2) / 2;
        // Between 0.01 and 0.09 below p1. The cheaper unit also costs less to hold, which moves
        // tier 2's EOQ above the break.
        const double p2 = typed(p1_units * 10 - uniform(rng, 1, 9), 2);
        SCOPED_TRACE("b " + std::to_string(b) + " p1 " + std::to_string(p1) + " D " +
                     std::to_string(D) + " k " + std::to_string(k));
        const Answer answer = compute(
            "ie_eoq_quantity_discount",
            {real_input("demand", D), real_input("order_cost", S), real_input("holding_rate", i),
             list_input("break_quantities", {0, static_cast<double>(b)}),
             list_input("unit_prices", {p1, p2})});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        EXPECT_EQ(answer.number("tier"), 2);
        // Tier 2's own EOQ lies above its break: it is the order quantity.
        EXPECT_GT(answer.number("Q"), static_cast<double>(b));
        // Tier 2's EOQ exactly at its own break: Q is the break itself.
        const double D2 = typed(b * b * (p1_units * 10 - 5), 3) / 2;
        // With b = 100 and a second price of 4.95 the holding cost is 0.99 and D2 is 2475, so 2 x
        // 2475 x 2 / 0.99 = 10000 and the EOQ is exactly 100. Rounding that put it just below the
        // break, or just above it, must not show in Q.
        const Answer at_break = compute(
            "ie_eoq_quantity_discount",
            {real_input("demand", D2), real_input("order_cost", S), real_input("holding_rate", i),
             list_input("break_quantities", {0, static_cast<double>(b)}),
             list_input("unit_prices", {p1, typed(p1_units * 10 - 5, 2)})});
        ASSERT_TRUE(at_break.solved()) << at_break.result.message;
        EXPECT_EQ(at_break.number("tier"), 2);
        EXPECT_EQ(at_break.number("Q"), static_cast<double>(b));
    }
}

// ----------------------------------------------------------- newsvendors

TEST(TypedVerdicts, NewsvendorsChooseAsTypedAndTieOnlyExactly) {
    // Everything is kept as whole hundredths until the request is built, so the expected quantity,
    // or the tie, comes from integer comparisons.
    std::mt19937_64 rng(20261222);
    for (int trial = 0; trial < 200; ++trial) {
        // Probabilities in hundredths; the ratio (p - c)/(p - v) made exactly
        // equal to a cumulative probability, or one hundredth off it.
        const std::size_t n = static_cast<std::size_t>(uniform(rng, 3, 8));
        // Every demand starts with one hundredth and the remaining 100 - n are dealt out one at a
        // time. So no probability is 0 and they add up to exactly 100.
        std::vector<std::int64_t> hundredths(n, 1);
        for (std::int64_t left = 100 - static_cast<std::int64_t>(n); left > 0; --left)
            ++hundredths[static_cast<std::size_t>(uniform(rng, 0, static_cast<std::int64_t>(n) - 1))];
        std::vector<double> demands, probabilities;
        for (std::size_t i = 0; i < n; ++i) {
            demands.push_back(static_cast<double>(10 * (i + 1)));
            probabilities.push_back(typed(hundredths[i], 2));
        }
        // Stopping at the last demand but one keeps the cumulative probability below 100, where no
        // larger quantity would be left to tie with.
        const std::size_t at = static_cast<std::size_t>(uniform(rng, 0, static_cast<std::int64_t>(n) - 2));
        std::int64_t cumulative = 0;
        for (std::size_t i = 0; i <= at; ++i)
            cumulative += hundredths[i];
        const std::int64_t shift = trial % 3 == 0 ? 0 : (trial % 3 == 1 ? 1 : -1);
        // price 100, salvage 0: the ratio is (100 - c)/100 = cumulative/100.
        const std::int64_t ratio = cumulative + shift;
        // This local name hides the function ratio for the rest of the loop body. The bounds keep
        // the cost strictly between 0 and the price.
        if (ratio <= 0 || ratio >= 100) continue;
        const int k = trial % 4;
        // Price and cost shrink by the same 10^k, so the critical ratio stays ratio / 100.
        const double price = typed(100, k), cost = typed(100 - ratio, k);
        SCOPED_TRACE("probabilities " + text_of(probabilities) + " cost " + std::to_string(cost));
        const Answer answer = compute("ie_newsvendor_discrete",
                                      {real_input("price", price), real_input("cost", cost),
                                       list_input("demands", demands),
                                       list_input("probabilities", probabilities),
                                       real_input("salvage", 0)});
        // Q is the first demand whose cumulative probability passes the ratio.
        std::int64_t running = 0;
        // Ties are found by this scan and not from shift, since a ratio one hundredth off one
        // cumulative value may equal its neighbour. With hundredths 10, 20, 70, a ratio of 30 is a
        // tie, 31 chooses the third demand and 29 the second.
        std::optional<std::size_t> chosen;
        bool tie = false;
        for (std::size_t i = 0; i < n && !chosen; ++i) {
            running += hundredths[i];
            if (running == ratio && i + 1 < n) tie = true;
            if (running > ratio || i + 1 == n) chosen = i;
            if (tie) break;
        }
        if (tie) {
            EXPECT_FALSE(answer.solved());
            EXPECT_NE(answer.result.message.find("two order quantities are equally good (the "
                                                 "cumulative probability equals the critical ratio)"),
                      std::string::npos)
                << answer.result.message;
        } else {
            ASSERT_TRUE(answer.solved()) << answer.result.message;
            EXPECT_EQ(answer.number("Q"), demands[*chosen]);
        }
    }
}

// ------------------------------------------------------ queues and Poisson

TEST(TypedVerdicts, QueuesAndThePoissonNewsvendorAnswerAsTheirWholeTwins) {
    // Scaling that leaves the problem the same must leave the answer the same. The test has no
    // queueing or Poisson arithmetic of its own; each answer in decimals is compared with that of
    // the whole-number request.
    std::mt19937_64 rng(20261223);
    for (int trial = 0; trial < 200; ++trial) {
        const int k = 1 + trial % 4;
        // Rates whose load is often whole: lambda = a mu.
        const std::int64_t mu = uniform(rng, 1, 40);
        // Even trials make the load lambda / mu a whole number, so that a server count can equal
        // it exactly, the edge of stability; odd ones draw lambda freely.
        const std::int64_t lambda = trial % 2 == 0 ? mu * uniform(rng, 1, 20)
                                                   : uniform(rng, 1, 20 * mu);
        const std::int64_t cs = uniform(rng, 0, 50), cw = uniform(rng, 1, 50);
        // With nothing added, max_servers is at most the load, so refusals for want of a stable
        // queue are among the trials. The division gives 0 when lambda is below mu, hence the
        // floor of 1 in the request.
        const std::int64_t cmax = lambda / mu + uniform(rng, 0, 6);
        const std::int64_t minutes = uniform(rng, 0, 3);
        const std::int64_t level = uniform(rng, 1, 99);
        SCOPED_TRACE("k " + std::to_string(k) + " lambda " + std::to_string(lambda) + " mu " +
                     std::to_string(mu));
        // Both rates share the factor, which leaves the load alone, and both cost rates share it
        // too, which scales the costs of all server counts alike. The cheapest count is therefore
        // the same.
        const auto server_cost = [&](int places) {
            return compute("ie_queue_server_cost",
                           {real_input("arrival_rate", typed(lambda, places)),
                            real_input("service_rate", typed(mu, places)),
                            real_input("server_cost_rate", typed(cs, places)),
                            real_input("waiting_cost_rate", typed(cw, places)),
                            whole_input("max_servers", std::max<std::int64_t>(cmax, 1))});
        };
        const Answer whole = server_cost(0), decimals = server_cost(k);
        EXPECT_EQ(decimals.solved(), whole.solved()) << decimals.result.message;
        if (whole.solved()) {
            EXPECT_EQ(decimals.number("servers"), whole.number("servers"));
        }
        // Rates in k decimals, the target time 10^k times as long.
        const auto staffing = [&](int places) {
            // Waiting depends on rates multiplied by time, so the time has to grow by the factor
            // the rates lose. The target level is a probability and is typed in hundredths in both
            // requests.
            return compute("ie_erlang_c_staffing",
                           {real_input("arrival_rate", typed(lambda, places)),
                            real_input("service_rate", typed(mu, places)),
                            real_input("target_time",
                                       static_cast<double>(minutes) * std::pow(10.0, places)),
                            real_input("target_level", typed(level, 2))});
        };
        const Answer staffed = staffing(0), staffed_decimals = staffing(k);
        ASSERT_TRUE(staffed.solved()) << staffed.result.message;
        ASSERT_TRUE(staffed_decimals.solved()) << staffed_decimals.result.message;
        EXPECT_EQ(staffed_decimals.number("servers"), staffed.number("servers"));
        // Prices in k decimals: the same critical ratio, the same Q.
        const std::int64_t price = uniform(rng, 3, 1000);
        const std::int64_t cost = uniform(rng, 2, price - 1);
        const std::int64_t salvage = uniform(rng, 0, cost - 1);
        // Demand is a quantity and not money, so the mean isn't scaled: both requests send the
        // same double.
        const double mean = typed(uniform(rng, 1, 300), 1);
        const auto newsvendor = [&](int places) {
            return compute("ie_newsvendor_poisson",
                           {real_input("price", typed(price, places)),
                            real_input("cost", typed(cost, places)),
                            real_input("mean_demand", mean),
                            real_input("salvage", typed(salvage, places))});
        };
        // The ratio (price - cost) / (price - salvage) is free of the common factor, so Q must
        // match exactly.
        const Answer sold = newsvendor(0), sold_decimals = newsvendor(k);
        ASSERT_TRUE(sold.solved()) << sold.result.message;
        ASSERT_TRUE(sold_decimals.solved()) << sold_decimals.result.message;
        EXPECT_EQ(sold_decimals.number("Q"), sold.number("Q"));
    }
}

}  // namespace
}  // namespace ie::testing
