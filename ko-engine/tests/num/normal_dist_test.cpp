/*
 * Tests a normal distribution's cdf, pdf, inv_cdf and zscore, chosen by a NormalDistMethod and
 * applied through normal_dist_apply, which gives a double or a NormalDistError. The checks on
 * sigma are tested on their own, in two layers: one for a negative sigma and one for what each
 * method cannot work with. Values are mostly taken at mean 0 and sigma 1, by hand-picked points
 * and then by a table.
 */
#include "num/normal_dist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "oracle_table.h"
#include "support/value_builders.h"

namespace ko::num {
namespace {

using py::testing::same_double;
using testing::hex_double;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::nan("");

// Applies a method at mean 0 and sigma 1. A refusal is recorded as a failure here, before NaN is
// returned in its place, so a caller that expects NaN cannot mistake a refusal for a result.
double standard(NormalDistMethod method, double x) {
    const auto r = normal_dist_apply(method, x, 0.0, 1.0);
    EXPECT_TRUE(r.has_value());
    return r.value_or(kNan);
}

TEST(NormalDist, MethodNames) {
    EXPECT_EQ(normal_dist_method_named("cdf"), NormalDistMethod::Cdf);
    EXPECT_EQ(normal_dist_method_named("pdf"), NormalDistMethod::Pdf);
    EXPECT_EQ(normal_dist_method_named("inv_cdf"), NormalDistMethod::InvCdf);
    EXPECT_EQ(normal_dist_method_named("zscore"), NormalDistMethod::Zscore);
    EXPECT_FALSE(normal_dist_method_named("ppf").has_value());
    EXPECT_FALSE(normal_dist_method_named("CDF").has_value());
}

TEST(NormalDist, Messages) {
    EXPECT_EQ(normal_dist_message(NormalDistError::SigmaNegative), "sigma must be non-negative");
    EXPECT_EQ(normal_dist_message(NormalDistError::CdfSigmaZero),
              "cdf() not defined when sigma is zero");
    EXPECT_EQ(normal_dist_message(NormalDistError::PdfSigmaZero),
              "pdf() not defined when sigma is zero");
    EXPECT_EQ(normal_dist_message(NormalDistError::ZscoreSigmaZero),
              "zscore() not defined when sigma is zero");
    EXPECT_EQ(normal_dist_message(NormalDistError::POutOfRange),
              "p must be in the range 0.0 < p < 1.0");
}

TEST(NormalDist, SigmaChecks) {
    // Only a sigma below zero is refused at this layer. Zero passes, with either sign, and is left
    // to the check for each method.
    EXPECT_EQ(normal_sigma_error(-1.0), NormalDistError::SigmaNegative);
    EXPECT_FALSE(normal_sigma_error(0.0).has_value());
    EXPECT_FALSE(normal_sigma_error(-0.0).has_value());
    EXPECT_FALSE(normal_sigma_error(1.0).has_value());
    EXPECT_EQ(normal_method_sigma_error(NormalDistMethod::Cdf, 0.0), NormalDistError::CdfSigmaZero);
    EXPECT_EQ(normal_method_sigma_error(NormalDistMethod::Zscore, 0.0),
              NormalDistError::ZscoreSigmaZero);
    // pdf looks at the variance, which underflows before sigma reaches zero.
    EXPECT_EQ(normal_method_sigma_error(NormalDistMethod::Pdf, 1e-200),
              NormalDistError::PdfSigmaZero);
    // The same sigma is fine for cdf, since 1e-200 itself is not zero; only its square, 1e-400,
    // underflows. inv_cdf accepts even a sigma of zero.
    EXPECT_FALSE(normal_method_sigma_error(NormalDistMethod::Cdf, 1e-200).has_value());
    EXPECT_FALSE(normal_method_sigma_error(NormalDistMethod::InvCdf, 0.0).has_value());
    for (NormalDistMethod m : {NormalDistMethod::Cdf, NormalDistMethod::Pdf,
                               NormalDistMethod::InvCdf, NormalDistMethod::Zscore}) {
        EXPECT_FALSE(normal_method_sigma_error(m, 1.0).has_value());
    }
}

TEST(NormalDist, CdfPdfAndZscore) {
    EXPECT_TRUE(same_double(standard(NormalDistMethod::Cdf, 0.0), 0.5));
    EXPECT_TRUE(same_double(standard(NormalDistMethod::Cdf, kInf), 1.0));
    EXPECT_TRUE(same_double(standard(NormalDistMethod::Cdf, -kInf), 0.0));
    EXPECT_TRUE(same_double(standard(NormalDistMethod::Cdf, 1.5), 0.9331927987311419));
    EXPECT_TRUE(same_double(standard(NormalDistMethod::Pdf, 0.0), 0.3989422804014327));
    EXPECT_TRUE(same_double(standard(NormalDistMethod::Zscore, 2.5), 2.5));
}

// The three regions of AS 241: central (|p - 0.5| <= 0.425), intermediate tail
// and far tail (sqrt(-log p) > 5).
TEST(NormalDist, InverseCdfRegions) {
    EXPECT_TRUE(same_double(standard(NormalDistMethod::InvCdf, 0.5), 0.0));
    // 0.975 is 0.475 from the middle, so it leaves the central region; sqrt(-log 0.025) is about
    // 1.92, which puts it in the intermediate tail. For 1e-300 the root is about 26.3, in the far
    // tail.
    EXPECT_TRUE(same_double(standard(NormalDistMethod::InvCdf, 0.975), 1.9599639845400536));
    // Not the exact mirror of the line above: the double 0.025 differs slightly from 1 - 0.975.
    EXPECT_TRUE(same_double(standard(NormalDistMethod::InvCdf, 0.025), -1.9599639845400538));
    EXPECT_TRUE(same_double(standard(NormalDistMethod::InvCdf, 1e-300), -37.0470962993612));
    EXPECT_TRUE(same_double(standard(NormalDistMethod::InvCdf, 5e-324), -38.46740561714434));
    EXPECT_TRUE(std::isnan(standard(NormalDistMethod::InvCdf, kNan)));
    EXPECT_TRUE(same_double(normal_inv_cdf(0.975, 10.0, 2.0), 10.0 + 2.0 * 1.9599639845400536));
}

TEST(NormalDist, InverseCdfRange) {
    // Both ends of the range are excluded. NaN is not listed because it is no range error: inv_cdf
    // passes it through as NaN.
    for (double p : {0.0, -0.0, 1.0, -0.5, 1.5, kInf, -kInf}) {
        SCOPED_TRACE(p);
        const auto r = normal_dist_apply(NormalDistMethod::InvCdf, p, 0.0, 1.0);
        ASSERT_FALSE(r.has_value());
        EXPECT_EQ(r.error(), NormalDistError::POutOfRange);
    }
}

TEST(NormalDist, MatchesCPythonTable) {
    int checked = 0;
    for (const testing::OracleRow& row : testing::read_oracle_table("normal_dist.txt")) {
        SCOPED_TRACE(row.id + " " + row.inputs.at(0) + "(" + row.inputs.at(1) + ")");
        const std::optional<NormalDistMethod> m = normal_dist_method_named(row.inputs.at(0));
        ASSERT_TRUE(m.has_value());
        // The table holds no mean or sigma; its rows are for mean 0 and sigma 1.
        const auto got = normal_dist_apply(*m, hex_double(row.inputs.at(1)), 0.0, 1.0);
        ++checked;
        if (row.results.at(0) == "p_range") {
            ASSERT_FALSE(got.has_value());
            EXPECT_EQ(got.error(), NormalDistError::POutOfRange);
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_TRUE(same_double(*got, hex_double(row.results.at(0))));
        }
    }
    // Guards against a shortened table, which would otherwise pass with few rows checked.
    EXPECT_GT(checked, 1000);
}

}  // namespace
}  // namespace ko::num
