#include "procedures/queueing/erlang_c.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>

#include "procedures/limit_comparison.h"
#include "procedures/queueing/idle_share.h"
#include "procedures/result_finishing.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/conversions.h"

namespace ie::procedures {

namespace {

// The scaled sum keeps its total below 2^600: a term grows by at most a/k per
// pass (below 2^11 for the 2000 servers a search may reach), so nothing
// overflows between two tests, and scaling by a power of two rounds nothing.
constexpr double SCALE_ABOVE = 0x1p600;
constexpr double SCALE_BY = 0x1p-600;

// term = a^(c-1)/(c-1)! and total = sum of a^k/k! for k = 0 .. c-1, or both
// times the same power of two when `scaled`.
struct ErlangSum {
    Val term;
    Val total;
};

// The cost search sums up to 500 terms for each of up to 500 counts: a float
// load takes the fast road, the same operators with the same steps on doubles.
ErlangSum erlang_sum(const Val& a, std::int64_t c, bool scaled) {
    if (!a.value().is(ko::py::Kind::Float)) {
        ErlangSum s{1.0, 1.0};
        for (std::int64_t k = 1; k < c; ++k) {
            s.term = s.term * (a / Val(k));
            s.total = s.total + s.term;
            if (!s.total) break;
            if (scaled && s.total.value().is(ko::py::Kind::Float) &&
                SCALE_ABOVE < s.total.value().as_float()) {
                s.term = s.term * SCALE_BY;
                s.total = s.total * SCALE_BY;
            }
        }
        return s;
    }
    const double load = a.value().as_float();
    FloatSteps steps;
    double term = 1.0;
    double total = 1.0;
    for (std::int64_t k = 1; k < c && !steps.failed(); ++k) {
        term = steps.mul(term, steps.div(load, static_cast<double>(k)));
        total = steps.add(total, term);
        if (scaled && SCALE_ABOVE < total) {
            term = steps.mul(term, SCALE_BY);
            total = steps.mul(total, SCALE_BY);
        }
    }
    if (steps.failed()) return {steps.failure(), steps.failure()};
    return {term, total};
}

// The share of arrivals that wait, C, and the share that do not, 1 - C, each
// taken from the sum in long double (its range holds every term of the loads
// a search reaches): the second is total/whole, never 1 less a number near 1.
struct WaitShares {
    long double wait;
    long double no_wait;
};

// The sum of a^k/k! in long double, carried on from one server count to the
// next as a search goes up, so each term is added once.
class WideErlangSum {
  public:
    WideErlangSum(long double lam, long double mu) : lam_(lam), mu_(mu), a_(lam / mu) {}

    WaitShares shares(std::int64_t c) {
        for (; k_ < c; ++k_) {
            term_ *= a_ / k_;
            total_ += term_;
        }
        const long double tail =
            term_ * a_ / c / idle_of_capacity(lam_, mu_, static_cast<long double>(c));
        return {tail / (total_ + tail), total_ / (total_ + tail)};
    }

