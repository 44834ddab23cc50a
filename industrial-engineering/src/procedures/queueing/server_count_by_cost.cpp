#include "procedures/queueing/server_count_by_cost.h"

#include <gmpxx.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

#include "procedures/limit_comparison.h"
#include "procedures/queueing/erlang_c.h"
#include "procedures/queueing/idle_share.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// The cheapest count so far, with its cost and mean number in the system.
struct Candidate {
    Val cost;
    Val c;
    Val L;
};

// The cost c cs + cw (Lq + a), Lq = C(c, a) a / (c - a), of a count as typed.
mpq_class exact_cost(const Val& c, const mpq_class& a, const Val& cs, const Val& cw) {
    const std::int64_t servers = c.value().as_int();
    const mpq_class Lq = exact_erlang_c(a, servers) * a / (static_cast<long>(servers) - a);
    return static_cast<long>(servers) * typed(cs.value().as_float()) +
           typed(cw.value().as_float()) * (Lq + a);
}

// A bound on how far a count's float cost lies from its cost as typed.
double cost_error(const Candidate& x, double a) {
    const double relative = erlang_c_error(1, a, x.c.value().as_int());
    return std::fabs(x.cost.value().as_float()) * (relative + 0x1p-48);
}

// Whether `x` costs less than `best` as typed: by the floats where their
// errors cannot reach the difference, exactly otherwise.
bool cheaper(const Candidate& x, const Candidate& best, const Val& lam, const Val& mu,
             const Val& cs, const Val& cw) {
    const double a = lam.value().as_float() / mu.value().as_float();
    return against_limit({best.cost.value().as_float() - x.cost.value().as_float(),
                          cost_error(x, a) + cost_error(best, a)},
                         [&] {
                             const mpq_class load = typed_load(lam, mu);
                             return cmp(exact_cost(best.c, load, cs, cw),
                                        exact_cost(x.c, load, cs, cw)) <=> 0;
                         }) > 0;
}

}  // namespace

ko::py::RuntimeResult ie_queue_server_cost(ko::py::RuntimeValue arrival_rate,
                                           ko::py::RuntimeValue service_rate,
                                           ko::py::RuntimeValue server_cost_rate,
                                           ko::py::RuntimeValue waiting_cost_rate,
                                           ko::py::RuntimeValue max_servers) {
    InputChecks check;
    const Val lam = check.positive("arrival_rate", arrival_rate);
    const Val mu = check.positive("service_rate", service_rate);
    const Val cs = check.nonnegative("server_cost_rate", server_cost_rate);
    const Val cw = check.nonnegative("waiting_cost_rate", waiting_cost_rate);
    const Val cmax = check.whole("max_servers", max_servers, 1, 500);
    if (check.failed()) return check.failure();

    constexpr const char* TOO_FEW = "max_servers is too small for a stable queue";
    std::optional<Candidate> best;
    const Val a = lam / mu;
    // A load past the float range needs more servers than any count allowed.
    if (!check.require(ko::py::bool_value(!is_infinite(a)), TOO_FEW)) return check.failure();
    // int() truncates: a whole load a starts at a + 1, where the queue is
    // stable; the load as typed decides where its double is not whole.
    Val c = to_int(a) + 1;
    if (!c) return c.result();
    c = first_stable_count(lam, mu);
    for (;;) {
        const Val more = c <= cmax;
        if (!more) return more.result();
        if (!is_true(more)) break;
        // Rates near the largest double take c mu past it (rho came out 0):
        // rho is then taken in long double and rounded once.
        const long double capacity = wide(c) * wide(mu);
        const Val rho =
            within_normal_range({capacity}) ? lam / (c * mu) : narrow(wide(lam) / capacity);
        const Val stable = rho < 1;
        if (!stable) return stable.result();
        // c just above a can still round lambda/(c mu) to 1.0 (18.2 and 2.6
        // at c = 7): such a count has no steady state, so it is not a candidate.
        if (is_true(stable)) {
            const Val p_wait = erlang_c_wait(lam, mu, c);
            // A count just above the load leaves 1 - rho its last bits only.
            const Val idle = idle_share(rho, idle_of_capacity(wide(lam), wide(mu), wide(c)));
            const Val Lq = (p_wait * rho) / idle;
            const Val L = Lq + (lam / mu);
            const Val cost = (c * cs) + (cw * L);
            if (!cost) return cost.result();
            // Only a count cheaper as typed replaces the best: ties keep the
            // smaller count.
            if (!best) {
                best = Candidate{cost, c, L};
            } else {
                // The float test is taken, and charged, as before.
                const Val by_margin = cost < (best->cost - (1e-12 * cost));
                if (!by_margin) return by_margin.result();
                if (cheaper({cost, c, L}, *best, lam, mu, cs, cw)) best = Candidate{cost, c, L};
            }
        }
        c = c + 1;
    }
    if (!check.require(ko::py::bool_value(best.has_value()), TOO_FEW)) return check.failure();

    return finish({
        {"servers", best->c},
        {"total_cost", best->cost},
        {"L", best->L},
    });
}

}  // namespace ie::procedures
