// Attribute control charts: the worked examples to the last digit, the
// clipped limits (the np chart's as the int sample size), the flagged
// samples, the refusals in checking order, and the steps charged.
#include "procedures/statistical_process_control/attribute_control_charts.h"

#include <gtest/gtest.h>

#include <limits>

#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

const double nan = std::numeric_limits<double>::quiet_NaN();

RuntimeValue limits(RuntimeValue ucl, RuntimeValue lcl, RuntimeValue center, const char* sigma,
                    RuntimeValue sd) {
    return D({{S("ucl"), ucl}, {S("lcl"), lcl}, {S("center"), center}, {S(sigma), sd}});
}

TEST(AttributeControlCharts, WorkedExamples) {
    const struct {
        const char* what;
        ko::py::RuntimeResult got;
        RuntimeValue want;
    } rows[] = {
        {"p: 4% in samples of 100", ie_p_chart_limits(F(0.04), I(100)),
         limits(F(0.0987877538268), F(0.0), F(0.04), "sigma_p", F(0.0195959179423))},
        {"p: the upper limit clipped at 1.0", ie_p_chart_limits(F(0.5), I(4)),
         limits(F(1.0), F(0.0), F(0.5), "sigma_p", F(0.25))},
        {"np: 4% in samples of 100", ie_np_chart_limits(F(0.04), I(100)),
         limits(F(9.87877538268), F(0.0), F(4.0), "sigma_np", F(1.95959179423))},
        {"np: the upper limit clipped at the int sample size", ie_np_chart_limits(F(0.9), I(2)),
         limits(I(2), F(0.527207793864), F(1.8), "sigma_np", F(0.424264068712))},
        {"c: 9 defects, the lower limit exactly 0", ie_c_chart_limits(F(9)),
         limits(F(18.0), F(0.0), F(9.0), "sigma_c", F(3.0))},
        {"c: an int mean, the lower limit clipped", ie_c_chart_limits(I(4)),
         limits(F(10.0), F(0.0), F(4.0), "sigma_c", F(2.0))},
        {"u: 1.5 per unit in samples of 10", ie_u_chart_limits(F(1.5), F(10)),
         limits(F(2.66189500386), F(0.338104996138), F(1.5), "sigma_u", F(0.387298334621))},
        {"u: half a unit", ie_u_chart_limits(F(2), F(0.5)),
         limits(F(8.0), F(0.0), F(2.0), "sigma_u", F(2.0))},
        // u / n past the largest double or below the smallest normal one,
        // its square root a double again (values of a 50-digit evaluation).
        {"u: u / n = 1e600", ie_u_chart_limits(F(1e300), F(1e-300)),
         limits(F(4e300), F(0.0), F(1e300), "sigma_u", F(1e300))},
        {"u: a subnormal count of units", ie_u_chart_limits(F(1.5), F(1e-310)),
         limits(F(3.67423461417e155), F(0.0), F(1.5), "sigma_u", F(1.22474487139e155))},
        {"u: u / n = 1e-310, subnormal", ie_u_chart_limits(F(1e-300), F(1e10)),
         limits(F(3e-155), F(0.0), F(1e-300), "sigma_u", F(1e-155))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, ok(row.want)));
    }
}

// A p below the normal range, or a sample so large that p (1 - p) / n falls
// below it, once lost the digits of sigma_p (0.0 for the smallest double);
// against an 80-digit evaluation.
TEST(PChartLimits, AtTheFloatLimits) {
    const struct {
        double p;
        RuntimeValue n;
        double ucl, lcl, sigma;
    } rows[] = {
        {1e-320, I(100), 2.99998330073e-161, 0.0, 9.99994433576e-162},
        {std::numeric_limits<double>::denorm_min(), I(100), 6.66827624846e-163, 0.0,
         2.22275874949e-163},
        {1e-310, I(1), 3e-155, 0.0, 1e-155},
        {1e-300, POW2(1000), 1.91648090905e-300, 8.35190909501e-302, 3.0549363635e-301},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.p);
        EXPECT_TRUE(
            matches(ie_p_chart_limits(F(row.p), row.n), ok(D({{S("ucl"), F(row.ucl)},
                                                              {S("lcl"), F(row.lcl)},
                                                              {S("center"), F(row.p)},
                                                              {S("sigma_p"), F(row.sigma)}}))));
    }
}

