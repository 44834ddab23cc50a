/*
 * Evaluates two inventory formulas in 256-bit MPFR arithmetic and rounds each result once, to long
 * double, on return. Both functions take plain doubles, which 256 bits hold exactly, and both get
 * the normal distribution and density from one helper. The order function calls it in a loop to
 * refine a quantile; the fill-rate function calls it once for the density and works out the upper
 * tail itself.
 */
#include "procedures/inventory/normal_terms_exactly.h"

#include <mpfr.h>

#include "pympf/mpf_constants.h"

namespace ie::procedures {

namespace {

constexpr mpfr_prec_t BITS = 256;
// Each Newton step doubles the correct bits of a quantile right to about 53.
constexpr int NEWTON_STEPS = 3;

// An MPFR number of BITS that frees itself.
class Wide {
  public:
    Wide() { mpfr_init2(v_, BITS); }
    explicit Wide(double x) : Wide() { mpfr_set_d(v_, x, MPFR_RNDN); }
    // A copied mpfr_t would share its digits with the source, and both destructors would clear
    // them.
    Wide(const Wide&) = delete;
    Wide& operator=(const Wide&) = delete;
    ~Wide() { mpfr_clear(v_); }

    operator mpfr_ptr() { return v_; }  // NOLINT: used as the MPFR argument it is

  private:
    mpfr_t v_;
};

// Phi(z) = erfc(-z / sqrt 2) / 2 and phi(z) = exp(-z^2 / 2) / sqrt(2 pi).
void normal_cdf_pdf(Wide& z, Wide& cdf, Wide& pdf) {
    Wide root_two;
    mpfr_sqrt_ui(root_two, 2, MPFR_RNDN);
    // cdf holds the intermediate values, and z is read again below for the density, so the three
    // arguments must be distinct objects.
    mpfr_div(cdf, z, root_two, MPFR_RNDN);
    mpfr_neg(cdf, cdf, MPFR_RNDN);
    mpfr_erfc(cdf, cdf, MPFR_RNDN);
    mpfr_div_2ui(cdf, cdf, 1, MPFR_RNDN);
    Wide two_pi;
    mpfr_const_pi(two_pi, MPFR_RNDN);
    mpfr_mul_2ui(two_pi, two_pi, 1, MPFR_RNDN);
    mpfr_sqrt(two_pi, two_pi, MPFR_RNDN);
    mpfr_sqr(pdf, z, MPFR_RNDN);
    mpfr_div_2ui(pdf, pdf, 1, MPFR_RNDN);
    mpfr_neg(pdf, pdf, MPFR_RNDN);
    mpfr_exp(pdf, pdf, MPFR_RNDN);
    mpfr_div(pdf, pdf, two_pi, MPFR_RNDN);
}

}  // namespace

long double order_beyond_position(double d, double s_d, double T, double L, double p,
                                  double z_double, double IP) {
    const ko::mpf::ConstantsInUse constants;
    Wide z(z_double);
    Wide cdf, pdf, step;
    // From about 53 correct bits the steps reach about 106, then 212, then the limit of BITS.
    for (int i = 0; i < NEWTON_STEPS; ++i) {
        normal_cdf_pdf(z, cdf, pdf);
        mpfr_sub_d(step, cdf, p, MPFR_RNDN);
        mpfr_div(step, step, pdf, MPFR_RNDN);
        mpfr_sub(z, z, step, MPFR_RNDN);
    }
    Wide period(T);
    mpfr_add_d(period, period, L, MPFR_RNDN);
    Wide protection;
    mpfr_sqrt(protection, period, MPFR_RNDN);
    mpfr_mul_d(protection, protection, s_d, MPFR_RNDN);
    mpfr_mul(protection, protection, z, MPFR_RNDN);
    Wide order;
    mpfr_mul_d(order, period, d, MPFR_RNDN);
    mpfr_add(order, order, protection, MPFR_RNDN);
    // The cancellation happens here: near 1000 doubles lie about 1e-13 apart, so a difference of
    // 1e-9 would keep only some four digits.
    mpfr_sub_d(order, order, IP, MPFR_RNDN);
    return mpfr_get_ld(order, MPFR_RNDN);
}

long double fill_rate_from_loss(double mu, double sigma, double R, double Q) {
    const ko::mpf::ConstantsInUse constants;
    // L(z) = phi(z) - z (1 - Phi(z)), 1 - Phi(z) = erfc(z / sqrt 2) / 2.
    Wide z(R);
    mpfr_sub_d(z, z, mu, MPFR_RNDN);
    mpfr_div_d(z, z, sigma, MPFR_RNDN);
    Wide cdf, pdf;
    normal_cdf_pdf(z, cdf, pdf);
    Wide upper;
    Wide root_two;
    mpfr_sqrt_ui(root_two, 2, MPFR_RNDN);
    // Taken from erfc directly, since 1 - cdf would cancel for large z.
    mpfr_div(upper, z, root_two, MPFR_RNDN);
    mpfr_erfc(upper, upper, MPFR_RNDN);
    mpfr_div_2ui(upper, upper, 1, MPFR_RNDN);
    Wide loss;
    mpfr_mul(loss, z, upper, MPFR_RNDN);
    mpfr_sub(loss, pdf, loss, MPFR_RNDN);
    mpfr_mul_d(loss, loss, sigma, MPFR_RNDN);
    mpfr_div_d(loss, loss, Q, MPFR_RNDN);
    // With R = mu, sigma = 10 and Q = 100, the loss is 0.39894, scaled to 0.039894, giving
    // 0.960106.
    mpfr_ui_sub(loss, 1, loss, MPFR_RNDN);
    return mpfr_get_ld(loss, MPFR_RNDN);
}

}  // namespace ie::procedures
