// Rolled throughput yield against its exact value where the yields lie a
// hair below 1 and the DPU, -ln of their product, is small.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "support/exact_answers.h"

namespace ie::testing {
namespace {

using procedures::testing::digits_right;
using procedures::testing::Mpfr;
using procedures::testing::typed;

constexpr mpfr_prec_t BITS = 512;

TEST(RolledYieldDigits, YieldsWithinTenToTheMinusKOfOne) {
    std::mt19937_64 rng(29);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 300; ++i) {
        const std::size_t n = 1 + rng() % 12;
        std::vector<double> ys(n);
        for (double& y : ys) {
            // k runs from 2 to 15, and each yield is 1 less a number from 1 to 10 times 10^-k: 2.5
            // with k = 2 gives 0.975.
            const int k = 2 + static_cast<int>(rng() % 14);
            y = typed(1 - typed(1 + unit(rng) * 9, 3) * std::pow(10.0, -k), k + 4);
        }
        SCOPED_TRACE("yields " + text_of(ys));
        const Answer answer = compute("ie_rolled_throughput_yield", {{"yields", numbers(ys)}});
        ASSERT_TRUE(answer.solved()) << answer.result.message;
        mpq_class product = 1;
        Mpfr dpu(BITS), log_y(BITS);
        for (const double y : ys) {
            // A double in [0.5, 1) is a multiple of 2^-53, so twelve factors can need 636 bits;
            // the rational keeps them all, where BITS would round.
            product *= exact(y);
            const Mpfr yield(exact(y), BITS);
            mpfr_log(log_y.get(), yield.get(), MPFR_RNDN);
            // The logs are summed one yield at a time with the sign turned: 0.99 and 0.98 add
            // 0.01005 and 0.02020 to give 0.03025. The sum relies on Mpfr(BITS) starting at zero.
            mpfr_sub(dpu.get(), dpu.get(), log_y.get(), MPFR_RNDN);
        }
        // The n-th root of the product is the geometric mean of the yields, irrational in general,
        // hence MPFR here and a rational for rty. With n = 1 the root is the yield itself.
        Mpfr normalized(product, BITS);
        mpfr_rootn_ui(normalized.get(), normalized.get(), static_cast<unsigned long>(n), MPFR_RNDN);
        EXPECT_TRUE(every_digit_right(answer.number("rty"), product))
            << digits_note("rty", answer.number("rty"), product);
        EXPECT_TRUE(digits_right(answer.number("normalized_yield"), normalized))
            << "normalized_yield " << answer.number("normalized_yield");
        EXPECT_TRUE(digits_right(answer.number("total_dpu"), dpu))
            << "total_dpu: printed " << ko::num::shortest_text(answer.number("total_dpu"))
            << ", exact about " << ko::num::shortest_text(dpu.to_double());
    }
}

}  // namespace
}  // namespace ie::testing
