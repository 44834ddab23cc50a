/*
 * Computes a fitted line's squared error from deviations about the means in double-double, and
 * separately tests whether an error summed in plain doubles has lost too many digits to keep.
 */
#include "procedures/forecasting/residual_sum_of_squares.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "procedures/double_double.h"

namespace ie::procedures {

double residual_sum_of_squares(std::span<const double> x, std::span<const double> y) {
    const DoubleDouble x_bar = mean_of(x);
    const DoubleDouble y_bar = mean_of(y);
    std::vector<DoubleDouble> dx(x.size());
    std::vector<DoubleDouble> dy(y.size());
    DoubleDouble s_xx;
    DoubleDouble s_xy;
    for (std::size_t i = 0; i < x.size(); ++i) {
        dx[i] = DoubleDouble(x[i]) - x_bar;
        dy[i] = DoubleDouble(y[i]) - y_bar;
        s_xx = s_xx + dx[i] * dx[i];
        s_xy = s_xy + dx[i] * dy[i];
    }
    // The x values must vary: equal ones leave s_xx at 0 or rounding noise, so no usable slope.
    const DoubleDouble b = s_xy / s_xx;
    DoubleDouble sse;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const DoubleDouble e = dy[i] - b * dx[i];
        sse = sse + e * e;
    }
    return sse.value();
}

bool residuals_cancelled(std::span<const double> x, std::span<const double> y, double a,
                         double b, double sse) {
    constexpr double ERROR_ROOM = 0x1p12;
    double magnitudes = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double m = std::fabs(y[i]) + std::fabs(a) + std::fabs(b * x[i]);
        magnitudes += m * m;
    }
    // Written as a negated comparison so that a NaN sse also gives true. With sse 1, magnitudes of
    // 5000 pass the 4096 limit and give true.
    return magnitudes > 0.0 && !(magnitudes < ERROR_ROOM * sse);
}

}  // namespace ie::procedures
