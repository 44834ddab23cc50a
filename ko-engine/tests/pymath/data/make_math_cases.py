#!/usr/bin/env python3
"""Writes math_cases.txt, the expected results of the maths module's
one-argument functions called by name on float values. Run once, by hand,
with CPython 3.11 on x86-64 Linux (glibc >= 2.28, a CPU with FMA), whose
math module computes with the same kernels as this runtime; the tests never
need Python.

    python3 make_math_cases.py > math_cases.txt
"""
import math

NAMES = ["exp","expm1","sinh","cosh","tanh","log","log2","log10","log1p","sqrt","sin","cos","tan",
 "asin","acos","atan","asinh","erf","erfc","acosh","atanh","fabs","radians","degrees","isnan","isinf",
 "isfinite","floor","ceil","trunc","gamma","lgamma"]
COMMON = [0.0, -0.0, math.inf, -math.inf, math.nan, 5e-324, -5e-324, 1e-20, -1e-20, 0.5, -0.5,
          1.0, -1.0, 2.0, -2.0, 3.7, -3.7, 100.0, 1e22, 1e300, -1e300, 1.7976931348623157e308]
EXTRA = {
 "exp":[709.0,709.782712893384,709.7827128933841,710.0,-745.1332191019411,-745.1332191019412,-746.0,-708.4,1e-16,0.69314718055994529],
 "expm1":[709.0,709.78,710.0,-37.0,-38.0,-40.0,1e-16,-1e-16,0.34657359028,-0.34657359028],
 "sinh":[710.0,710.4758600739439,710.476,-710.476,0.1,22.0,23.0],
 "cosh":[700.0,710.4758600739439,710.476,-710.476,1000.0,0.1,22.0],
 "tanh":[0.1,22.0,-22.0,0.55,1e-5],
 "log":[0.1,2.718281828459045,7.0,1e-310,0.9999999999999999,1.0000000000000002],
 "log2":[0.1,1024.0,3.0,1e-310,0.9999999999999999,1.0000000000000002],
 "log10":[0.1,1000.0,3.0,1e-310,1e23,1e-5],
 "log1p":[-0.9999999999999999,-1.0000000000000002,1e-17,-1e-17,0.4142135623730950,-0.2928932188134524],
 "sqrt":[0.25,2.0,1e-310,4.0],
 "sin":[3.141592653589793,1e16,1e300,0.7853981633974483],
 "cos":[3.141592653589793,1e16,1.5707963267948966],
 "tan":[1.5707963267948966,1e16],
 "asin":[0.9999999999999999,1.0000000000000002,-1.0000000000000002,0.1],
 "acos":[0.9999999999999999,1.0000000000000002,-1.0000000000000002,0.1],
 "atan":[1e16,-1e16,0.1],
 "asinh":[1e16,-1e300,0.1],
 "erf":[0.1,3.0,6.0,-6.0,-0.1],
 "erfc":[0.1,3.0,27.0,28.0,-6.0],
 "acosh":[1.0000000000000002,0.9999999999999999,1e16],
 "atanh":[0.9999999999999999,-0.9999999999999999,1.0000000000000002,0.1],
 "radians":[180.0,360.0,-90.0],
 "degrees":[3.141592653589793,1.5707963267948966],
 "floor":[-0.5,0.5,-1.5,1.5,4503599627370495.5,-4503599627370495.5,9.2e18,9.3e18,-9.3e18,9223372036854775808.0,-9223372036854775808.0],
 "ceil":[-0.5,0.5,-1.5,1.5,4503599627370495.5,-4503599627370495.5,9.2e18,9.3e18,-9.3e18,9223372036854775808.0,-9223372036854775808.0],
 "trunc":[-0.5,0.5,-1.5,1.5,4503599627370495.5,-4503599627370495.5,9.2e18,9.3e18,-9.3e18,9223372036854775808.0,-9223372036854775808.0],
 "gamma":[5.0,23.0,24.0,0.5,-0.5,-1.5,171.5,171.6243769563027,171.62437695630273,172.5,200.5,-200.5,-199.5,-170.5,-171.5,-184.5,1e-21,-1e-21,1e-309,-3.0,-1e300,141.0,139.5,140.0,5.524,6.5,-6.5,0.1,-0.1,2.5,30.5],
 "lgamma":[0.5,-0.5,-1.5,3.0,-3.0,1e-21,-1e-21,2.5,1e300,1e306,2.55e305,2.5e305,-1e300,-2.5,100.0,-100.5,4.5,5.0,0.1,-0.1],
}
def fmt_in(x):
    return repr(x)
def fmt_out(r):
    if isinstance(r,bool): return "bool " + repr(r)
    if isinstance(r,int): return "int " + str(r)
    return repr(r)
print("# The maths module's one-argument functions on floats, one case a line:")
print("#   <id> <function> <argument> -> <result>")
print("# where <result> is a float repr, \"int <decimal>\", \"bool True|False\",")
print("# \"ValueError <message>\" or \"OverflowError\". Computed with CPython 3.11's")
print("# math module on x86-64 Linux (glibc 2.36, FMA), whose kernels are this")
print("# runtime's. Left out: asin and acos of NaN, which CPython answers with NaN")
print("# where this runtime raises a domain error (tested by hand).")
for name in NAMES:
    f = getattr(math, name)
    print()
    print("# " + name)
    xs = COMMON + EXTRA.get(name, [])
    seen=set(); n=0
    for x in xs:
        key = (math.copysign(1,x), x) if not math.isnan(x) else "nan"
        if key in seen: continue
        seen.add(key)
        if name in ("asin","acos") and math.isnan(x): continue
        try:
            res = fmt_out(f(x))
        except ValueError as e:
            res = "ValueError " + str(e)
        except OverflowError:
            res = "OverflowError"
        n+=1
        print(f"{name}{n:04d} {name} {fmt_in(x)} -> {res}")
