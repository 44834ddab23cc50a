// Time-weighted charts and run lengths: the worked examples to the last digit,
// the refusals in input order, and the steps charged.
#include "procedures/statistical_process_control/time_weighted_charts.h"

#include <gtest/gtest.h>

#include <limits>

#include "py/step_budget.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(ArlShewhart, WorkedExamples) {
    const struct {
        const char* what;
        RuntimeValue shift, subgroup_size, limit_sigma;
        RuntimeValue want;
    } rows[] = {
        {"one sd, subgroups of 5", F(1), I(5), F(3.0),
         D({{S("arl"), F(4.49531222661)},
            {S("beta"), F(0.77754604139)},
            {S("detection_probability"), F(0.22245395861)},
            {S("arl_in_control"), F(370.398347345)}})},
        {"1.5 sd, subgroups of 4: half the points signal", F(1.5), I(4), F(3),
         D({{S("arl"), F(1.99999999605)},
            {S("beta"), F(0.499999999013)},
            {S("detection_probability"), F(0.500000000987)},
            {S("arl_in_control"), F(370.398347345)}})},
        {"no shift: the in-control run length", F(0), I(1), F(3.0),
         D({{S("arl"), F(370.398347345)},
            {S("beta"), F(0.997300203937)},
            {S("detection_probability"), F(0.00269979606326)},
            {S("arl_in_control"), F(370.398347345)}})},
        {"limits at 6, the widest allowed", F(0.5), I(4), F(6),
         D({{S("arl"), F(3488540.21078)},
            {S("beta"), F(0.999999713347)},
            {S("detection_probability"), F(2.86652851789e-07)},
            {S("arl_in_control"), F(506797345.897)}})},
        {"a whole float subgroup size", F(2), F(1.0), F(3.0),
         D({{S("arl"), F(6.30296298714)},
            {S("beta"), F(0.841344459417)},
            {S("detection_probability"), F(0.158655540583)},
            {S("arl_in_control"), F(370.398347345)}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_arl_shewhart(row.shift, row.subgroup_size, row.limit_sigma), ok(row.want)));
    }
}

TEST(ArlShewhart, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue shift, subgroup_size, limit_sigma;
        const char* message;
    } rows[] = {
        {"a negative shift", F(-1), I(5), F(3.0), "shift must not be negative"},
        {"an infinite shift", F(inf), I(5), F(3.0), "shift must be a finite number"},
        {"half a subgroup", F(1), F(5.5), F(3.0), "subgroup_size must be a whole number"},
        {"no subgroup", F(1), I(0), F(3.0), "subgroup_size must be at least 1"},
        {"too large a subgroup", F(1), I(1001), F(3.0), "subgroup_size must be at most 1000"},
        {"limits at 0", F(1), I(5), F(0), "limit_sigma must be positive"},
        {"limits past 6", F(1), I(5), F(7), "limit_sigma must be at most 6"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_arl_shewhart(row.shift, row.subgroup_size, row.limit_sigma),
                            err(ExceptionKind::Value, row.message)));
    }
}

TEST(ArlShewhart, ChargesEveryOperator) {
    const std::uint64_t before = ko::py::step_counter();
    ASSERT_TRUE(ie_arl_shewhart(F(1), I(5), F(3.0)));
    // Four comparisons of the checks (the subgroup size has two bounds), L <= 6,
    // d, beta (three operators and two in each normal function), alpha (one and
    // two), four operators of the outputs, four finished floats.
    EXPECT_EQ(ko::py::step_counter() - before, 4u + 1u + 1u + 7u + 3u + 4u + 4u);
}

}  // namespace
}  // namespace ie::procedures
