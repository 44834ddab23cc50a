#!/usr/bin/env python3
"""Writes the expected number texts the pyfmt tests compare against.

The doubles are not stored: both this script and tests/pyfmt/test_doubles.h
draw them from the same seeded splitmix64 sequence, so the files hold only the
expected texts, one per line. Run once with CPython 3.11 from this folder:

    python3 make_expected_texts.py

float_repr.txt    repr(x) for the first 100000 doubles of seed REPR_SEED.
format_sig.txt    format(x, '.{n}g') for 10000 (x, n) draws of seed SIG_SEED.
format_fixed.txt  format(x, '.{p}f') for 10000 (x, p) draws of seed FIXED_SEED.
format_exp.txt    format(x, '.{p}e') for 10000 (x, p) draws of seed EXP_SEED.
"""
import struct

MASK = (1 << 64) - 1
REPR_SEED = 0x4B4F5256454C0001
SIG_SEED = 0x4B4F5256454C0002
FIXED_SEED = 0x4B4F5256454C0003
EXP_SEED = 0x4B4F5256454C0004


class SplitMix64:
    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)


def from_bits(bits):
    return struct.unpack('<d', struct.pack('<Q', bits))[0]


def next_double(rng, moderate=False):
    """One finite double from five families; moderate leaves out the arbitrary
    bit patterns, so |x| stays below 1e28."""
    kind = rng.next() % (4 if moderate else 5)
    b = rng.next()
    negative = b >> 63
    if kind == 0:  # scaled [1, 2): exponents -30..60, the repr layout boundaries
        e = (b >> 52) % 91 - 30
        return from_bits((negative << 63) | ((1023 + e) << 52) | (b & ((1 << 52) - 1)))
    if kind == 1:  # short decimals k / 10^j
        x = float(b % 1000000) / float(10 ** ((b >> 32) % 9))
    elif kind == 2:  # whole numbers k * 10^j, up to 1e28
        x = float(b % 1000000) * float(10 ** ((b >> 32) % 23))
    elif kind == 3:  # halves and eighths: rounding ties
        x = float(b % 100000) / float(2 ** ((b >> 32) % 4))
    elif kind == 4:  # any bit pattern but the non-finite ones
        bits = b
        if (bits >> 52) & 0x7FF == 0x7FF:
            bits &= ~(1 << 62)
        return from_bits(bits)
    return -x if negative else x


def main():
    rng = SplitMix64(REPR_SEED)
    with open('float_repr.txt', 'w') as out:
        for _ in range(100000):
            out.write(repr(next_double(rng)) + '\n')

    rng = SplitMix64(SIG_SEED)
    with open('format_sig.txt', 'w') as out:
        for _ in range(10000):
            x = next_double(rng)
            n = rng.next() % 20 + 1
            out.write(format(x, '.%dg' % n) + '\n')

    rng = SplitMix64(FIXED_SEED)
    with open('format_fixed.txt', 'w') as out:
        for _ in range(10000):
            x = next_double(rng, moderate=True)
            p = rng.next() % 12
            out.write(format(x, '.%df' % p) + '\n')

    rng = SplitMix64(EXP_SEED)
    with open('format_exp.txt', 'w') as out:
        for _ in range(10000):
            x = next_double(rng)
            p = rng.next() % 20
            out.write(format(x, '.%de' % p) + '\n')


if __name__ == '__main__':
    main()
