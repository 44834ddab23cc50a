#include "procedures/queueing/single_server_queues.h"

#include <gmpxx.h>

#include <compare>

#include "procedures/limit_comparison.h"
#include "procedures/queueing/idle_share.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// The Pollaczek-Khinchine steps in long double, for a stable queue (lam es < 1)
// whose double steps would leave the normal range: a tiny arrival rate squared,
// a huge variance, a service time past the largest double. `idle` is 1 - rho
// taken from the inputs.
struct PollaczekKhinchine {
    long double rho, lam_squared, es_squared, moment, top, Lq, Wq, W, L;

    PollaczekKhinchine(long double lam, long double es, long double var, long double idle)
        : rho(lam * es),
          lam_squared(lam * lam),
          es_squared(es * es),
          moment(var + es_squared),
          top(lam_squared * moment),
          Lq(top / (2 * idle)),
          Wq(Lq / lam),
          W(Wq + es),
          L(Lq + rho) {}

    // A variance below the normal range is not asked about: beside a normal
    // es^2, its lost digits fall below the rounding of the sum.
    [[nodiscard]] bool past_range() const {
        return !within_normal_range({rho, lam_squared, es_squared, moment, top, Lq, Wq, W, L});
    }

    // Each output rounded once.
    [[nodiscard]] ko::py::RuntimeResult answer() const {
        return finish({{"utilization", narrow(rho)},
                       {"Lq", narrow(Lq)},
                       {"Wq", narrow(Wq)},
                       {"W", narrow(W)},
                       {"L", narrow(L)}});
    }
};

// lam es < 1 in doubles, the core's own stability test, taken without a
// charged step.
bool stable(const Val& lam, const Val& es) {
    return static_cast<double>(wide(lam)) * static_cast<double>(wide(es)) < 1.0;
}

}  // namespace

// Pollaczek-Khinchine: rho = lambda E[S], Lq = lambda^2 (sigma^2 + E[S]^2)/(2(1 - rho)),
// Wq = Lq/lambda, W = Wq + E[S], L = Lq + rho. The constants 0, 1 and 2 are ints.
Val mg1_queue_core(const Val& lam, const Val& es, const Val& var, long double idle_of_inputs) {
    const Val rho = lam * es;
    const Val stable =
        require(rho < 1, "the queue is stable only if arrival rate x mean service time is below 1");
    if (!stable) return stable;
    const Val varies = 0 < var;
    if (!varies) return varies;
    const Val idle = idle_share(rho, idle_of_inputs);
    // Equal in exact arithmetic when sigma^2 = 0, but not in their last bits:
    // a constant service time takes the second.
    const Val Lq = is_true(varies) ? ((lam * lam) * (var + (es * es))) / (2 * idle)
                                   : (((lam * lam) * es) * es) / (2 * idle);
    const Val Wq = Lq / lam;
    const Val W = Wq + es;
    const Val L = Lq + rho;
    return dict_of({{"utilization", rho}, {"Lq", Lq}, {"Wq", Wq}, {"W", W}, {"L", L}});
}

ko::py::RuntimeResult ie_mg1_queue(ko::py::RuntimeValue arrival_rate,
                                   ko::py::RuntimeValue mean_service_time,
                                   ko::py::RuntimeValue sd_service_time) {
    InputChecks check;
    const Val lam = check.positive("arrival_rate", arrival_rate);
    const Val es = check.positive("mean_service_time", mean_service_time);
    const Val sd = check.nonnegative("sd_service_time", sd_service_time);
    if (check.failed()) return check.failure();

    // lambda E[S] of 1 or more as typed is unstable, though the product of
    // the doubles rounds below 1.
    const double work = wide(lam) * wide(es);
    const bool typed_stable =
        against_limit({1 - work, rounding_error(3, 1)}, [&] {
            return cmp(mpq_class(1), typed(lam.value().as_float()) * typed(es.value().as_float())) <=>
                   0;
        }) > 0;
    if (!check.require(ko::py::bool_value(typed_stable),
                       "the queue is stable only if arrival rate x mean service time is below 1"))
        return check.failure();
    const long double var = wide(sd) * wide(sd);
    const long double idle = idle_of_work(wide(lam), wide(es));
    const PollaczekKhinchine wide_queue(wide(lam), wide(es), var, idle);
    if (stable(lam, es) && wide_queue.past_range()) return wide_queue.answer();
    const Val core = mg1_queue_core(lam, es, sd * sd, idle);
    if (!core) return core.result();
    return finish_result(core.value());
}

ko::py::RuntimeResult ie_md1_queue(ko::py::RuntimeValue arrival_rate,
                                   ko::py::RuntimeValue service_rate) {
    InputChecks check;
    const Val lam = check.positive("arrival_rate", arrival_rate);
    const Val mu = check.positive("service_rate", service_rate);
    if (check.failed()) return check.failure();
    // lambda x (1/mu) rounds to just below 1 for some equal rates (49, 98,
    // 103 ...), which the core's own test would pass as stable.
    if (!check.require(lam < mu,
                       "the queue is stable only if arrival rate x mean service time is below 1"))
        return check.failure();

    // The service time is exactly 1/mu: 1 - rho is (mu - lam)/mu, not 1 less
    // lam times the rounded 1/mu.
    const long double idle = idle_of_capacity(wide(lam), wide(mu), 1);
    // A service rate below 1/DBL_MAX takes 1/mu past the largest double.
    const PollaczekKhinchine wide_queue(wide(lam), 1 / wide(mu), 0.0L, idle);
    if (wide_queue.past_range()) return wide_queue.answer();
    const Val core = mg1_queue_core(lam, 1 / mu, 0.0, idle);
    if (!core) return core.result();
    return finish_result(core.value());
}

}  // namespace ie::procedures
