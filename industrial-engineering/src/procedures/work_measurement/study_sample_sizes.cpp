#include "procedures/work_measurement/study_sample_sizes.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>

#include "procedures/limit_comparison.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"
#include "py/big_int_value.h"

namespace ie::procedures {

namespace {

// The z of a two-sided confidence level c: 1 - c, halved, taken from 1. A
// level below half a unit in the last place of 1 leaves 1 - c at 1 and z at 0;
// there z is c sqrt(pi/2), the first term of its series (the next is pi c^2 / 12
// times it, far below the last digit).
bool below_one_ulp(const Val& c) {
    return c && c.value().is(ko::py::Kind::Float) && 1.0 - c.value().as_float() == 1.0;
}

long double series_z(const Val& c) {
    return wide(c) * std::sqrt(std::numbers::pi_v<long double> / 2);
}

// z as a double, and unrounded for the long-double road.
struct TwoSidedZ {
    Val z;
    long double unrounded;
};

// The standard normal density.
long double density(long double z) {
    return std::exp(-z * z / 2) / std::sqrt(2 * std::numbers::pi_v<long double>);
}

// Whether the rounding of p = 1 - (1 - c)/2 can move z by more than a few units
// in its last place: p keeps c/2 only to an absolute 1e-16 or so, which a small
// z, or the thin tail past a large one, turns into lost digits. A change dp in p
// moves z by dp over the density at z.
bool rounding_moves_z(const Val& c, const Val& p, const Val& z) {
    constexpr long double FEW_UNITS = 0x1p-50L;  // 8 units in the last place of z
    const long double dp = (wide(p) - 0.5L) - wide(c) / 2;
    const long double zw = wide(z);
    return std::fabs(dp) > FEW_UNITS * zw * density(zw);
}

// sqrt(2) erfinv(c) by Newton steps in long double from a start near it: on
// erf for a small level, on erfc (1 - c is exact for c >= 1/2) for a level
// near 1, whose tail erf would round away.
long double z_of_level(long double c, long double start) {
    const long double root2 = std::sqrt(2.0L);
    long double z = start;
    for (int step = 0; step < 100; ++step) {
        const long double miss =
            c < 0.5L ? std::erf(z / root2) - c : (1 - c) - std::erfc(z / root2);
        const long double move = miss / (2 * density(z));
        z -= move;
        if (!(std::fabs(move) > std::fabs(z) * 0x1p-63L)) break;
    }
    return z;
}

TwoSidedZ two_sided_z(const Val& c) {
    if (below_one_ulp(c)) {
        const long double z = series_z(c);
        return {narrow(z), z};
    }
    const Val p = 1 - ((1 - c) / 2);
    const Val z = normal_quantile(p);
    // Near 1, p can round to 1.0 itself, where the quantile refuses.
    if (z && !rounding_moves_z(c, p, z)) return {z, wide(z)};
    // Far in the tail, the lower quantile of (1 - c)/2, which is exact, starts
    // nearer; elsewhere z itself is near enough.
    const Val start = wide(c) >= 0.5L ? -normal_quantile((1 - c) / 2) : z;
    if (!start) return {start, 0.0L};
    const long double zw = z_of_level(wide(c), wide(start));
    return {narrow(zw), zw};
}

// w = z / sqrt 2, erf(w) = c, between two rationals at `bits` bits: Newton
// steps from the float z, then each end checked on erf itself (on erfc for a
// level of 1/2 or more, whose tail erf would round away). An end that does
// not check leaves the bracket no narrower than [0, 2^bits].
Bracket half_z(const mpq_class& c, double z, mpfr_prec_t bits) {
    const bool upper_level = c >= mpq_class(1, 2);
    const mpq_class complement = 1 - c;
    BracketNumber w(bits), value(bits), slope(bits), step(bits), root_pi(bits);
    mpfr_const_pi(root_pi, MPFR_RNDN);
    mpfr_sqrt(root_pi, root_pi, MPFR_RNDN);
    mpfr_set_d(w, z / std::numbers::sqrt2, MPFR_RNDN);
    // Each step doubles the right bits of a start right to about 50.
    for (long right = 32; right < 2 * bits; right *= 2) {
        // erf(w) - c = (1 - c) - erfc(w); its slope 2 e^(-w^2) / sqrt(pi).
        if (upper_level) {
            mpfr_erfc(value, w, MPFR_RNDN);
            mpfr_sub_q(value, value, complement.get_mpq_t(), MPFR_RNDN);
            mpfr_neg(value, value, MPFR_RNDN);
        } else {
            mpfr_erf(value, w, MPFR_RNDN);
            mpfr_sub_q(value, value, c.get_mpq_t(), MPFR_RNDN);
        }
        mpfr_sqr(slope, w, MPFR_RNDN);
        mpfr_neg(slope, slope, MPFR_RNDN);
        mpfr_exp(slope, slope, MPFR_RNDN);
        mpfr_mul_2ui(slope, slope, 1, MPFR_RNDN);
        mpfr_div(slope, slope, root_pi, MPFR_RNDN);
        mpfr_div(step, value, slope, MPFR_RNDN);
        mpfr_sub(w, w, step, MPFR_RNDN);
    }
    // The ends a few units of the last bit either side.
    const auto erf_side = [&](mpfr_ptr at, mpfr_rnd_t r) {
        if (upper_level) {
            // erf(at) = 1 - erfc(at): a bound on erf from erfc rounded the other way.
            mpfr_erfc(value, at, opposite(r));
            return -mpfr_cmp_q(value, complement.get_mpq_t());
        }
        mpfr_erf(value, at, r);
        return mpfr_cmp_q(value, c.get_mpq_t());
    };
    Bracket b{0, mpq_class(mpz_class(1) << static_cast<mp_bitcnt_t>(bits))};
    mpfr_mul_2si(step, w, -static_cast<long>(bits) + 8, MPFR_RNDU);
    mpfr_abs(step, step, MPFR_RNDN);
    mpfr_sub(value, w, step, MPFR_RNDD);
    BracketNumber end(bits);
    mpfr_set(end, value, MPFR_RNDN);
    if (mpfr_sgn(static_cast<mpfr_ptr>(end)) > 0 && erf_side(end, MPFR_RNDU) < 0) mpfr_get_q(b.lo.get_mpq_t(), end);
    mpfr_add(end, w, step, MPFR_RNDU);
    if (erf_side(end, MPFR_RNDD) > 0) mpfr_get_q(b.hi.get_mpq_t(), end);
    return b;
}

// The observations needed for an exact count 2 w^2 per_w2() (w = z / sqrt 2
// of the level c), whose float is `exact`: its ceiling, at least one even
// where the float underflows to 0.0. The float decides where it lies clearly
// off the whole number nearest it; otherwise brackets of w do, and past the
// finest bracket that whole number stands.
Val observations_needed(const Val& exact, const Val& c, double z,
                        const std::function<mpq_class()>& per_w2) {
    // The float count is taken, and charged, as before.
    const Val count = ceil_int(exact);
    if (!count || !exact.value().is(ko::py::Kind::Float) ||
        !std::isfinite(exact.value().as_float()))
        return count;
    const double e = exact.value().as_float();
    // From 2^53 on every double is whole and its last digits are not the
    // count's: the count's ceiling from brackets alone, once both ends agree.
    if (e >= 0x1p53) {
        const mpq_class level = typed(c.value().as_float());
        const mpq_class per = per_w2();
        for (long bits = 64; bits <= FINEST_BRACKET_BITS; bits *= 2) {
            const Bracket w = half_z(level, z, bits);
            const mpz_class from = ceiling(2 * w.lo * w.lo * per);
            if (from == ceiling(2 * w.hi * w.hi * per))
                return Val(ko::py::int_value_from_big(from));
        }
        return count;
    }
    const auto whole = static_cast<std::int64_t>(std::nearbyint(e));
    // z, from a quantile of its own, carries more error than one rounding.
    const double error = e * 0x1p-36;
    const std::strong_ordering order =
        against_limit({e - static_cast<double>(whole), error}, [&] {
            const mpq_class level = typed(c.value().as_float());
            const mpq_class per = per_w2();
            return bracketed_against(
                       [&](long bits) {
                           const Bracket w = half_z(level, z, bits);
                           return Bracket{2 * w.lo * w.lo * per, 2 * w.hi * w.hi * per};
                       },
                       mpq_class(whole))
                .value_or(std::strong_ordering::equal);
        });
    return Val(std::max<std::int64_t>(order > 0 ? whole + 1 : whole, 1));
}

}  // namespace

ko::py::RuntimeResult ie_work_sampling_sample_size(ko::py::RuntimeValue proportion,
                                                   ko::py::RuntimeValue accuracy,
                                                   ko::py::RuntimeValue confidence) {
    InputChecks check;
    const Val p = check.fraction("proportion", proportion, 0.0, 1.0);
    const Val h = check.fraction("accuracy", accuracy, 0.0, 1.0);
    const Val c = check.fraction("confidence", confidence, 0.0, 1.0);
    if (check.failed()) return check.failure();

    const auto [z, z_unrounded] = two_sided_z(c);
    // z times itself, not z squared: one step more, and the product's own rounding.
    const Val share = ((z * z) * p) * (1 - p);
    const Val spread = h * h;
    Val exact = share / spread;
    // A tiny proportion or accuracy takes the products below the normal range.
    if (left_normal_range({&z, &share, &spread, &exact})) {
        const long double zw = z_unrounded;
        const long double pw = wide(p);
        exact = narrow(zw * zw * pw * (1.0L - pw) / (wide(h) * wide(h)));
    }
    return finish({
        {"sample_size",
         observations_needed(exact, c, z_unrounded, [&] {
             const mpq_class share = typed(p.value().as_float());
             const mpq_class width = typed(h.value().as_float());
             return mpq_class(share * (1 - share) / (width * width));
         })},
        {"exact", exact},
        {"z", z},
    });
}

ko::py::RuntimeResult ie_time_study_sample_size(ko::py::RuntimeValue mean, ko::py::RuntimeValue sd,
                                                ko::py::RuntimeValue accuracy,
                                                ko::py::RuntimeValue confidence) {
    InputChecks check;
    const Val x_bar = check.positive("mean", mean);
    const Val s = check.positive("sd", sd);
    const Val h = check.fraction("accuracy", accuracy, 0.0, 1.0);
    const Val c = check.fraction("confidence", confidence, 0.0, 1.0);
    if (check.failed()) return check.failure();

    const auto [z, z_unrounded] = two_sided_z(c);
    // The accuracy is relative: h x-bar is the absolute half-width.
    const Val deviation = z * s;
    const Val half_width = h * x_bar;
    const Val ratio = deviation / half_width;
    Val exact = pow(ratio, 2);
    // A huge or tiny mean or deviation takes the products out of the normal range.
    if (left_normal_range({&z, &deviation, &half_width, &ratio, &exact})) {
        const long double r = z_unrounded * wide(s) / (wide(h) * wide(x_bar));
        exact = narrow(r * r);
    }
    return finish({
        {"sample_size",
         observations_needed(exact, c, z_unrounded, [&] {
             const mpq_class deviation =
                 typed(s.value().as_float()) /
                 (typed(h.value().as_float()) * typed(x_bar.value().as_float()));
             return mpq_class(deviation * deviation);
         })},
        {"exact", exact},
        {"z", z},
    });
}

}  // namespace ie::procedures
