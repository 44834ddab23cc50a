// Erlang C: the waiting probability to its last digit on both sides of the
// load where the plain sum overflows, and the staffing search around it.
#include "procedures/queueing/erlang_c.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "procedures/test_support.h"
#include "queueing/queue_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;
using test_support::run_counted;
using testing::outputs;

std::string twelve_digits(const Val& v) {
    if (!v || !v.value().is(ko::py::Kind::Float)) return "not a float";
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", v.value().as_float());
    return text;
}

TEST(ErlangCWait, ProbabilityOfWaiting) {
    // Loads from 708 on overflow the plain sum; their values come from the
    // Erlang B recursion in exact rationals.
    const struct {
        double lam, mu;
        std::int64_t c;
        const char* want;
    } rows[] = {
        {1, 2, 1, "0.5"},  // one server: the load itself
        {2, 2, 2, "0.333333333333"},
        {30, 10, 4, "0.509433962264"},
        {100, 12, 9, "0.760388438436"},
        {707, 1, 720, "0.517161380402"},
        {708, 1, 722, "0.489565729214"},
        {710, 1, 724, "0.490097796978"},
        {720, 1, 734, "0.492731622007"},
        {1950, 1, 1951, "0.972077027348"},
        {1950, 1, 1973, "0.491696640918"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.lam) + " / " + std::to_string(row.c));
        EXPECT_EQ(twelve_digits(erlang_c_wait(F(row.lam), F(row.mu), I(row.c))), row.want);
    }
}

TEST(ErlangCWait, AFractionLoadTakesTheRuntimesOperators) {
    // The running sum starts from the float 1.0, so the result is a float: 27/53.
    EXPECT_TRUE(matches(erlang_c_wait(FR(3, 1), I(1), I(4)).result(), ok(F(0.5094339622641509))));
    EXPECT_EQ(twelve_digits(erlang_c_wait(FR(1950, 1), I(1), I(1973))), "0.491696640918");
}

TEST(ErlangCWait, FailuresOfItsArguments) {
    // No validation of its own: a load equal to the count divides by zero.
    EXPECT_TRUE(
        matches(erlang_c_wait(F(3.0), F(1.0), I(3)).result(), err(ExceptionKind::ZeroDivision)));
    EXPECT_TRUE(matches(erlang_c_wait(F(1.0), F(2.0), F(2.0)).result(),
                        err(ExceptionKind::Type, "an integer is required")));
}

TEST(ErlangCWait, ChargesThreeStepsPerTerm) {
    // a, rho; three per pass (quotient, product, sum); last, tail, result two each.
    EXPECT_EQ(run_counted([] { return erlang_c_wait(F(30.0), F(10.0), I(4)).result(); }).steps,
              2u + 3 * 3u + 6u);
    EXPECT_EQ(run_counted([] { return erlang_c_wait(F(30.0), F(10.0), I(5)).result(); }).steps,
              2u + 4 * 3u + 6u);
}

TEST(ErlangCWait, StopsAtTheWorkLimitWhereTheRuntimeWould) {
    // Every budget short of the 20 steps ends in the work limit, wherever the
    // refused step falls: in the summing loop or after it.
    for (std::uint64_t budget = 0; budget < 20; ++budget) {
        SCOPED_TRACE(budget);
        const auto run =
            run_counted([] { return erlang_c_wait(F(30.0), F(10.0), I(5)).result(); }, budget);
        EXPECT_TRUE(matches(run.result, err(ExceptionKind::Unsupported, "work limit")));
    }
    EXPECT_TRUE(
        run_counted([] { return erlang_c_wait(F(30.0), F(10.0), I(5)).result(); }, 20).result);
}

const auto staffing = [](std::initializer_list<RuntimeValue> values) {
    return outputs({"servers", "service_level", "p_wait", "utilization", "mean_wait"}, values);
};

