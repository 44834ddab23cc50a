// Every printed digit of the queue models right at the rates people type,
// near full load above all (lambda/mu = 1 - 10^-k for k = 1 .. 9), against
// exact rational references of the models' formulas over the doubles read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "procedures/queueing/mm1_queue.h"
#include "procedures/queueing/mmc_queue.h"
#include "procedures/queueing/server_count_by_cost.h"
#include "procedures/queueing/single_server_queues.h"
#include "procedures/typed_decimal.h"
#include "support/exact_digits.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using ko::py::RuntimeResult;
using ko::py::testing::F;
using ko::py::testing::I;
using testing::digits_right;
using testing::exact;
using testing::output;
using testing::typed;

using Named = std::vector<std::pair<const char*, mpq_class>>;

// Every named output of `r` prints the digits of its exact value.
void expect_digits(const RuntimeResult& r, const Named& want, const std::string& request) {
    SCOPED_TRACE(request);
    ASSERT_TRUE(r) << r.error().message;
    for (const auto& [name, value] : want) {
        const ko::py::RuntimeValue printed = output(r, name);
        ASSERT_TRUE(printed.is(ko::py::Kind::Float)) << name;
        EXPECT_TRUE(digits_right(printed.as_float(), value))
            << name << " printed " << printed.as_float() << ", exact " << value.get_d();
    }
}

// A load of 1 - 10^-k with a mantissa of a few digits, k from 1 to 9 in turn,
// or an ordinary one (every tenth draw).
class Loads {
  public:
    explicit Loads(std::uint64_t seed) : rng_(seed) {}

