/*
 * Fits a line in double-double in two passes, deviations and slope first and then the residuals
 * that need that slope, and separately judges, from the size of the terms subtracted, whether an
 * SSE worked out in plain doubles has lost its digits.
 */
#include "procedures/forecasting/centered_line.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace ie::procedures {

CenteredLine CenteredLine::of(std::span<const double> x, std::span<const double> y) {
    CenteredLine line;
    line.x_bar = mean_of(x);
    line.y_bar = mean_of(y);
    std::vector<DoubleDouble> dx(x.size());
    std::vector<DoubleDouble> dy(y.size());
    DoubleDouble s_xx;
    DoubleDouble s_xy;
    for (std::size_t i = 0; i < x.size(); ++i) {
        dx[i] = DoubleDouble(x[i]) - line.x_bar;
        dy[i] = DoubleDouble(y[i]) - line.y_bar;
        s_xx = s_xx + dx[i] * dx[i];
        s_xy = s_xy + dx[i] * dy[i];
    }
    // The x must vary, or s_xx is 0 here.
    line.b = s_xy / s_xx;
    DoubleDouble sse;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const DoubleDouble e = dy[i] - line.b * dx[i];
        sse = sse + e * e;
    }
    line.sse = sse.value();
    return line;
}

double CenteredLine::at(double x) const {
    return (y_bar + b * (DoubleDouble(x) - x_bar)).value();
}

bool residuals_cancelled(std::span<const double> x, std::span<const double> y, double a,
                         double b, double sse) {
    constexpr double ERROR_ROOM = 0x1p12;
    double magnitudes = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double m = std::fabs(y[i]) + std::fabs(a) + std::fabs(b * x[i]);
        magnitudes += m * m;
    }
    // Negated so that a NaN sse also counts as cancelled, as does equality: magnitudes of 4096
    // with an sse of 1 give true.
    return magnitudes > 0.0 && !(magnitudes < ERROR_ROOM * sse);
}

}  // namespace ie::procedures
