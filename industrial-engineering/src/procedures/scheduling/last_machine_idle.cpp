#include "procedures/scheduling/last_machine_idle.h"

#include <gmpxx.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "num/big_int_bits.h"

namespace ie::procedures {

namespace {

// Every time is a whole multiple of 2^lowest, the last bit of the finest
// time: completion times and waits are then sums, maxima and differences of
// integers, exact.
using Rows = std::vector<std::vector<double>>;

// The exponent of the last bit of x (not 0): 52 below its leading bit, never
// below that of the least subnormal.
int last_bit(double x) {
    return std::max(std::ilogb(x) - 52, -1074);
}

// A non-negative time in units of 2^lowest (lowest at most its last bit).
template <class Int>
Int units(double x, int lowest) {
    if (x == 0.0) return Int(0);
    const int e = last_bit(x);
    Int v = Int(static_cast<std::int64_t>(std::ldexp(x, -e)));
    v <<= static_cast<unsigned>(e - lowest);
    return v;
}

mpz_class as_mpz(const mpz_class& v) {
    return v;
}
mpz_class as_mpz(unsigned __int128 v) {
    mpz_class high = static_cast<unsigned long>(static_cast<std::uint64_t>(v >> 64));
    mpz_class low = static_cast<unsigned long>(static_cast<std::uint64_t>(v));
    return (high << 64) + low;
}

// The recursion and the waits in units of 2^lowest: in 128-bit integers when
// the largest completion time fits them (times typed with a few digits), else
// in GMP's.
template <class Int>
mpz_class idle_units(const Rows& rows, int lowest) {
    const std::size_t m = rows.front().size();
    std::vector<Int> previous(m, Int(0));
    std::vector<Int> row(m, Int(0));
    Int idle = 0;
    for (const std::vector<double>& t : rows) {
        Int left = 0;
        for (std::size_t j = 0; j < m; ++j) {
            left = std::max(previous[j], left) + units<Int>(t[j], lowest);
            row[j] = left;
        }
        if (m > 1 && previous[m - 1] < row[m - 2]) idle += row[m - 2] - previous[m - 1];
        previous.swap(row);
    }
    return as_mpz(idle);
}

}  // namespace

double last_machine_idle(const Rows& rows) {
    if (rows.empty()) return 0.0;  // no order: the float road has failed already
    // The finest last bit, and the bits the largest completion time can take:
    // the largest time's leading bit and one bit for each doubling of the count.
    int lowest = INT_MAX;
    double largest = 0.0;
    std::size_t count = 0;
    for (const std::vector<double>& t : rows)
        for (const double x : t) {
            ++count;
            if (x == 0.0) continue;
            lowest = std::min(lowest, last_bit(x));
            largest = std::max(largest, x);
        }
    if (largest == 0.0) return 0.0;
    const int bits = std::ilogb(largest) + 1 - lowest + static_cast<int>(std::bit_width(count));
    const mpz_class idle = bits < 127 ? idle_units<unsigned __int128>(rows, lowest)
                                      : idle_units<mpz_class>(rows, lowest);
    mpz_class scale = 1;
    if (lowest >= 0) return ko::num::nearest_double(idle << static_cast<unsigned>(lowest), scale);
    scale <<= static_cast<unsigned>(-lowest);
    return ko::num::nearest_double(idle, scale);
}

}  // namespace ie::procedures
