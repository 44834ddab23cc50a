#!/usr/bin/env python3
"""Writes the expected-value tables of the number-kernel tests from CPython's math and
statistics modules. Run once, by hand, with CPython 3.11 on a machine whose C
library is glibc >= 2.28 on a CPU with FMA (the kernels' results are those of
that libm); the tests themselves never need Python.

    python3 make_oracle_tables.py   (writes the *.txt files beside this script)

Row formats (doubles as float.hex texts, integers in decimal or 0x hex):
    math_functions.txt   <id> <function> <x> -> <result>
        result: a double, True/False, or domain / overflow / nan_to_int
        (ValueError "math domain error", OverflowError, ValueError "cannot
        convert float NaN to integer"); floor/ceil/trunc give the integer as a
        double (always exact).
    big_int_log.txt      <id> <0x integer> -> <log> <log2> <log10>
    finite_double.txt    <id> <0x integer> -> True/False   (float(n) does not overflow)
    normal_dist.txt      <id> <method> <x> -> <result>
    comb.txt             <id> <n> <k> -> <decimal result> | too_large
    comb_digest.txt      <id> <n> <k> -> <bit length> <result mod 2^89-1>
"""
import math
import os
import random
import statistics

HERE = os.path.dirname(os.path.abspath(__file__))
rng = random.Random(0x4B4F5256454C4D41)

ONE_ARG = [
    "exp", "expm1", "sinh", "cosh", "tanh", "log", "log2", "log10", "log1p", "sqrt",
    "sin", "cos", "tan", "asin", "acos", "atan", "asinh", "erf", "erfc", "acosh", "atanh",
    "fabs", "radians", "degrees", "isnan", "isinf", "isfinite", "floor", "ceil", "trunc",
    "gamma", "lgamma",
]

INF = math.inf
SPECIALS = [
    0.0, -0.0, INF, -INF, math.nan, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0, 3.0, 10.0, -10.0, 0.1,
    1e-300, -1e-300, 5e-324, -5e-324, 2.2250738585072014e-308, 1e-20, -1e-20, 1e-16, 1e16,
    1e22, 1e300, -1e300, 1.7976931348623157e308, -1.7976931348623157e308, 709.782712893384,
    709.7827128933841, 710.0, -710.0, -745.1, 0.9999999999999999, 1.0000000000000002,
    -0.9999999999999999, -1.0000000000000002, 171.5, 172.5, -200.5, 200.5, 171.62, 4503599627370495.5,
    123.456, -123.456, 1e-8, -1e-8, 3.141592653589793, 1.5707963267948966, 0.425, 5.5, -5.5,
    23.0, 24.0, 22.5, -0.5000000000000001, 1e-5, 140.5, -140.5, -199.9, 2.5e-16, 0.7,
]


def log_uniform(lo_exp, hi_exp, signed=False):
    x = 10.0 ** rng.uniform(lo_exp, hi_exp)
    if signed and rng.random() < 0.5:
        x = -x
    return x


def random_bits_double():
    while True:
        x = float.fromhex("0x1.%013xp%+d" % (rng.getrandbits(52), rng.randint(-1074, 1023)))
        if rng.random() < 0.5:
            x = -x
        return x