    double load(int draw) {
        if (draw % 10 == 9) return uniform(0.05, 0.95);
        const int k = 1 + draw % 9;
        return 1.0 - uniform(1.0, 9.99) * std::pow(10.0, -k);
    }
    // A rate typed with 2 to 5 significant digits.
    double rate(double lowest_power, double highest_power) {
        return typed(std::pow(10.0, uniform(lowest_power, highest_power)), digits(2, 5));
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int digits(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <class T>
    T pick(std::initializer_list<T> choices) {
        return choices.begin()[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(rng_)];
    }

  private:
    std::mt19937_64 rng_;
};

std::string request(std::initializer_list<double> inputs) {
    std::string text;
    for (const double x : inputs)
        text += ko::py::testing::describe(F(x)) + " ";
    return text;
}

// p0, p_wait and the measures of an M/M/c queue, exactly.
struct ErlangExact {
    mpq_class a, rho, p0, p_wait, Lq;

    ErlangExact(const mpq_class& lam, const mpq_class& mu, long c) {
        a = lam / mu;
        rho = a / c;
        mpq_class term = 1;
        mpq_class total = 1;
        for (long k = 1; k < c; ++k) {
            term = term * a / k;
            total += term;
        }
        const mpq_class tail = term * a / c / (1 - rho);
        p0 = 1 / (total + tail);
        p_wait = tail * p0;
        Lq = p_wait * rho / (1 - rho);
    }
};

TEST(QueuesNearFullLoad, MM1PrintsTheDigitsOfTheRates) {
    Loads draws(6601);
    for (int draw = 0; draw < 90; ++draw) {
        const double mu = draws.rate(-2, 3);
        const double lam = typed(mu * draws.load(draw), draws.digits(6, 12));
        if (!(lam < mu)) continue;
        const mpq_class l = exact(lam), m = exact(mu), rho = l / m;
        expect_digits(ie_mm1_queue(F(lam), F(mu)),
                      {{"utilization", rho},
                       {"L", rho / (1 - rho)},
                       {"Lq", rho * rho / (1 - rho)},
                       {"W", 1 / (m - l)},
                       {"Wq", rho / (m - l)},
                       {"p0", 1 - rho}},
                      request({lam, mu}));
    }
}

TEST(QueuesNearFullLoad, MMcPrintsTheDigitsOfTheRates) {
    Loads draws(6602);
    for (int draw = 0; draw < 90; ++draw) {
        const long c = draws.pick<long>({1, 2, 3, 5, 8, 20, 60});
        const double mu = draws.rate(-2, 2);
        const double lam = typed(c * mu * draws.load(draw), draws.digits(6, 12));
        // A load typed as exactly 1 (294.69 on 3 servers of 98.23, 375.2 on 20
        // of 18.76) is refused, though its doubles differ in the last bits.
        if (!(lam / mu / static_cast<double>(c) < 1.0) ||
            TypedDecimal::of(lam).exact() >= c * TypedDecimal::of(mu).exact())
            continue;
        const mpq_class l = exact(lam), m = exact(mu);
        const ErlangExact q(l, m, c);
        expect_digits(ie_mmc_queue(F(lam), F(mu), I(c)),
                      {{"utilization", q.rho},
                       {"p_wait", q.p_wait},
                       {"Lq", q.Lq},
                       {"Wq", q.Lq / l},
                       {"W", q.Lq / l + 1 / m},
                       {"L", q.Lq + q.a},
                       {"p0", q.p0}},
                      request({lam, mu, static_cast<double>(c)}));
    }
}

// Pollaczek-Khinchine over the exact service time and variance.
Named pollaczek_khinchine(const mpq_class& lam, const mpq_class& es, const mpq_class& var) {
    const mpq_class rho = lam * es;
    const mpq_class Lq = lam * lam * (var + es * es) / (2 * (1 - rho));
    return {{"utilization", rho}, {"Lq", Lq}, {"Wq", Lq / lam}, {"W", Lq / lam + es}, {"L", Lq + rho}};
}

TEST(QueuesNearFullLoad, MD1AndMG1PrintTheDigitsOfTheInputs) {
    Loads draws(6603);
    for (int draw = 0; draw < 90; ++draw) {
        const double mu = draws.rate(-2, 3);
        const double lam = typed(mu * draws.load(draw), draws.digits(6, 12));
        if (!(lam < mu)) continue;
        // The service time is exactly 1/mu, not its rounded double.
        expect_digits(ie_md1_queue(F(lam), F(mu)),
                      pollaczek_khinchine(exact(lam), 1 / exact(mu), 0), request({lam, mu}));

        const double es = draws.rate(-2, 2);
        const double arrivals = typed(draws.load(draw) / es, draws.digits(6, 12));
        const double sd = typed(es * draws.uniform(0.0, 2.0), 3);
        const mpq_class e = exact(es);
        if (!(exact(arrivals) * e < 1)) continue;
        expect_digits(ie_mg1_queue(F(arrivals), F(es), F(sd)),
                      pollaczek_khinchine(exact(arrivals), e, exact(sd) * exact(sd)),
                      request({arrivals, es, sd}));
    }
}

TEST(QueuesNearFullLoad, ServerCountByCostPrintsTheDigitsOfTheRates) {
    Loads draws(6604);
    for (int draw = 0; draw < 27; ++draw) {
        // A waiting cost small beside the server cost keeps the fewest servers
        // stable, just above the load.
        const double mu = draws.rate(-1, 1);
        const long whole = draws.pick<long>({1, 2, 3, 7, 15});
        const double lam = typed(whole * mu * draws.load(draw), draws.digits(6, 12));
        const double cs = typed(draws.uniform(1.0, 50.0), 3);
        const double cw = typed(draws.uniform(0.0, 50.0) * std::pow(10.0, -draws.uniform(0, 8)), 3);
        const mpq_class l = exact(lam), m = exact(mu);
        // Ties within a relative 1e-12 keep the smaller count, as the body does.
        const mpq_class tolerance = exact(1e-12);
        long servers = 0;
        mpq_class cost, L;
        for (long c = static_cast<long>(lam / mu) + 1; c <= 50; ++c) {
            if (!(l < c * m)) continue;
            const ErlangExact q(l, m, c);
            const mpq_class this_L = q.Lq + q.a;
            const mpq_class this_cost = c * exact(cs) + exact(cw) * this_L;
            if (servers == 0 || this_cost < cost - tolerance * this_cost)
                servers = c, cost = this_cost, L = this_L;
        }
        const RuntimeResult r = ie_queue_server_cost(F(lam), F(mu), F(cs), F(cw), I(50));
        const ko::py::RuntimeValue count = output(r, "servers");
        ASSERT_TRUE(count.is(ko::py::Kind::Int));
        EXPECT_EQ(count.as_int(), servers) << request({lam, mu, cs, cw});
        expect_digits(r, {{"total_cost", cost}, {"L", L}}, request({lam, mu, cs, cw}));
    }
}

}  // namespace
}  // namespace ie::procedures