TEST(PChartFromSamples, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue defectives, sample_size;
        RuntimeValue want;
    } rows[] = {
        {"sample 5 above the limit",
         L({F(3), F(5), F(2), F(4), F(12), F(3), F(4), F(2), F(5), F(3)}), I(100),
         D({{S("p_bar"), F(0.043)},
            {S("ucl"), F(0.103857127767)},
            {S("lcl"), F(0.0)},
            {S("out_of_control"), L({I(5)})},
            {S("count_out"), I(1)}})},
        {"sample 1 below the lower limit", L({F(10), F(50), F(50), F(50)}), I(100),
         D({{S("p_bar"), F(0.4)},
            {S("ucl"), F(0.546969384567)},
            {S("lcl"), F(0.253030615433)},
            {S("out_of_control"), L({I(1)})},
            {S("count_out"), I(1)}})},
        {"none outside", L({F(0), F(0), F(1)}), I(50),
         D({{S("p_bar"), F(0.00666666666667)},
            {S("ucl"), F(0.0411920196699)},
            {S("lcl"), F(0.0)},
            {S("out_of_control"), L({})},
            {S("count_out"), I(0)}})},
        // p-bar 0.5, sigma 0.5 / 3: the limits fall exactly on the samples' 0 and 1.
        {"points exactly on the limits are inside", L({F(0), F(9), F(0), F(9)}), I(9),
         D({{S("p_bar"), F(0.5)},
            {S("ucl"), F(1.0)},
            {S("lcl"), F(0.0)},
            {S("out_of_control"), L({})},
            {S("count_out"), I(0)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_p_chart_from_samples(row.defectives, row.sample_size), ok(row.want)));
    }
}

TEST(AttributeControlCharts, RefusalsInCheckingOrder) {
    const char* const not_whole =
        "each count of defectives must be a whole number no larger than the sample size";
    const char* const average = "the average fraction defective must lie strictly between 0 and 1";
    const struct {
        const char* what;
        ko::py::RuntimeResult got;
        const char* message;
    } rows[] = {
        {"p: p-bar 1", ie_p_chart_limits(I(1), I(100)),
         "p_bar must lie strictly between 0 and 1 (write 95% or 0.95)"},
        {"p: p-bar 0", ie_p_chart_limits(F(0), I(100)),
         "p_bar must lie strictly between 0 and 1 (write 95% or 0.95)"},
        {"p: a NaN p-bar", ie_p_chart_limits(F(nan), I(100)), "p_bar must be a finite number"},
        {"p: no items", ie_p_chart_limits(F(0.04), I(0)), "sample_size must be at least 1"},
        {"np: half an item", ie_np_chart_limits(F(0.04), F(99.5)),
         "sample_size must be a whole number"},
        {"c: no defects", ie_c_chart_limits(F(0)), "c_bar must be positive"},
        {"c: a text", ie_c_chart_limits(S("9")), "c_bar must be a finite number"},
        {"u: u-bar before units", ie_u_chart_limits(F(-1), F(0)), "u_bar must be positive"},
        {"u: no units", ie_u_chart_limits(F(1.5), F(0)), "units must be positive"},
        {"samples: one count", ie_p_chart_from_samples(L({F(3)}), I(100)),
         "defectives needs at least 2 values"},
        {"samples: not a list", ie_p_chart_from_samples(F(3), I(100)),
         "defectives needs at least 2 values"},
        // Every count is made finite before any sign is looked at.
        {"samples: a NaN after a negative count",
         ie_p_chart_from_samples(L({F(1), F(-2), F(nan)}), I(100)),
         "defectives must be a finite number"},
        {"samples: a negative count", ie_p_chart_from_samples(L({F(1), F(-2)}), I(100)),
         "no value of defectives may be negative"},
        {"samples: more than the sample", ie_p_chart_from_samples(L({F(3), F(101)}), I(100)),
         not_whole},
        {"samples: half a defective", ie_p_chart_from_samples(L({F(2.5), F(3)}), I(100)),
         not_whole},
        {"samples: none defective", ie_p_chart_from_samples(L({F(0), F(0), F(0)}), I(100)),
         average},
        {"samples: all defective", ie_p_chart_from_samples(L({F(5), F(5)}), I(5)), average},
        {"samples: the size checked before the counts",
         ie_p_chart_from_samples(L({F(2.5), F(3)}), I(0)), "sample_size must be at least 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(row.got, err(ExceptionKind::Value, row.message)));
    }
}

TEST(AttributeControlCharts, ChargesEveryOperator) {
    std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_np_chart_limits(F(0.04), I(100)));
    // Three comparisons of the checks, three operators for sigma, seven of the
    // outputs (three with each limit, one for the centre), two clippings,
    // three finished floats (the clipped lower limit is 0.0).
    EXPECT_EQ(ko::py::step_counter() - before, 3u + 3u + 7u + 2u + 3u);

    before = ko::py::step_counter();
    ASSERT_TRUE(ie_p_chart_from_samples(L({F(10), F(50), F(50), F(50)}), I(100)));
    // The checks: the list's two length bounds, four signs, one sample-size
    // bound; each count's bound;
    // the mean: two operators and its two bounds; sigma three, the limits
    // two each and their clippings; per count its fraction and one or two
    // comparisons, one + for the flagged sample's number; three finished floats.
    EXPECT_EQ(ko::py::step_counter() - before,
              7u + 4u + (2u + 2u) + 3u + (4u + 2u) + (4u + 8u + 1u) + 3u);
}

}  // namespace
}  // namespace ie::procedures
