// Little's law: each of the three cases, the count of given inputs before any
// check, and the checks each case makes.
#include "procedures/queueing/littles_law.h"

#include <gtest/gtest.h>

#include "procedures/test_support.h"
#include "queueing/queue_rows.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::ExceptionKind;
using ko::py::RuntimeValue;
using test_support::run_counted;
using testing::outputs;

// Echoes both given inputs beside the computed one, since a match needs the whole dict. outputs()
// pairs names with values by position, so the three arguments must stay in this order.
RuntimeValue law(double lam, double L, double W) {
    return outputs({"arrival_rate", "number_in_system", "time_in_system"}, {F(lam), F(L), F(W)});
}
const char* const two = "give exactly two of arrival rate, number in system and time in system";

// Each row leaves one input as N() and expects it filled in: 12 * 0.5 gives L = 6, 300 / 2.5 gives
// lambda = 120, and 6 / 12 gives W = 0.5. A zero result is accepted, as 0 / 2 gives an arrival
// rate of 0.
TEST(LittlesLaw, TheThirdFromTwo) {
    const struct {
        const char* what;
        RuntimeValue lam, L, W;
        Expect want;
    } rows[] = {
        {"L from lambda and W", F(12), N(), F(0.5), ok(law(12, 6, 0.5))},
        {"lambda from L and W", N(), F(300), F(2.5), ok(law(120, 300, 2.5))},
        {"W from lambda and L", F(12), F(6), N(), ok(law(12, 6, 0.5))},
        {"ints read as floats", I(12), N(), I(2), ok(law(12, 24, 2))},
        {"nobody in the system", N(), F(0), F(2), ok(law(0, 0, 2))},
        {"no time multiplies", F(5), N(), F(0), ok(law(5, 0, 0))},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(ie_littles_law(row.lam, row.L, row.W), row.want));
    }
}

// Several rows break more than one rule, so the message shows which check runs first. Three inputs
// of -1 get the count message, not a sign message. A time of 0 is refused here because lambda = L
// / W divides by it, while L = lambda * W accepts it above.
TEST(LittlesLaw, RefusalsByCase) {
    const struct {
        const char* what;
        RuntimeValue lam, L, W;
        const char* message;
    } rows[] = {
        {"all three, though consistent", F(12), F(6), F(0.5), two},
        {"all three, before their checks", F(-1), F(-1), F(-1), two},
        {"only one", F(2), N(), N(), two},
        {"none", N(), N(), N(), two},
        {"no time divides", N(), F(4), F(0), "time_in_system must be positive"},
        {"number first in its case", N(), F(-1), F(0), "number_in_system must not be negative"},
        {"arrival rate 0", F(0), N(), F(2), "arrival_rate must be positive"},
        {"negative time multiplies", F(2), N(), F(-1), "time_in_system must not be negative"},
        {"negative number", F(2), F(-1), N(), "number_in_system must not be negative"},
        {"a str is given, and no number", F(2), S("6"), N(),
         "number_in_system must be a finite number"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(
            matches(ie_littles_law(row.lam, row.L, row.W), err(ExceptionKind::Value, row.message)));
    }
}

// The total, 9, is compared exactly, so one more or one fewer charged operation in this case fails
// the test.
TEST(LittlesLaw, ChargesTheCountOfGivenInputs) {
    // The count adds three bools to the int 0; two checks, one operator, three floats.
    EXPECT_EQ(run_counted([] { return ie_littles_law(F(12.0), N(), F(0.5)); }).steps,
              3u + 2u + 1u + 3u);
}

}  // namespace
}  // namespace ie::procedures