TEST(ErlangCStaffing, FewestServersForTheTarget) {
    const struct {
        const char* what;
        double lam, mu, t, target;
        RuntimeValue want;
    } rows[] = {
        {"call centre", 100, 12, 0.0333, 0.8,
         staffing({I(11), F(0.896774817908), F(0.299619350037), F(0.757575757576),
                   F(0.00936310468866)})},
        {"second case", 30, 10, 0.05, 0.9,
         staffing({I(5), F(0.913124680073), F(0.236151603499), F(0.6), F(0.0118075801749)})},
        {"target met exactly", 1, 2, 0, 0.5, staffing({I(1), F(0.5), F(0.5), F(0.5), F(0.5)})},
        {"whole load 5 starts at 6", 5, 1, 0, 0.5,
         staffing(
             {I(7), F(0.675850050827), F(0.324149949173), F(0.714285714286), F(0.162074974587)})},
        {"level 1.0 after reduction", 1, 1000, 0, 0.9999999999,
         staffing({I(4), F(1.0), F(4.16354296838e-14), F(0.00025), F(1.0411460286e-17)})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_erlang_c_staffing(F(row.lam), F(row.mu), F(row.t), F(row.target)),
                            ok(row.want)));
    }
}

TEST(ErlangCStaffing, LargeLoadsKeepTheirProbabilityInRange) {
    // The plain sum overflows here: a NaN probability failed every target and
    // an infinite total passed the first with p_wait 0.
    const struct {
        double lam;
        std::int64_t servers;
    } rows[] = {{708, 722}, {710, 724}, {720, 734}, {1950, 1973}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lam);
        const ko::py::RuntimeResult r = ie_erlang_c_staffing(F(row.lam), F(1.0), F(0.0), F(0.5));
        ASSERT_TRUE(r);
        const RuntimeValue& servers = ko::py::dict_box(*r).entries[0].value;
        EXPECT_TRUE(same_value(servers, I(row.servers))) << describe(servers);
    }
    EXPECT_TRUE(matches(ie_erlang_c_staffing(F(708.0), F(1.0), F(0.0), F(0.5)),
                        ok(staffing({I(722), F(0.510434270786), F(0.489565729214),
                                     F(0.980609418283), F(0.0349689806581)}))));
}

// Rates near the largest double take c mu past it, against a 60-digit
// evaluation: the utilization was 0 and the mean wait 0, and a small target
// time met every target at once (e^-inf).
TEST(ErlangCStaffing, CapacityPastTheLargestDouble) {
    constexpr double DMAX = 1.7976931348623157e308;
    EXPECT_TRUE(
        matches(ie_erlang_c_staffing(F(DMAX), F(DMAX), F(0.0333), F(0.8)),
                ok(staffing({I(2), F(1.0), F(0.333333333333), F(0.5), F(1.85422821542e-309)}))));
    EXPECT_TRUE(matches(ie_erlang_c_staffing(F(1.5e308), F(1e308), F(1e-308), F(0.5)),
                        ok(staffing({I(2), F(0.610087433042), F(0.642857142857), F(0.75),
                                     F(1.28571428571e-308)}))));
    // A load past the largest double needs more servers than the limit, as
    // one of 2000 does.
    EXPECT_TRUE(matches(ie_erlang_c_staffing(F(100), F(1e-307), F(0.0333), F(0.8)),
                        err(ExceptionKind::Value, "more than 2000 servers would be needed")));
}

TEST(ErlangCStaffing, ChargesEveryOperator) {
    // Five checks; int(a) + 1; the limit test, C(1, 0.5) (8), the service
    // level (5) and its test; utilization and mean wait (5); four floats.
    EXPECT_EQ(
        run_counted([] { return ie_erlang_c_staffing(F(1.0), F(2.0), F(0.0), F(0.5)); }).steps,
        5u + 2u + 1u + 8u + 5u + 1u + 5u + 4u);
}

TEST(ErlangCStaffing, RefusalsInInputOrder) {
    const struct {
        const char* what;
        RuntimeValue lam, mu, t, target;
        const char* message;
    } rows[] = {
        {"load 2000 starts past the limit", F(2000), F(1), F(0), F(0.5),
         "more than 2000 servers would be needed"},
        {"arrival 0 first", F(0), F(-1), F(-1), F(2), "arrival_rate must be positive"},
        {"service rate a str", F(1), S("2"), F(0), F(0.5), "service_rate must be a finite number"},
        {"negative time", F(1), F(2), F(-1), F(0.5), "target_time must not be negative"},
        {"level 1", F(1), F(2), F(0), F(1),
         "target_level must lie strictly between 0 and 1 (write 95% or 0.95)"},
        {"level 0", F(1), F(2), F(0), F(0),
         "target_level must lie strictly between 0 and 1 (write 95% or 0.95)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_erlang_c_staffing(row.lam, row.mu, row.t, row.target),
                            err(ExceptionKind::Value, row.message)));
    }
}

}  // namespace
}  // namespace ie::procedures
