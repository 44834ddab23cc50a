#include "procedures/facility_location/resultant_verdict.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "procedures/facility_location/wide_real.h"

namespace ie::procedures {

namespace {

// The first precision taken, and the least ceiling: 2^-256 of the loads is far
// below any pull a double layout of ordinary loads can make.
constexpr mpfr_prec_t FIRST_BITS = 128;
constexpr mpfr_prec_t LEAST_CEILING = 256;
// Bits beyond the loads' span and the count's: a light point's pull shows at
// the ceiling with this many bits to spare.
constexpr mpfr_prec_t SPARE_BITS = 128;

// The ceiling for loads w over n points: past the span of the loads (a pull
// of the lightest must show beside the heaviest) and the count's rounding.
mpfr_prec_t ceiling_bits(std::span<const long double> w) {
    long double heaviest = 0.0L;
    long double lightest = LDBL_MAX;
    for (const long double v : w) {
        heaviest = std::max(heaviest, v);
        if (v > 0.0L) lightest = std::min(lightest, v);
    }
    const auto span = static_cast<mpfr_prec_t>(std::ilogb(heaviest) - std::ilogb(lightest));
    const auto count = static_cast<mpfr_prec_t>(std::ilogb(static_cast<double>(w.size())) + 1);
    return std::max(LEAST_CEILING, span + 2 * count + SPARE_BITS);
}

enum class Call { Within, Beyond, Unsure };

// The test at `bits` of precision. Each term w_j (p_i - p_j) / d is off by at
// most eight units of 2^-bits of its size, which is at most w_j (the
// differences, the squares and their sum, the root, the product and the
// quotient each round once), and each running sum by one such unit of the
// terms' sizes, so each component of the resultant lies within (n + 8)
// units of the other loads' sum of the real one; its length, rounded once,
// within 1.5 times that and one unit of itself.
Call called(const FloatList& x, const FloatList& y, std::span<const long double> w, std::size_t i,
            mpfr_prec_t bits) {
    WideReal rx(bits), ry(bits), dx(bits), dy(bits), d(bits), term(bits), others(bits), load(bits);
    for (std::size_t j = 0; j < x.size(); ++j) {
        if (j == i) continue;
        mpfr_set_d(dx, x[i], MPFR_RNDN);
        mpfr_sub_d(dx, dx, x[j], MPFR_RNDN);
        mpfr_set_d(dy, y[i], MPFR_RNDN);
        mpfr_sub_d(dy, dy, y[j], MPFR_RNDN);
        mpfr_hypot(d, dx, dy, MPFR_RNDN);
        mpfr_set_ld(load, w[j], MPFR_RNDN);
        mpfr_add(others, others, load, MPFR_RNDU);
        if (mpfr_zero_p(d.p())) continue;
        mpfr_mul(term, load, dx, MPFR_RNDN);
        mpfr_div(term, term, d, MPFR_RNDN);
        mpfr_add(rx, rx, term, MPFR_RNDN);
        mpfr_mul(term, load, dy, MPFR_RNDN);
        mpfr_div(term, term, d, MPFR_RNDN);
        mpfr_add(ry, ry, term, MPFR_RNDN);
    }
    WideReal resultant(bits), excess(bits), bound(bits), part(bits);
    mpfr_hypot(resultant, rx, ry, MPFR_RNDN);
    mpfr_set_ld(load, w[i], MPFR_RNDN);
    mpfr_sub(excess, resultant, load, MPFR_RNDN);
    // 1.5 (n + 8) units of the others' loads, one of the resultant and one
    // of the difference: doubled, to spare.
    mpfr_mul_d(bound, others, 3.0 * (static_cast<double>(x.size()) + 8.0), MPFR_RNDU);
    mpfr_add(part, resultant, load, MPFR_RNDU);
    mpfr_mul_2ui(part, part, 2, MPFR_RNDU);
    mpfr_add(bound, bound, part, MPFR_RNDU);
    mpfr_div_2si(bound, bound, bits, MPFR_RNDU);
    if (mpfr_cmpabs(excess, bound) <= 0) return Call::Unsure;
    return mpfr_sgn(excess.p()) < 0 ? Call::Within : Call::Beyond;
}

}  // namespace

long double doubles_resultant_error(std::size_t n, long double others, long double resultant,
                                    long double load) {
    const auto count = static_cast<long double>(n);
    return (2.0L * count + 32.0L) * DBL_EPSILON * others + 4.0L * DBL_EPSILON * (resultant + load) +
           count * 0x1p-1070L;
}

bool resultant_within_load(const FloatList& x, const FloatList& y, std::span<const long double> w,
                           std::size_t i) {
    const mpfr_prec_t ceiling = ceiling_bits(w);
    for (mpfr_prec_t bits = FIRST_BITS;; bits = std::min(2 * bits, ceiling)) {
        const Call call = called(x, y, w, i, bits);
        if (call != Call::Unsure) return call == Call::Within;
        // Equal to every digit the ceiling tells: the test is inclusive.
        if (bits == ceiling) return true;
    }
}

}  // namespace ie::procedures