  private:
    long double lam_, mu_, a_;
    long double term_ = 1, total_ = 1;  // a^(k-1)/(k-1)! and the sum up to it
    std::int64_t k_ = 1;
};

// Leading bits 1 - x cancels once x passes this share.
constexpr double CANCELLING_SHARE = 1.0 / 16;

// P(Wq <= t) = 1 - C e^(-(c mu - lambda) t) from the double road, checked
// where that road loses digits against the same share taken as
// (1 - C) + C (1 - e^(-(c mu - lambda) t)), a sum of two shares that cancels
// nothing. The road loses them where the wait share it takes from 1 passes
// 1/16, and near full load, where c mu - lambda in double keeps only the last
// bits of c mu; `spare` is that difference from the rates, rounded once.
Val service_level_checked(const Val& road, WideErlangSum& sum, long double lam, long double mu,
                          std::int64_t c, long double t, long double spare) {
    if (!road || !road.value().is(ko::py::Kind::Float)) return road;
    const bool near_full_load = lam / (c * mu) > FULL_LOAD;
    if (!near_full_load && road.value().as_float() >= 1 - CANCELLING_SHARE) return road;
    const WaitShares shares = sum.shares(c);
    return checked_against(road, shares.no_wait + shares.wait * -std::expm1(-spare * t));
}

// Whether the service level 1 - C e^(-x), x = (c mu - lambda) t, reaches the
// target, on the rates as typed: by the floats where their roundings cannot
// reach the difference, otherwise C exactly and e^(-x) by brackets; a level
// exactly at the target (t = 0) reaches it. Past the finest bracket, the
// floats' verdict.
bool reaches_target(const Val& service_level, const Val& p_wait, const Val& target,
                    const Val& lam, const Val& mu, std::int64_t c, const Val& t) {
    const double level = service_level.value().as_float(), pw = p_wait.value().as_float();
    const double lambda = lam.value().as_float(), rate = mu.value().as_float(),
                 time = t.value().as_float();
    const double capacity = static_cast<double>(c) * rate;
    const double x = (capacity - lambda) * time;
    const double error =
        erlang_c_error(pw, lambda / rate, c) +
        pw * std::exp(-x) * (2 * (capacity + lambda) * time + 2 * std::fabs(x) + 2) * 0x1p-51 +
        rounding_error(2, 1);
    return against_limit({level - target.value().as_float(), error}, [&] {
               const mpq_class C = exact_erlang_c(typed_load(lam, mu), c);
               const mpq_class goal = typed(target.value().as_float());
               const mpq_class spare =
                   (static_cast<long>(c) * typed(rate) - typed(lambda)) * typed(time);
               if (sgn(spare) == 0) return cmp(mpq_class(1 - C), goal) <=> 0;
               const std::optional<std::strong_ordering> order = bracketed_against(
                   [&](long bits) {
                       return directed_bracket(
                           bits, [&](mpfr_ptr out, mpfr_rnd_t r, mpfr_prec_t b) {
                               // 1 - C e^(-x): e^(-x) and C e^(-x) rounded the other way.
                               BracketNumber share(b);
                               mpfr_set_q(share, spare.get_mpq_t(), r);
                               mpfr_neg(share, share, MPFR_RNDN);
                               mpfr_exp(share, share, opposite(r));
                               mpfr_mul_q(share, share, C.get_mpq_t(), opposite(r));
                               mpfr_ui_sub(out, 1, share, r);
                           });
                   },
                   goal);
               if (order) return *order;
               return level < target.value().as_float() ? std::strong_ordering::less
                                                        : std::strong_ordering::equal;
           }) >= 0;
}

}  // namespace

mpq_class typed_load(const Val& lam, const Val& mu) {
    return typed(lam.value().as_float()) / typed(mu.value().as_float());
}

Val first_stable_count(const Val& lam, const Val& mu) {
    mpz_class whole;
    const mpq_class a = typed_load(lam, mu);
    mpz_fdiv_q(whole.get_mpz_t(), a.get_num_mpz_t(), a.get_den_mpz_t());
    if (!whole.fits_slong_p()) return to_int(lam / mu) + 1;
    return Val(static_cast<std::int64_t>(whole.get_si()) + 1);
}

mpq_class exact_erlang_c(const mpq_class& a, std::int64_t c) {
    mpq_class total = 0;
    mpq_class term = 1;  // a^k / k!
    for (std::int64_t k = 0; k < c; ++k) {
        total += term;
        term *= a;
        term /= mpq_class(static_cast<long>(k + 1));
    }
    const mpq_class tail = term * static_cast<long>(c) / (static_cast<long>(c) - a);
    return tail / (total + tail);
}

double erlang_c_error(double p_wait, double a, std::int64_t c) {
    const auto servers = static_cast<double>(c);
    // A load whose double reaches c: nothing the floats can tell.
    if (!(servers > a)) return std::numeric_limits<double>::infinity();
    return p_wait * (4 * servers + 16 + 4 * servers / (servers - a)) * 0x1p-51;
}

Val erlang_c_wait(const Val& lam, const Val& mu, const Val& c) {
    const Val a = lam / mu;
    const Val rho = a / c;
    if (!rho) return rho;
    const ko::py::Result<std::int64_t> count = ko::py::value_to_i64(c.value());
    if (!count) return std::unexpected(count.error());

    // The last term a^c/c!, the tail of the sum it makes with 1/(1 - rho),
    // and the probability the tail is of the whole sum.
    const auto wait = [&](const ErlangSum& s) -> std::pair<Val, Val> {
        const Val last = (s.term * a) / c;
        const Val tail = last / (1 - rho);
        return {tail, s.total + tail};
    };
    const auto [tail, whole] = wait(erlang_sum(a, *count, false));
    if (!is_infinite(whole)) return tail / whole;
    // An infinite term x a, tail or total ends as NaN or 0.0: redone scaled.
    const auto [scaled_tail, scaled_whole] = wait(erlang_sum(a, *count, true));
    return scaled_tail / scaled_whole;
}

ko::py::RuntimeResult ie_erlang_c_staffing(ko::py::RuntimeValue arrival_rate,
                                           ko::py::RuntimeValue service_rate,
                                           ko::py::RuntimeValue target_time,
                                           ko::py::RuntimeValue target_level) {
    InputChecks check;
    const Val lam = check.positive("arrival_rate", arrival_rate);
    const Val mu = check.positive("service_rate", service_rate);
    const Val t = check.nonnegative("target_time", target_time);
    const Val target = check.fraction("target_level", target_level, 0.0, 1.0);
    if (check.failed()) return check.failure();

    constexpr const char* TOO_MANY = "more than 2000 servers would be needed";
    // A load past the float range needs more servers than any count allowed.
    const Val load = lam / mu;
    if (!check.require(ko::py::bool_value(!is_infinite(load)), TOO_MANY)) return check.failure();
    // int() truncates: a whole load of 5.0 starts at 6, where the queue is
    // stable; the load as typed decides where its double is not whole.
    Val c = to_int(load) + 1;
    if (!c) return c.result();
    c = first_stable_count(lam, mu);
    WideErlangSum wide_sum(wide(lam), wide(mu));
    for (;;) {
        if (!check.require(c <= 2000, TOO_MANY)) return check.failure();
        const Val p_wait = erlang_c_wait(lam, mu, c);
        if (!p_wait) return p_wait.result();
        // Rates near the largest double take c mu past it: the steps on it are
        // then taken in long double, each rounded once.
        const long double capacity = wide(c) * wide(mu);
        const long double spare = capacity - wide(lam);
        const bool past = !within_normal_range({capacity, spare});
        // P(Wq <= t) = 1 - C(c, a) e^(-(c mu - lambda) t)
        const Val service_level =
            past ? narrow(1 - wide(p_wait) * std::exp(-spare * wide(t)))
                 : service_level_checked(1 - (p_wait * math_call("exp", (-((c * mu) - lam)) * t)),
                                         wide_sum, wide(lam), wide(mu), c.value().as_int(),
                                         wide(t), spare);
        const Val reached = target <= service_level;
        if (!reached) return reached.result();
        if (reaches_target(service_level, p_wait, target, lam, mu, c.value().as_int(), t)) {
            return finish({
                {"servers", c},
                {"service_level", service_level},
                {"p_wait", p_wait},
                {"utilization", past ? narrow(wide(lam) / capacity) : lam / (c * mu)},
                // Near full load c mu - lambda in double keeps only the last
                // bits of c mu: checked against the one taken from the rates.
                {"mean_wait", past ? narrow(wide(p_wait) / spare)
                                   : checked_against(p_wait / ((c * mu) - lam),
                                                     wide(p_wait) / spare)},
            });
        }
        c = c + 1;
    }
}

}  // namespace ie::procedures
