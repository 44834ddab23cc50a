// Time standards and equipment effectiveness: worked examples to the last
// digit, the rounding margins, and every refusal in its order.
#include "procedures/work_measurement/time_standards.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "py/list_value.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeResult;

// The measures multiply up: for the worked example run time is 420 - 47 = 373, availability 373 /
// 420, performance 1 x 300 / 373 and quality 285 / 300, so the first argument is 285 / 420 =
// 0.678571428571. Inside the body `oee` is the parameter, which hides the function's own name.
Expect oee(double oee, double availability, double performance, double quality, double run) {
    return ok(D({{S("oee"), F(oee)},
                 {S("availability"), F(availability)},
                 {S("performance"), F(performance)},
                 {S("quality"), F(quality)},
                 {S("run_time"), F(run)}}));
}

// The arguments run from the last result back to the first: a mean of 4.3 at rating 1.1 gives a
// normal time of 4.73, and a job allowance of 0.15 makes that 4.73 x 1.15 = 5.4395. Swapping two
// of them still compiles, as all three are doubles.
Expect standard(double standard, double normal, double mean) {
    return ok(D({{S("standard_time"), F(standard)},
                 {S("normal_time"), F(normal)},
                 {S("mean_observed_time"), F(mean)}}));
}

// The bases part on the same inputs: a normal time of 13.2 with allowance 0.1 becomes 13.2 x 1.1 =
// 14.52 on a job basis and 13.2 / 0.9 = 14.6666666667 on a shift basis.
TEST(StandardTime, BothBasesAndRefusals) {
    const auto run = [](ko::py::RuntimeValue times, double rating, double allowance,
                        const char* basis) {
        // Captured by copy because the closure outlives the parameters of `run`; references would
        // dangle by the time the row is evaluated. For `basis` only the pointer is copied, which
        // holds for the string literals passed here.
        return [=] { return ie_standard_time(times, F(rating), F(allowance), S(basis)); };
    };
    // An empty `times({})` gives an empty list, which the row without observed times relies on.
    const auto times = [](std::initializer_list<double> xs) {
        std::vector<ko::py::RuntimeValue> items;
        for (double x : xs)
            items.push_back(F(x));
        return ko::py::new_list_value(std::move(items));
    };
    // The lower bound sits just below 0 and is itself excluded, so 0.0 and -0.0 both pass while
    // -1e-300 is refused. The upper bound 1 would make the shift divisor 1 - allowance zero.
    const char* const ALLOWANCE =
        "allowance must lie strictly between -1e-300 and 1 (write 95% or 0.95)";
    // The basis is compared exactly: neither case nor a trailing blank is forgiven.
    const char* const BASIS =
        "basis is 'job' (allowance as a fraction of normal time) or 'shift' (of the workday)";
    // A row with two bad inputs pins which refusal comes first: rating 0 with basis "day" must
    // report the rating. In the shift row past the largest double, the plain sum would be 2.5e308,
    // yet the mean 1.25e308, the normal time 6.25e307 and the standard time 6.25e307 / 0.8 =
    // 7.8125e307 are all finite.
    check_rows({
        {"worked example", run(times({4.2, 4.5, 4, 4.3, 4.5}), 1.1, 0.15, "job"),
         standard(5.4395, 4.73, 4.3)},
        {"a shift basis", run(times({12, 11, 13, 12}), 0.95, 0.12, "shift"),
         standard(12.9545454545, 11.4, 12.0)},
        {"job", run(times({10, 12}), 1.2, 0.1, "job"), standard(14.52, 13.2, 11.0)},
        {"shift", run(times({10, 12}), 1.2, 0.1, "shift"), standard(14.6666666667, 13.2, 11.0)},
        {"no allowance, job", run(times({10}), 1.0, 0.0, "job"), standard(10.0, 10.0, 10.0)},
        {"no allowance, shift", run(times({10}), 1.0, -0.0, "shift"), standard(10.0, 10.0, 10.0)},
        {"allowance 1", run(times({10}), 1.0, 1.0, "job"), refused(ALLOWANCE)},
        {"allowance 1.5", run(times({4.2, 4.5}), 1.1, 1.5, "job"), refused(ALLOWANCE)},
        {"allowance -0.1", run(times({10}), 1.0, -0.1, "job"), refused(ALLOWANCE)},
        {"allowance -1e-300", run(times({10}), 1.0, -1e-300, "job"), refused(ALLOWANCE)},
        {"a basis of day", run(times({10}), 1.0, 0.1, "day"), refused(BASIS)},
        {"a basis in capitals", run(times({10}), 1.0, 0.1, "JOB"), refused(BASIS)},
        {"a basis with a blank", run(times({10}), 1.0, 0.1, "job "), refused(BASIS)},
        {"the numbers before the basis", run(times({10}), 0.0, 0.1, "day"),
         refused("rating must be positive")},
        {"an observed time 0", run(times({4.2, 0}), 1.1, 0.15, "job"),
         refused("every value of observed_times must be positive")},
        {"no observed times", run(times({}), 1.1, 0.15, "job"),
         refused("observed_times needs at least 1 values")},
        // The sum, or the normal time, past the largest double or below the
        // normal range while the outputs are in it (a 60-digit evaluation).
        {"a sum past the largest double",
         run(times({1e308, 1e308, 1e308, 1e308, 1e308}), 1.1, 0.15, "job"),
         standard(1.265e+308, 1.1e+308, 1.0e+308)},
        {"a sum past it on a shift basis", run(times({1e308, 1.5e308}), 0.5, 0.2, "shift"),
         standard(7.8125e+307, 6.25e+307, 1.25e+308)},
    });
}

