#include "pyfmt/exact_double.h"

#include <gmpxx.h>
#include <mpfr.h>

namespace ko::pyfmt {

namespace {

// The quotient is taken with 63 or 64 bits: at least two bits more than a
// double's 53, which round-to-odd needs for the final rounding to be exact.
constexpr long kQuotientBits = 63;

static_assert(sizeof(unsigned long) == 8, "the quotient must fit an unsigned long");

// RAII for one MPFR number.
class Mpfr {
  public:
    explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    ~Mpfr() { mpfr_clear(value_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return value_; }

  private:
    mpfr_t value_;
};

}  // namespace

double nearest_double(mpz_srcptr x) {
    // An integer rounded to 53 bits is exact in a double unless it is beyond
    // the range, where mpfr_get_d gives the infinity.
    Mpfr value(53);
    mpfr_set_z(value.get(), x, MPFR_RNDN);
    return mpfr_get_d(value.get(), MPFR_RNDN);
}

double nearest_double(mpz_srcptr num, mpz_srcptr den) {
    const int sign = mpz_sgn(num);
    if (sign == 0) return 0.0;
    // q = |num| * 2^shift / den lies in [2^62, 2^64).
    const long shift = kQuotientBits - (static_cast<long>(mpz_sizeinbase(num, 2)) -
                                        static_cast<long>(mpz_sizeinbase(den, 2)));
    mpz_class a, b, q, r;
    mpz_abs(a.get_mpz_t(), num);
    b = mpz_class(den);
    if (shift >= 0) {
        mpz_mul_2exp(a.get_mpz_t(), a.get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
    } else {
        mpz_mul_2exp(b.get_mpz_t(), b.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
    }
    mpz_tdiv_qr(q.get_mpz_t(), r.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
    unsigned long bits = mpz_get_ui(q.get_mpz_t());
    // Round to odd: a lost remainder sets the lowest bit, so the one rounding
    // to double below (subnormals included) sees ties and near-ties correctly.
    if (mpz_sgn(r.get_mpz_t()) != 0) bits |= 1;
    Mpfr value(64);
    mpfr_set_ui_2exp(value.get(), bits, -shift, MPFR_RNDN);  // exact
    const double magnitude = mpfr_get_d(value.get(), MPFR_RNDN);
    return sign < 0 ? -magnitude : magnitude;
}

}  // namespace ko::pyfmt
