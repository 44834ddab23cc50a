#include "procedures/line_balancing/typed_line.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <vector>

#include "num/big_int_bits.h"
#include "num/decimal_text.h"
#include "sym/fraction_text.h"

namespace ie::procedures {

namespace {

// A typed value as whole digits times a power of ten: its shortest digits
// (at most 17, so they fit 64 bits) and the exponent of the last of them.
struct Decimal {
    std::uint64_t digits = 0;
    long exponent = 0;
};

Decimal decimal(double x) {
    const ko::num::ShortestDigits d = ko::num::shortest_digits(x);
    Decimal result;
    std::from_chars(d.digits().data(), d.digits().data() + d.digits().size(), result.digits);
    result.exponent = d.exponent - static_cast<long>(d.digit_count) + 1;
    return result;
}

mpz_class power_of_ten(long e) {
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e));
    return p;
}

// The exact sum of non-negative typed values: all brought to the finest
// exponent among them and added as integers, so no fraction is reduced on
// the way (a thousand task times cost a thousand integer additions).
mpq_class typed_sum(std::span<const double> xs) {
    std::vector<Decimal> terms;
    terms.reserve(xs.size());
    long finest = LONG_MAX;
    for (const double x : xs) {
        terms.push_back(decimal(x));
        if (terms.back().digits != 0) finest = std::min(finest, terms.back().exponent);
    }
    if (finest == LONG_MAX) return 0;
    std::vector<mpz_class> scales;  // 10^(exponent - finest), made as first needed
    mpz_class total = 0;
    for (const Decimal& t : terms) {
        if (t.digits == 0) continue;
        const auto shift = static_cast<std::size_t>(t.exponent - finest);
        while (scales.size() <= shift)
            scales.push_back(power_of_ten(static_cast<long>(scales.size())));
        static_assert(sizeof(unsigned long) == sizeof(std::uint64_t));
        mpz_addmul_ui(total.get_mpz_t(), scales[shift].get_mpz_t(), t.digits);
    }
    if (finest >= 0) return mpq_class(total * power_of_ten(finest));
    mpq_class sum(total, power_of_ten(-finest));
    sum.canonicalize();
    return sum;
}

}  // namespace

TypedLine typed_line(std::span<const double> task_times, double cycle_time, std::int64_t stations) {
    TypedLine line;
    // The shortest text keeps the order of the doubles, so the largest task
    // as typed is the largest double's.
    line.largest_task = *ko::sym::fraction_from_text(*std::ranges::max_element(task_times));
    line.cycle_time = *ko::sym::fraction_from_text(cycle_time);
    line.work = typed_sum(task_times);
    line.capacity = mpq_class(mpz_class(static_cast<long>(stations))) * line.cycle_time;
    return line;
}

double nearest(const mpq_class& x) {
    return ko::num::nearest_double(x.get_num(), x.get_den());
}

}  // namespace ie::procedures
