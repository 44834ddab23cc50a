/*
 * Divides big integers exactly, with the GMP quotient that rounds the way the function asks.
 */
#include "num/ratio_rounding.h"

namespace ko::num {

std::optional<mpz_class> round_ratio(MathFunction f, const mpz_class& num, const mpz_class& den) {
    mpz_class q;
    switch (f) {
        case MathFunction::Floor:
            // For -7 / 2, floor gives -4, while ceil and trunc give -3.
            mpz_fdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
            return q;
        case MathFunction::Ceil:
            mpz_cdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
            return q;
        case MathFunction::Trunc:
            mpz_tdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
            return q;
        default:
            return std::nullopt;
    }
}

}  // namespace ko::num