def inputs_for(name):
    xs = list(SPECIALS)
    if name in ("exp", "expm1", "sinh", "cosh", "tanh"):
        xs += [rng.uniform(-750, 750) for _ in range(60)]
        xs += [rng.uniform(-1, 1) for _ in range(30)]
        xs += [log_uniform(-20, 0, True) for _ in range(20)]
    elif name in ("log", "log2", "log10", "log1p", "sqrt"):
        xs += [log_uniform(-323, 308) for _ in range(80)]
        xs += [1.0 + rng.uniform(-1e-6, 1e-6) for _ in range(20)]
        xs += [rng.uniform(-1, 1) for _ in range(20)]
        xs += [float(2 ** rng.randint(-1074, 1023)) for _ in range(10)]
        xs += [float(10 ** rng.randint(-300, 300)) for _ in range(10)]
    elif name in ("sin", "cos", "tan"):
        xs += [rng.uniform(-10, 10) for _ in range(40)]
        xs += [log_uniform(-10, 300, True) for _ in range(40)]
    elif name in ("asin", "acos", "atanh"):
        xs += [rng.uniform(-1, 1) for _ in range(60)]
        xs += [math.copysign(1 - log_uniform(-16, -1), rng.uniform(-1, 1)) for _ in range(10)]
    elif name in ("atan", "asinh", "fabs", "radians", "degrees"):
        xs += [log_uniform(-300, 300, True) for _ in range(40)]
        xs += [random_bits_double() for _ in range(40)]
    elif name in ("erf", "erfc"):
        xs += [rng.uniform(-30, 30) for _ in range(60)]
        xs += [rng.uniform(-3, 3) for _ in range(40)]
    elif name == "acosh":
        xs += [1 + log_uniform(-16, 300) for _ in range(60)]
    elif name in ("floor", "ceil", "trunc"):
        xs += [rng.uniform(-100, 100) for _ in range(30)]
        xs += [log_uniform(-5, 300, True) for _ in range(30)]
        xs += [random_bits_double() for _ in range(20)]
    elif name == "gamma":
        xs += [rng.uniform(-180, 180) for _ in range(80)]
        xs += [rng.uniform(0, 10) for _ in range(40)]
        xs += [rng.randint(-200, 200) + 0.5 for _ in range(20)]
        xs += [rng.randint(1, 180) + rng.choice([-1, 1]) * log_uniform(-15, -3) for _ in range(20)]
        xs += [log_uniform(-25, -15, True) for _ in range(10)]
        xs += [rng.uniform(-250, -200) for _ in range(5)] + [rng.uniform(171, 250) for _ in range(5)]
        xs += [float(n) for n in range(-3, 30)]
    elif name == "lgamma":
        xs += [rng.uniform(-200, 200) for _ in range(80)]
        xs += [rng.uniform(0, 10) for _ in range(40)]
        xs += [log_uniform(2, 308) for _ in range(30)]
        xs += [-log_uniform(2, 15) for _ in range(20)]
        xs += [log_uniform(-25, -15, True) for _ in range(10)]
        xs += [float(n) for n in range(-3, 30)]
    return xs


def hexf(x):
    return x.hex()


def math_result(name, x):
    try:
        r = getattr(math, name)(x)
    except ValueError as e:
        return "nan_to_int" if "NaN" in str(e) else "domain"
    except OverflowError:
        return "overflow"
    if isinstance(r, bool):
        return str(r)
    if isinstance(r, int):
        return hexf(float(r))
    return hexf(r)


def write_math_functions():
    lines = []
    for name in ONE_ARG:
        for i, x in enumerate(inputs_for(name)):
            # asin and acos of NaN are domain errors here, where CPython gives NaN;
            # those rows are tested by hand.
            if name in ("asin", "acos") and math.isnan(x):
                continue
            lines.append("%s%04d %s %s -> %s" % (name, i, name, hexf(x), math_result(name, x)))
    write("math_functions.txt", lines)


def big_int_cases():
    ns = [10 ** 400, 2 ** 1024, 2 ** 1024 - 1, 2 ** 1024 - 2 ** 970, 2 ** 1025 + 1, 10 ** 309,
          3 ** 2000, 7 * 2 ** 30000 + 12345]
    for _ in range(40):
        ns.append(rng.getrandbits(rng.randint(1025, 4000)) | (1 << 1024))
    # Leading bits at a rounding tie, just below and just above it.
    for _ in range(10):
        k = rng.randint(1030, 3000)
        top = rng.getrandbits(52) | (1 << 52)
        tie = (2 * top + 1) << (k - 54)
        ns += [tie, tie - 1, tie + 1]
    ns.append(((1 << 54) - 1) << 2000)  # all ones at the top: rounds up to a power of two
    return ns


def write_big_int_log():
    lines = []
    for i, n in enumerate(big_int_cases()):
        results = " ".join(math_result(name, n) for name in ("log", "log2", "log10"))
        lines.append("bigint%04d %s -> %s" % (i, hex(n), results))
    write("big_int_log.txt", lines)


