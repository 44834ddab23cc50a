/*
 * Computes the cumulative probability, density, z-score and inverse of a normal distribution, and
 * reports refusals as values. normal_dist_apply passes the argument to the function of the chosen
 * method and itself checks only the range of p. The checks on sigma are separate functions that a
 * caller must run first, since the formulas divide by sigma or its square untested. The inverse
 * picks one of three regions by p and evaluates a ratio of two polynomials from the constant
 * tables.
 */
#include "num/normal_dist.h"

#include <array>
#include <cmath>

#include "num/float_kernels.h"

namespace ko::num {

namespace {

constexpr double SQRT_2 = 1.4142135623730951;
constexpr double TAU = 6.283185307179586;  // 2 pi

// Wichura, "Algorithm AS 241: The percentage points of the normal
// distribution", Applied Statistics 37 (1988), PPND16: three rational
// approximations of degree 7, coefficients from the lowest power up; each
// denominator's constant term is 1.

// Central region, |p - 0.5| <= 0.425, in r = 0.180625 - q^2.
constexpr std::array<double, 8> CENTRAL_NUM = {
    3.3871328727963666080e0,  1.3314166789178437745e+2, 1.9715909503065514427e+3,
    1.3731693765509461125e+4, 4.5921953931549871457e+4, 6.7265770927008700853e+4,
    3.3430575583588128105e+4, 2.5090809287301226727e+3,
};
// The constant term 1 is stored, not implied, so that horner can take numerator and denominator
// alike as eight coefficients. Order matters: entry i multiplies r^i.
constexpr std::array<double, 8> CENTRAL_DEN = {
    1.0,
    4.2313330701600911252e+1,
    6.8718700749205790830e+2,
    5.3941960214247511077e+3,
    2.1213794301586595867e+4,
    3.9307895800092710610e+4,
    2.8729085735721942674e+4,
    5.2264952788528545610e+3,
};

// Intermediate tail, r = sqrt(-log(min(p, 1 - p))) <= 5, in r - 1.6.
constexpr std::array<double, 8> NEAR_TAIL_NUM = {
    1.42343711074968357734e0,  4.63033784615654529590e0,  5.76949722146069140550e0,
    3.64784832476320460504e0,  1.27045825245236838258e0,  2.41780725177450611770e-1,
    2.27238449892691845833e-2, 7.74545014278341407640e-4,
};
constexpr std::array<double, 8> NEAR_TAIL_DEN = {
    1.0,
    2.05319162663775882187e0,
    1.67638483018380384940e0,
    6.89767334985100004550e-1,
    1.48103976427480074590e-1,
    1.51986665636164571966e-2,
    5.47593808499534494600e-4,
    1.05075007164441684324e-9,
};

// Far tail, r > 5, in r - 5.
constexpr std::array<double, 8> FAR_TAIL_NUM = {
    6.65790464350110377720e0,  5.46378491116411436990e0,  1.78482653991729133580e0,
    2.96560571828504891230e-1, 2.65321895265761230930e-2, 1.24266094738807843860e-3,
    2.71155556874348757815e-5, 2.01033439929228813265e-7,
};
constexpr std::array<double, 8> FAR_TAIL_DEN = {
    1.0,
    5.99832206555887937690e-1,
    1.36929880922735805310e-1,
    1.48753612908506148525e-2,
    7.86869131145613259100e-4,
    1.84631831751005468180e-5,
    1.42151175831644588870e-7,
    2.04426310338993978564e-15,
};

// The polynomial by Horner's rule from the highest power down.
double horner(const std::array<double, 8>& c, double r) {
    // After the step for i, s holds c[i] + c[i+1] r + ... + c[7] r^(7-i), so the last step leaves
    // the whole polynomial.
    double s = c[7];
    for (int i = 6; i >= 0; --i)
        s = s * r + c[i];
    return s;
}

constexpr double CENTRAL_HALF_WIDTH = 0.425;
constexpr double CENTRAL_R0 = 0.180625;  // 0.425^2
// This is both the border between the tails and the shift of the far one. r = 5 means a tail
// probability of exp(-25), about 1.4e-11.
constexpr double NEAR_TAIL_LIMIT = 5.0;
constexpr double NEAR_TAIL_SHIFT = 1.6;

}  // namespace

std::string_view normal_dist_message(NormalDistError e) {
    switch (e) {
        case NormalDistError::SigmaNegative:
            return "sigma must be non-negative";
        case NormalDistError::CdfSigmaZero:
            return "cdf() not defined when sigma is zero";
        case NormalDistError::PdfSigmaZero:
            return "pdf() not defined when sigma is zero";
        case NormalDistError::ZscoreSigmaZero:
            return "zscore() not defined when sigma is zero";
        case NormalDistError::POutOfRange:
            return "p must be in the range 0.0 < p < 1.0";
    }
    return {};
}

std::optional<NormalDistMethod> normal_dist_method_named(std::string_view name) {
    if (name == "cdf") return NormalDistMethod::Cdf;
    if (name == "pdf") return NormalDistMethod::Pdf;
    if (name == "inv_cdf") return NormalDistMethod::InvCdf;
    if (name == "zscore") return NormalDistMethod::Zscore;
    return std::nullopt;
}

std::optional<NormalDistError> normal_sigma_error(double sigma) {
    // Zero and NaN pass. Zero is left to each method's own check, because inv_cdf accepts it.
    if (sigma < 0.0) return NormalDistError::SigmaNegative;
    return std::nullopt;
}

std::optional<NormalDistError> normal_method_sigma_error(NormalDistMethod method, double sigma) {
    switch (method) {
        case NormalDistMethod::Cdf:
            if (sigma == 0.0) return NormalDistError::CdfSigmaZero;
            break;
        case NormalDistMethod::Pdf:
            // The square is tested because the density divides by it, and it can underflow: sigma
            // = 1e-200 is not zero, but its square is.
            if (sigma * sigma == 0.0) return NormalDistError::PdfSigmaZero;
            break;
        case NormalDistMethod::Zscore:
            if (sigma == 0.0) return NormalDistError::ZscoreSigmaZero;
            break;
        case NormalDistMethod::InvCdf:
            // The inverse multiplies by sigma and never divides by it, so sigma = 0 simply gives
            // mu.
            break;
    }
    return std::nullopt;
}

std::expected<double, NormalDistError> normal_dist_apply(NormalDistMethod method, double x,
                                                         double mu, double sigma) {
    switch (method) {
        case NormalDistMethod::Cdf:
            return normal_cdf(x, mu, sigma);
        case NormalDistMethod::Pdf:
            return normal_pdf(x, mu, sigma);
        case NormalDistMethod::Zscore:
            return normal_zscore(x, mu, sigma);
        case NormalDistMethod::InvCdf:
            // The inverse is infinite at 0 and 1, and normal_inv_cdf does not test for them
            // itself.
            if (x <= 0.0 || x >= 1.0) return std::unexpected(NormalDistError::POutOfRange);
            return normal_inv_cdf(x, mu, sigma);
    }
    return std::unexpected(NormalDistError::POutOfRange);  // unreachable
}

double normal_cdf(double x, double mu, double sigma) {
    // erf runs from -1 to 1, which the sum and the halving map to 0 to 1; x = mu gives erf(0) = 0
    // and so 0.5.
    return (std::erf((x - mu) / (sigma * SQRT_2)) + 1.0) * 0.5;
}

double normal_pdf(double x, double mu, double sigma) {
    const double variance = sigma * sigma;
    const double d = x - mu;
    // The minus sign sits in the divisor, so the exponent is never above zero. For x = mu and
    // sigma = 1 this is 1 / sqrt(2 pi), about 0.3989.
    return num::exp_kernel(d * d / (-2.0 * variance)) / std::sqrt(variance * TAU);
}

double normal_zscore(double x, double mu, double sigma) {
    return (x - mu) / sigma;
}

double normal_inv_cdf(double p, double mu, double sigma) {
    const double q = p - 0.5;
    // This region covers p from about 0.075 to 0.925. r depends only on q squared, so the factor q
    // alone gives x its sign, and p = 0.5 gives exactly mu.
    if (std::fabs(q) <= CENTRAL_HALF_WIDTH) {
        const double r = CENTRAL_R0 - q * q;
        const double x = (q * horner(CENTRAL_NUM, r)) / horner(CENTRAL_DEN, r);
        return mu + sigma * x;
    }
    // The tails in the distance from the nearer end; a NaN q takes 1 - p and then
    // the far tail, and stays NaN.
    double r = q <= 0.0 ? p : 1.0 - p;
    // Taking p itself in the lower tail keeps a value such as 1e-300, which 1 - p would lose. For
    // p = 0.01, -log(r) is 4.605 and its root 2.146, so the near tail is used with 2.146 - 1.6 =
    // 0.546.
    r = std::sqrt(-num::log_kernel(r));
    double x = 0.0;
    if (r <= NEAR_TAIL_LIMIT) {
        r = r - NEAR_TAIL_SHIFT;
        x = horner(NEAR_TAIL_NUM, r) / horner(NEAR_TAIL_DEN, r);
    } else {
        r = r - NEAR_TAIL_LIMIT;
        x = horner(FAR_TAIL_NUM, r) / horner(FAR_TAIL_DEN, r);
    }
    // The tail ratios give the distance from the centre as a positive number, so the lower half
    // needs its sign back: p = 0.01 gives about -2.326.
    if (q < 0.0) x = -x;
    return mu + sigma * x;
}

}  // namespace ko::num
