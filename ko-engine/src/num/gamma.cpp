#include "num/gamma.h"

#include <array>
#include <cmath>

#include "num/float_kernels.h"

namespace ko::num {

namespace {

constexpr double PI = 3.141592653589793;
constexpr double LOG_PI = 1.1447298858494002;

// The Lanczos parameter and g - 0.5, both exact in a double.
constexpr double LANCZOS_G = 6.024680040776729583740234375;
constexpr double LANCZOS_G_MINUS_HALF = 5.524680040776729583740234375;

// The approximation is a ratio of polynomials in a: the numerator's
// coefficients, and the denominator a(a+1)...(a+11) expanded (its coefficients
// are exact integers).
constexpr std::array<double, 13> LANCZOS_NUM = {
    23531376880.41076,  42919803642.6491,   35711959237.35567,  17921034426.03721,
    6039542586.352028,  1439720407.3117216, 248874557.86205417, 31426415.585400194,
    2876370.6289353725, 186056.26539522348, 8071.672002365816,  210.82427775157936,
    2.5066282746310002,
};
constexpr std::array<double, 13> LANCZOS_DEN = {
    0.0,       39916800.0, 120543840.0, 150917976.0, 105258076.0, 45995730.0, 13339535.0,
    2637558.0, 357423.0,   32670.0,     1925.0,      66.0,        1.0,
};

// Gamma of the integers 1 to 23, i.e. 0! to 22!: every one is exact in a double.
constexpr std::array<double, 23> FACTORIALS = {
    1.0,
    1.0,
    2.0,
    6.0,
    24.0,
    120.0,
    720.0,
    5040.0,
    40320.0,
    362880.0,
    3628800.0,
    39916800.0,
    479001600.0,
    6227020800.0,
    87178291200.0,
    1307674368000.0,
    20922789888000.0,
    355687428096000.0,
    6402373705728000.0,
    121645100408832000.0,
    2432902008176640000.0,
    51090942171709440000.0,
    1124000727777607680000.0,
};

// Beyond this the reflection's 1/(Gamma(a) sin(pi a)) underflows and Gamma(a)
// itself overflows.
constexpr double GAMMA_HUGE = 200.0;
// Below this Gamma(x) equals 1/x to double precision.
constexpr double GAMMA_TINY = 1e-20;
// From here pow(y, a - 0.5) overflows on its own; it is taken as a square.
constexpr double GAMMA_SPLIT_POW = 140.0;

// The Lanczos ratio for a > 0. Horner's rule in a for small a; in 1/a for large
// a, where the plain form would overflow.
double lanczos_ratio(double a) {
    double num = 0.0;
    double den = 0.0;
    if (a < 5.0) {
        for (int i = 12; i >= 0; --i) {
            num = num * a + LANCZOS_NUM[i];
            den = den * a + LANCZOS_DEN[i];
        }
    } else {
        for (int i = 0; i <= 12; ++i) {
            num = num / a + LANCZOS_NUM[i];
            den = den / a + LANCZOS_DEN[i];
        }
    }
    return num / den;
}

// sin(pi x) for finite x, exact at the integers and half-integers: the
// argument is reduced to [0, 2) and then to within a quarter period of zero.
double sin_pi_f64(double x) {
    const double y = std::fmod(std::fabs(x), 2.0);
    const int n = static_cast<int>(std::round(2.0 * y));
    double r = 0.0;
    switch (n) {
        case 0:
            r = std::sin(PI * y);
            break;
        case 1:
            r = std::cos(PI * (y - 0.5));
            break;
        case 2:
            r = std::sin(PI * (1.0 - y));
            break;
        case 3:
            r = -std::cos(PI * (y - 1.5));
            break;
        case 4:
            r = std::sin(PI * (y - 2.0));
            break;
    }
    return (std::signbit(x) ? -1.0 : 1.0) * r;
}

std::expected<double, MathError> finite_or_range_error(double r) {
    if (std::isinf(r)) return std::unexpected(MathError::Range);
    return r;
}

}  // namespace

std::expected<double, MathError> gamma_f64(double x) {
    if (std::isnan(x) || x == HUGE_VAL) return x;
    if (std::isinf(x)) return std::unexpected(MathError::Domain);
    if (x == 0.0) return std::unexpected(MathError::Domain);
    if (x == std::floor(x)) {
        if (x < 0.0) return std::unexpected(MathError::Domain);
        if (x <= static_cast<double>(FACTORIALS.size()))
            return FACTORIALS[static_cast<std::size_t>(x) - 1];
    }
    const double a = std::fabs(x);
    if (a < GAMMA_TINY) return finite_or_range_error(1.0 / x);
    if (a > GAMMA_HUGE) {
        if (x < 0.0) return 0.0 / sin_pi_f64(x);  // a zero with the sign of Gamma(x)
        return std::unexpected(MathError::Range);
    }

    // y = a + g - 0.5 and z, the rounding error of that sum, scaled so that
    // y^(a-0.5) * e^-y can be corrected by a factor (1 + z).
    const double y = a + LANCZOS_G_MINUS_HALF;
    double z =
        a > LANCZOS_G_MINUS_HALF ? (y - a) - LANCZOS_G_MINUS_HALF : (y - LANCZOS_G_MINUS_HALF) - a;
    z = z * LANCZOS_G / y;

    double r = 0.0;
    if (x < 0.0) {
        // Reflection: Gamma(x) = -pi / (sin(pi a) a Gamma(a)).
        r = num::exp_kernel(y) * ((-PI / sin_pi_f64(a)) / a) / lanczos_ratio(a);
        r = r - z * r;
        if (a < GAMMA_SPLIT_POW) {
            r = r / num::pow_kernel(y, a - 0.5);
        } else {
            const double s = num::pow_kernel(y, a / 2.0 - 0.25);
            r = r / s / s;
        }
    } else {
        r = lanczos_ratio(a) / num::exp_kernel(y);
        r = z * r + r;
        if (a < GAMMA_SPLIT_POW) {
            r = r * num::pow_kernel(y, a - 0.5);
        } else {
            const double s = num::pow_kernel(y, a / 2.0 - 0.25);
            r = r * s * s;
        }
    }
    return finite_or_range_error(r);
}

std::expected<double, MathError> lgamma_f64(double x) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return HUGE_VAL;
    if (x == std::floor(x) && x <= 2.0) {
        if (x <= 0.0) return std::unexpected(MathError::Domain);
        return 0.0;  // lgamma(1) = lgamma(2) = 0
    }
    const double a = std::fabs(x);
    if (a < GAMMA_TINY) return -num::log_kernel(a);

    double r = num::log_kernel(lanczos_ratio(a)) - LANCZOS_G +
               (num::log_kernel((LANCZOS_G + a) - 0.5) - 1.0) * (a - 0.5);
    if (x < 0.0) {
        // Reflection: log|Gamma(x)| = log(pi) - log|sin(pi a)| - log(a) - log Gamma(a).
        r = LOG_PI - num::log_kernel(std::fabs(sin_pi_f64(a))) - num::log_kernel(a) - r;
    }
    return finite_or_range_error(r);
}

}  // namespace ko::num