TEST(Oee, RatiosAndRefusals) {
    const auto run = [](double T, double D, double ct, double n, double good) {
        return [=] { return ie_oee(F(T), F(D), F(ct), F(n), F(good)); };
    };
    // Performance may pass 1 by a small margin and is then reported as it is, not cut to 1:
    // 1.0000000005 is answered, 1.000000002 refused. Downtime equal to the planned time is refused
    // since performance divides by the run time, and a total count of 0 since quality divides by
    // it. The row with planned time 0 breaks several rules at once to show that the planned time
    // is judged first.
    check_rows({
        {"worked example", run(420, 47, 1, 300, 285),
         oee(0.678571428571, 0.888095238095, 0.804289544236, 0.95, 373.0)},
        {"480, 60, 0.5, 700, 680", run(480, 60, 0.5, 700, 680),
         oee(0.708333333333, 0.875, 0.833333333333, 0.971428571429, 420.0)},
        {"performance within the margin", run(1, 0, 1.0000000005, 1, 1),
         oee(1.0000000005, 1.0, 1.0000000005, 1.0, 1.0)},
        {"every ratio 1", run(300, 0, 1, 300, 300), oee(1.0, 1.0, 1.0, 1.0, 300.0)},
        {"no good units", run(420, 47, 1, 300, 0),
         oee(0.0, 0.888095238095, 0.804289544236, 0.0, 373.0)},
        {"performance beyond the margin", run(1, 0, 1.000000002, 1, 1),
         refused("the count exceeds what the ideal cycle time allows in the run time")},
        {"301 units in 300", run(300, 0, 1, 301, 300),
         refused("the count exceeds what the ideal cycle time allows in the run time")},
        {"downtime equal to the planned time", run(420, 420, 1, 300, 285),
         refused("downtime must be less than the planned time")},
        {"385 good of 300", run(420, 47, 1, 300, 385),
         refused("good count cannot exceed the total count")},
        {"total count 0", run(420, 47, 1, 0, 0), refused("total_count must be positive")},
        {"negative downtime", run(420, -1, 1, 300, 285), refused("downtime must not be negative")},
        {"negative good count", run(420, 47, 1, 300, -1),
         refused("good_count must not be negative")},
        {"planned time 0 before the rest", run(0, 500, 0, 0, -1),
         refused("planned_time must be positive")},
        {"ideal cycle time 0", run(420, 47, 0, 300, 285),
         refused("ideal_cycle_time must be positive")},
    });
}

TEST(CapacityUtilization, RatiosAndRefusals) {
    const auto run = [](double design, double effective, double actual) {
        return [=] { return ie_capacity_utilization(F(design), F(effective), F(actual)); };
    };
    // Utilization is output over design capacity, efficiency output over effective capacity, and
    // the share effective over design, so the first is the product of the other two: 0.8 x
    // 0.833333333333 = 0.666666666667.
    const auto ratios = [](double u, double e, double share) {
        return ok(D(
            {{S("utilization"), F(u)}, {S("efficiency"), F(e)}, {S("effective_share"), F(share)}}));
    };
    // Efficiency has no ceiling, unlike performance in the OEE: 90 on an effective capacity of 80
    // gives 1.125. Design 0 with effective 1000 also breaks the rule that effective may not exceed
    // design, so that row fixes the positive check as the earlier one. Equal capacities and an
    // output of 0 are still answered.
    check_rows({
        {"worked example", run(1200, 1000, 800), ratios(0.666666666667, 0.8, 0.833333333333)},
        {"50, 40, 36", run(50, 40, 36), ratios(0.72, 0.9, 0.8)},
        {"output above the effective capacity", run(100, 80, 90), ratios(0.9, 1.125, 0.8)},
        {"no output, equal capacities", run(100, 100, 0), ratios(0.0, 0.0, 1.0)},
        {"effective above design", run(1000, 1200, 800),
         refused("effective capacity cannot exceed design capacity")},
        {"negative output", run(1200, 1000, -1), refused("actual_output must not be negative")},
        {"design 0", run(0, 1000, 800), refused("design_capacity must be positive")},
        {"effective 0", run(1200, 0, 800), refused("effective_capacity must be positive")},
    });
}

}  // namespace
}  // namespace ie::procedures
