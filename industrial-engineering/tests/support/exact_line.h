// The least-squares line through points read exactly, and its measures: the
// reference every regression and trend digit test judges printed digits by.
#pragma once

#include <gmpxx.h>
#include <mpfr.h>

#include <cstddef>
#include <vector>

#include "support/exact_digits.h"

namespace ie::procedures::testing {

struct ExactLine {
    mpq_class b, a, sse, y_bar;
    mpq_class r_squared = 0;  // 0 where the y's do not vary
    int sign = 0;             // of the x-y co-variation, the sign of r
    std::size_t n;

    ExactLine(const std::vector<double>& xs, const std::vector<double>& ys) : n(xs.size()) {
        mpq_class sx = 0, sy = 0;
        for (std::size_t i = 0; i < n; ++i)
            sx += exact(xs[i]), sy += exact(ys[i]);
        const mpq_class x_bar = sx / n;
        y_bar = sy / n;
        mpq_class s_xx = 0, s_xy = 0, s_yy = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const mpq_class dx = exact(xs[i]) - x_bar, dy = exact(ys[i]) - y_bar;
            s_xx += dx * dx, s_xy += dx * dy, s_yy += dy * dy;
        }
        b = s_xy / s_xx;
        a = y_bar - b * x_bar;
        sse = s_yy - s_xy * s_xy / s_xx;
        if (s_yy != 0) r_squared = s_xy * s_xy / (s_xx * s_yy);
        sign = sgn(s_xy);
    }

    [[nodiscard]] Mpfr r() const {
        Mpfr root(r_squared, 512);
        mpfr_sqrt(root.get(), root.get(), MPFR_RNDN);
        if (sign < 0) mpfr_neg(root.get(), root.get(), MPFR_RNDN);
        return root;
    }

    [[nodiscard]] Mpfr standard_error() const {
        Mpfr root(mpq_class(sse / (n - 2)), 512);
        mpfr_sqrt(root.get(), root.get(), MPFR_RNDN);
        return root;
    }
};

}  // namespace ie::procedures::testing