def write_finite_double():
    ns = [2 ** 1023, 2 ** 1024 - 2 ** 970, 2 ** 1024 - 2 ** 970 - 1, 2 ** 1024 - 2 ** 971,
          2 ** 1024 - 1, 2 ** 1024, 2 ** 1025, 1, 2 ** 63, 2 ** 1000 + 1, 10 ** 308, 10 ** 309]
    ns += [(2 ** 1024 - 2 ** 970) - rng.getrandbits(960) for _ in range(10)]
    ns += [(2 ** 1024 - 2 ** 970) + rng.getrandbits(960) for _ in range(10)]
    lines = []
    for i, n in enumerate(ns):
        try:
            float(n)
            finite = True
        except OverflowError:
            finite = False
        lines.append("finite%04d %s -> %s" % (i, hex(n), finite))
    write("finite_double.txt", lines)


def write_normal_dist():
    nd = statistics.NormalDist()
    rows = []
    xs = list(SPECIALS) + [rng.uniform(-40, 40) for _ in range(100)]
    xs += [rng.uniform(-4, 4) for _ in range(100)]
    for method in ("cdf", "pdf", "zscore"):
        rows += [(method, x) for x in xs]
    ps = [0.5, 0.975, 0.025, 1e-300, 5e-324, 0.075, 0.925, 0.07500000000000001, 0.9249999999999999,
          math.exp(-25), 1.3887943864964021e-11, 1.388794386496402e-11, 1 - 2 ** -53, 2 ** -1074,
          0.0, 1.0, -0.5, 1.5, math.nan, INF, -INF, 0.1, 0.9, 0.3, 0.7, 1e-10, 1 - 1e-10]
    ps += [rng.random() for _ in range(200)]
    ps += [log_uniform(-323, -1) for _ in range(100)]
    ps += [1 - log_uniform(-16, -1) for _ in range(50)]
    rows += [("inv_cdf", p) for p in ps]
    lines = []
    for i, (method, x) in enumerate(rows):
        try:
            r = hexf(getattr(nd, method)(x))
        except statistics.StatisticsError:
            r = "p_range"
        lines.append("%s%04d %s %s -> %s" % (method, i, method, hexf(x), r))
    write("normal_dist.txt", lines)


def write_comb():
    big = 2 ** 63 - 1
    cases = [(5, 2), (5, 7), (60, 30), (100, 50), (big, 2), (big, 1), (big, 0), (big, big),
             (big, big - 2), (big, big - 1), (0, 0), (1, 1), (67, 33), (68, 34), (66, 33),
             (62, 31), (63, 31), (64, 32), (1000, 500), (3000, 1500), (2 ** 62, 1), (2 ** 62, 3),
             (2 ** 32, 2), (2 ** 32 + 1, 2), (2 ** 31, 3), (3037000500, 2), (3037000499, 2),
             (2642246, 3), (2642245, 3), (10 ** 18, 3), (10 ** 6, 20), (34, 17), (10 ** 6, 10 ** 6 - 1)]
    for _ in range(100):
        n = rng.randint(0, 200)
        cases.append((n, rng.randint(0, n + 2)))
    for _ in range(60):
        n = rng.randint(0, big)
        cases.append((n, rng.randint(0, 12)))
    for _ in range(40):
        n = rng.randint(0, 2 ** rng.randint(1, 62))
        cases.append((n, rng.randint(0, min(n, 80))))
    lines = []
    for i, (n, k) in enumerate(cases):
        lines.append("comb%04d %d %d -> %d" % (i, n, k, math.comb(n, k)))
    # Refused: more than 200000 factors, or a numerator beyond 2^22 bits.
    for i, (n, k) in enumerate([(10 ** 6, 300000), (10 ** 6, 200001), (2 ** 62, 70000),
                                (2 ** 62, 2 ** 62 - 70000), (big, 200000), (2 ** 40, 120000)]):
        lines.append("refused%04d %d %d -> too_large" % (i, n, k))
    write("comb.txt", lines)

    mersenne = 2 ** 89 - 1  # prime
    digests = []
    for i, (n, k) in enumerate([(400000, 200000), (2 ** 40, 100000), (10 ** 6, 200000),
                                (2 ** 62, 60000)]):
        c = math.comb(n, k)
        digests.append("digest%04d %d %d -> %d %d" % (i, n, k, c.bit_length(), c % mersenne))
    write("comb_digest.txt", digests)


def write(name, lines):
    with open(os.path.join(HERE, name), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    write_math_functions()
    write_big_int_log()
    write_finite_double()
    write_normal_dist()
    write_comb()
