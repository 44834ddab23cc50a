#include "sym/power.h"

#include <limits>
#include <string>
#include <vector>

#include "num/big_int_bits.h"
#include "sym/function.h"
#include "sym/order.h"
#include "sym/sum_product.h"

namespace ko::sym {

namespace {

constexpr unsigned long LAST_TRIAL_DIVISOR = 99'999;
constexpr unsigned long ROOT_DEGREE_LIMIT = 1UL << 32;

// The primes among the trial divisors, ascending, and their product.
struct TrialPrimes {
    std::vector<unsigned long> primes;
    mpz_class product;
};

const TrialPrimes& trial_primes() {
    static const TrialPrimes table = [] {
        TrialPrimes t;
        std::vector<bool> composite(LAST_TRIAL_DIVISOR + 1, false);
        t.product = 1;
        for (unsigned long d = 2; d <= LAST_TRIAL_DIVISOR; ++d) {
            if (composite[d]) continue;
            t.primes.push_back(d);
            t.product *= d;
            for (unsigned long m = d * d; m <= LAST_TRIAL_DIVISOR; m += d)
                composite[m] = true;
        }
        return t;
    }();
    return table;
}

bool fits_i64(const mpz_class& n) {
    return mpz_fits_slong_p(n.get_mpz_t()) != 0;
}

bool is_even_integer(const mpq_class& q) {
    return is_integer(q) && mpz_even_p(q.get_num_mpz_t()) != 0;
}

// n ** e for e >= 0 within the size limit; nothing beyond it.
std::optional<mpz_class> int_pow(const mpz_class& n, std::uint64_t e) {
    if (abs(n) == 1) return (n < 0 && e % 2 == 1) ? mpz_class(-1) : mpz_class(1);
    if (!num::power_fits(n, e)) return std::nullopt;
    mpz_class r;
    mpz_pow_ui(r.get_mpz_t(), n.get_mpz_t(), static_cast<unsigned long>(e));
    return r;
}

// b ** k exactly for a non-zero b and any 64-bit k; nothing beyond the size limit.
std::optional<mpq_class> exact_rational_power(const mpq_class& b, long k) {
    const mpq_class base = k < 0 ? mpq_class(1 / b) : b;
    const std::uint64_t m = k < 0 ? -static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    auto num = int_pow(base.get_num(), m);
    auto den = int_pow(base.get_den(), m);
    if (!num || !den) return std::nullopt;
    // Powers of coprime integers stay coprime, and the denominator stays positive.
    mpq_class r;
    r.get_num() = std::move(*num);
    r.get_den() = std::move(*den);
    return r;
}

// The zero base: 0 for a positive exponent, zoo for a negative one.
SymExpr zero_power(const mpq_class& p) {
    return sgn(p) < 0 ? SymExpr::zoo() : SymExpr::integer(0);
}

}  // namespace

PowerFactor extract_power_factor(const mpz_class& n0, unsigned long q) {
    mpz_class n = n0;
    mpz_class s = 1;
    // No d >= 2 has d**q <= n once q passes the bit length of n.
    if (q > num::bit_length(n)) return {s, n};
    // A whole q-th power keeps only whole q-th powers after any divisor has
    // taken its share, so the last root test would take all of it anyway.
    mpz_class r;
    if (mpz_root(r.get_mpz_t(), n.get_mpz_t(), q) != 0) return {r, 1};
    // Of the trial divisors only primes can take a share: a composite d comes
    // after its prime factors, which have left each a multiplicity below q.
    // The primes that divide n at all are read off one gcd, and each takes its
    // whole share in one division; the stop at d*d > n falls on the same
    // divisor, since n changes only where a prime takes a share.
    const TrialPrimes& trial = trial_primes();
    mpz_class dividing = gcd(n, trial.product);
    mpz_class stripped;
    mpz_class share;
    for (const unsigned long p : trial.primes) {
        if (dividing == 1 || mpz_class(p) * p > n) break;
        if (mpz_divisible_ui_p(dividing.get_mpz_t(), p) == 0) continue;
        mpz_divexact_ui(dividing.get_mpz_t(), dividing.get_mpz_t(), p);
        const mp_bitcnt_t multiplicity =
            mpz_remove(stripped.get_mpz_t(), n.get_mpz_t(), mpz_class(p).get_mpz_t());
        const unsigned long times = multiplicity / q;
        if (times == 0) continue;
        mpz_ui_pow_ui(share.get_mpz_t(), p, multiplicity % q);
        n = stripped * share;
        mpz_ui_pow_ui(share.get_mpz_t(), p, times);
        s *= share;
    }
    if (mpz_root(r.get_mpz_t(), n.get_mpz_t(), q) != 0) {
        s *= r;
        n = 1;
    }
    return {s, n};
}

std::optional<SymExpr> rational_pow(const mpq_class& b, const mpq_class& p) {
    if (is_integer(p)) {
        if (!fits_i64(p.get_num())) return std::nullopt;
        if (sgn(b) == 0) return zero_power(p);
        auto r = exact_rational_power(b, p.get_num().get_si());
        if (!r) return std::nullopt;
        return SymExpr::number(std::move(*r));
    }
    if (sgn(b) < 0) return std::nullopt;
    if (sgn(b) == 0) return zero_power(p);
    const mpz_class& n = p.get_num();
    const mpz_class& q = p.get_den();
    if (q >= ROOT_DEGREE_LIMIT) return std::nullopt;
    mpz_class k;
    mpz_fdiv_q(k.get_mpz_t(), n.get_mpz_t(), q.get_mpz_t());
    if (!fits_i64(k)) return std::nullopt;
    const mpz_class r = n - k * q;
    const unsigned long degree = q.get_ui();
    const unsigned long rest_power = r.get_ui();

    auto whole = exact_rational_power(b, k.get_si());
    if (!whole) return std::nullopt;
    const PowerFactor top = extract_power_factor(b.get_num(), degree);
    const PowerFactor bottom = extract_power_factor(b.get_den(), degree);
    mpz_class top_r;
    mpz_class bottom_r;
    mpz_pow_ui(top_r.get_mpz_t(), top.s.get_mpz_t(), rest_power);
    mpz_pow_ui(bottom_r.get_mpz_t(), bottom.s.get_mpz_t(), rest_power);
    mpq_class extracted(top_r, bottom_r);
    extracted.canonicalize();
    mpq_class c = *whole * extracted;

    mpq_class e(r, q);
    std::vector<SymExpr> roots;
    if (top.t != 1)
        roots.push_back(SymExpr::pow_node(SymExpr::number(mpq_class(top.t)), SymExpr::number(e)));
    if (bottom.t != 1) {
        roots.push_back(
            SymExpr::pow_node(SymExpr::number(mpq_class(bottom.t)), SymExpr::number(-e)));
    }
    if (roots.empty()) return SymExpr::number(std::move(c));
    SymExpr rest =
        roots.size() == 1 ? std::move(roots.front()) : SymExpr::mul_node(std::move(roots));
    return coefficient_times(std::move(c), std::move(rest));
}

SymExpr sym_pow(SymExpr b, SymExpr p) {
    if (b.is(SymKind::Nan) || p.is(SymKind::Nan)) return SymExpr::nan();
    if (is_number(p, 0)) return SymExpr::integer(1);
    if (is_number(p, 1)) return b;
    if (is_number(b, 1)) return SymExpr::integer(1);
    if (b.is(SymKind::E)) return sym_apply(FuncKind::Exp, std::move(p));
    if (b.is(SymKind::Zoo)) {
        if (!p.is(SymKind::Number)) return SymExpr::nan();
        return sgn(p.value()) < 0 ? SymExpr::integer(0) : SymExpr::zoo();
    }
    if (!p.is(SymKind::Number)) return SymExpr::pow_node(std::move(b), std::move(p));

    const mpq_class& q = p.value();
    if (b.is(SymKind::Func) && b.func() == FuncKind::Abs && is_even_integer(q)) {
        return sym_pow(b.arg(), std::move(p));
    }
    if (!b.is(SymKind::Pow)) {
        if (b.is(SymKind::Number)) {
            if (auto exact = rational_pow(b.value(), q)) return std::move(*exact);
            if (sgn(b.value()) == 0) return zero_power(q);
        }
    } else if (q == mpq_class(1, 2)) {
        const SymExpr& m = b.exponent();
        if (m.is(SymKind::Number) && sgn(m.value()) > 0 && is_even_integer(m.value()) &&
            !sym_is_number(b.base())) {
            return sym_pow(sym_apply(FuncKind::Abs, b.base()), SymExpr::number(m.value() / 2));
        }
    }
    if (is_integer(q)) {
        if (b.is(SymKind::Func) && b.func() == FuncKind::Exp) {
            return sym_apply(FuncKind::Exp, sym_mul2(b.arg(), std::move(p)));
        }
        if (b.is(SymKind::Pow)) return sym_pow(b.base(), sym_mul2(b.exponent(), std::move(p)));
        if (b.is(SymKind::Mul)) return sym_mul(pow_each(b.items(), p));
    }
    return SymExpr::pow_node(std::move(b), std::move(p));
}

std::vector<SymExpr> pow_each(std::span<const SymExpr> factors, const SymExpr& p) {
    std::vector<SymExpr> out;
    out.reserve(factors.size());
    for (const SymExpr& f : factors)
        out.push_back(sym_pow(f, p));
    return out;
}

SymExpr sym_sqrt(SymExpr x) {
    return sym_pow(std::move(x), SymExpr::ratio(1, 2));
}

bool sym_is_number(const SymExpr& e) {
    std::vector<std::string> names;
    sym_free_symbols(e, names);
    return names.empty();
}

}  // namespace ko::sym
