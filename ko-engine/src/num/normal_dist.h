// The normal distribution N(mu, sigma) on doubles: cumulative distribution,
// density, inverse cumulative distribution (Wichura's AS 241, PPND16) and z-score,
// with the refusals of Python's NormalDist as values. The runtime always calls
// these with mu = 0 and sigma = 1; the checks on sigma still run, in this order:
// normal_sigma_error, the method name, normal_method_sigma_error, the argument's
// conversion, normal_dist_apply.
#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

namespace ko::num {

enum class NormalDistMethod : std::uint8_t { Cdf, Pdf, InvCdf, Zscore };

enum class NormalDistError : std::uint8_t {
    SigmaNegative,    // "sigma must be non-negative"
    CdfSigmaZero,     // "cdf() not defined when sigma is zero"
    PdfSigmaZero,     // "pdf() not defined when sigma is zero"
    ZscoreSigmaZero,  // "zscore() not defined when sigma is zero"
    POutOfRange,      // "p must be in the range 0.0 < p < 1.0"
};

// The message of a refusal (a Value exception's text).
[[nodiscard]] std::string_view normal_dist_message(NormalDistError e);

// "cdf", "pdf", "inv_cdf" or "zscore"; nothing for any other name.
[[nodiscard]] std::optional<NormalDistMethod> normal_dist_method_named(std::string_view name);

// SigmaNegative for sigma < 0, the check made before the method name is looked at.
[[nodiscard]] std::optional<NormalDistError> normal_sigma_error(double sigma);

// The method's own check of sigma, made before its argument is converted: cdf and
// zscore refuse sigma = 0, pdf refuses sigma * sigma = 0; inv_cdf has none here.
[[nodiscard]] std::optional<NormalDistError> normal_method_sigma_error(NormalDistMethod method,
                                                                       double sigma);

// The method applied to x (p for inv_cdf, which refuses p <= 0 or p >= 1 with
// POutOfRange; a NaN p passes and gives NaN). Assumes the sigma checks passed.
[[nodiscard]] std::expected<double, NormalDistError> normal_dist_apply(NormalDistMethod method,
                                                                       double x, double mu,
                                                                       double sigma);

// P(X <= x) = (erf((x - mu) / (sigma sqrt 2)) + 1) / 2.
[[nodiscard]] double normal_cdf(double x, double mu, double sigma);

// The density at x: exp((x - mu)^2 / (-2 sigma^2)) / sqrt(2 pi sigma^2).
[[nodiscard]] double normal_pdf(double x, double mu, double sigma);

// (x - mu) / sigma.
[[nodiscard]] double normal_zscore(double x, double mu, double sigma);

// The x with P(X <= x) = p, for 0 < p < 1 (NaN gives NaN), by AS 241: relative
// accuracy about 1e-16 over the whole range, down to p = 1e-300 and below.
[[nodiscard]] double normal_inv_cdf(double p, double mu, double sigma);

}  // namespace ko::num
