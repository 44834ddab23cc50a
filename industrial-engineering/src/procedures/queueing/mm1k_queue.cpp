#include "procedures/queueing/mm1k_queue.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/conversions.h"

namespace ie::procedures {

namespace {

// rho^0 .. rho^K as running products; the product of the last pass is unused.
Val rising_weights(const Val& rho, std::int64_t passes) {
    std::vector<Val> weights;
    Val weight = 1.0;
    for (std::int64_t n = 0; n < passes; ++n) {
        weights.push_back(weight);
        weight = weight * rho;
    }
    return list_of(std::move(weights));
}

// rho^(n - K) for n = 0 .. K, the same weights divided by rho^K: built from
// w_K = 1 down, where the rising products overflow.
Val falling_weights(const Val& rho, std::int64_t passes) {
    std::vector<Val> weights(static_cast<std::size_t>(passes), Val(1.0));
    Val weight = 1.0;
    for (std::int64_t n = passes - 1; n >= 0; --n) {
        weights[static_cast<std::size_t>(n)] = weight;
        weight = weight / rho;
    }
    return list_of(std::move(weights));
}

// lambda (1 - P_K). When rho is so large that the chance of room underflows
// to 0, the same flow (arrivals let in = services done) is mu (1 - P_0): the
// server never rests, and the limit of a full queue is kept finite.
Val effective_arrival_rate(const Val& lam, const Val& mu, const Val& room, const Val& p0) {
    const Val let_in = lam * room;
    if (!let_in || !is_true(eq(let_in, 0.0))) return let_in;
    return mu * (1 - p0);
}

// The same queue in long double, each output rounded once: weights relative to
// the largest, rho^n below rho = 1 and rho^(n - K) above, so none overflows,
// and each chance near 1 taken from the states beside it.
ko::py::RuntimeResult mm1k_past_range(long double lam, long double mu, std::int64_t passes) {
    const long double rho = lam / mu;
    const std::size_t states = static_cast<std::size_t>(passes);
    std::vector<long double> P(states);
    long double weight = 1;
    for (std::size_t i = 0; i < states; ++i) {
        const std::size_t n = rho <= 1 ? i : states - 1 - i;
        P[n] = weight;
        weight = rho <= 1 ? weight * rho : weight / rho;
    }
    long double total = 0;
    for (const long double w : P)
        total += w;
    long double L = 0, Lq = 0, busy = 0, room = 0;
    for (std::size_t n = 0; n < states; ++n) {
        P[n] /= total;
        L += n * P[n];
        if (n > 0) Lq += (n - 1) * P[n], busy += P[n];
        if (n + 1 < states) room += P[n];
    }
    long double lam_eff = lam * room;
    if (lam_eff == 0) lam_eff = mu * busy;
    return finish({
        {"p0", narrow(P.front())},
        {"p_block", narrow(P.back())},
        {"L", narrow(L)},
        {"Lq", narrow(Lq)},
        {"effective_arrival_rate", narrow(lam_eff)},
        {"W", narrow(L / lam_eff)},
        {"Wq", narrow(Lq / lam_eff)},
        {"utilization", narrow(busy)},
    });
}

}  // namespace

// P_n = rho^n / sum_{k=0}^{K} rho^k, L = sum n P_n, Lq = sum (n - 1) P_n,
// lambda_eff = lambda (1 - P_K), W = L/lambda_eff, Wq = Lq/lambda_eff. The
// constant 1 is the int 1.
ko::py::RuntimeResult ie_mm1k_queue(ko::py::RuntimeValue arrival_rate,
                                    ko::py::RuntimeValue service_rate,
                                    ko::py::RuntimeValue capacity) {
    InputChecks check;
    const Val lam = check.positive("arrival_rate", arrival_rate);
    const Val mu = check.positive("service_rate", service_rate);
    const Val K = check.whole("capacity", capacity, 1, 1000);
    if (check.failed()) return check.failure();

    const Val rho = lam / mu;  // no stability test: the capacity bounds the queue
    const Val states = K + 1;
    if (!states) return states.result();
    const ko::py::Result<std::int64_t> passes = ko::py::value_to_i64(states.value());
    if (!passes) return std::unexpected(passes.error());

    Val weights = rising_weights(rho, *passes);
    Val total = sum(weights);
    // rho^n overflows for rho above 1 and a large capacity, or only their sum
    // does (rho just above 2.03 at K = 1000): every P would come out as 0 or
    // NaN. Weights relative to the last one hold the same distribution.
    if (is_infinite(total)) {
        weights = falling_weights(rho, *passes);
        total = sum(weights);
    }
    Items ws = items(weights);
    if (!ws) return ws.failure();
    std::vector<Val> probabilities;
    for (const Val& p : ws)
        probabilities.push_back(p / total);
    const Val P = list_of(std::move(probabilities));

    std::vector<Val> in_system;
    for (std::int64_t n = 0; n < *passes; ++n)
        in_system.push_back(Val(n) * item(P, Val(n)));
    const Val L = sum(list_of(std::move(in_system)));
    std::vector<Val> waiting;
    for (std::int64_t n = 1; n < *passes; ++n) {
        const Val before = Val(n) - 1;
        waiting.push_back(before * item(P, Val(n)));
    }
    const Val Lq = sum(list_of(std::move(waiting)));

    const Val P_K = item(P, K);
    const Val mostly_full = 0.5 < P_K;
    if (!mostly_full) return mostly_full.result();
    // Near 1, P_K keeps only the last bits of the chance of room, and 1 - P_K
    // would make them the whole of lambda_eff (0 for P_K = 1.0): that chance
    // is then the sum of the other states.
    const Val room = is_true(mostly_full) ? sum(slice(P, 0, *passes - 1)) : 1 - P_K;
    const Val lam_eff = effective_arrival_rate(lam, mu, room, item(P, 0));
    const Val W = L / lam_eff;
    const Val Wq = Lq / lam_eff;
    Val utilization = 1 - item(P, 0);
    // A light load leaves P_0 near 1, and 1 - P_0 only the last bits of the
    // chance of work: where three or more digits cancel, that chance is the
    // sum of the busy states.
    if (utilization && 1000 * wide(utilization) <= 1) utilization = sum(slice(P, 1, *passes));
    // Rates far apart take the steps out of the normal range (P_n and Lq
    // underflow while Wq stays in range, rho past the largest double).
    if (left_normal_range({&rho, &L, &lam_eff, &W, &utilization}) ||
        (*passes > 2 && left_normal_range({&Lq, &Wq})))
        return mm1k_past_range(wide(lam), wide(mu), *passes);
    return finish({
        {"p0", item(P, 0)},
        {"p_block", P_K},
        {"L", L},
        {"Lq", Lq},
        {"effective_arrival_rate", lam_eff},
        {"W", W},
        {"Wq", Wq},
        {"utilization", utilization},
    });
}

}  // namespace ie::procedures
