// The control-chart factor tables: the published constants by subgroup size,
// one table per thread, the zeros floats.
#include "procedures/statistical_process_control/control_chart_factors.h"

#include <gtest/gtest.h>

#include <thread>

#include "procedures/thread_constant.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using ko::py::RuntimeValue;

// Builds the expected table for subgroup sizes 2 to 10, with int keys in ascending order and float
// values. Each argument is named after its key, so f2 lands under 2 and f10 under 10.
RuntimeValue table(double f2, double f3, double f4, double f5, double f6, double f7, double f8,
                   double f9, double f10) {
    return D({{I(2), F(f2)},
              {I(3), F(f3)},
              {I(4), F(f4)},
              {I(5), F(f5)},
              {I(6), F(f6)},
              {I(7), F(f7)},
              {I(8), F(f8)},
              {I(9), F(f9)},
              {I(10), F(f10)}});
}

TEST(ControlChartFactors, ThePublishedConstants) {
    // Each factor is read while this array is being initialized, so the loop below only compares
    // results already in hand.
    const struct {
        const char* what;
        Val read;
        RuntimeValue want;
    } rows[] = {
        {"d2", thread_constant<&build_d2_factors>(),
         table(1.128, 1.693, 2.059, 2.326, 2.534, 2.704, 2.847, 2.97, 3.078)},
        {"A2", thread_constant<&build_a2_factors>(),
         table(1.88, 1.023, 0.729, 0.577, 0.483, 0.419, 0.373, 0.337, 0.308)},
        {"D3", thread_constant<&build_d3_factors>(),
         table(0.0, 0.0, 0.0, 0.0, 0.0, 0.076, 0.136, 0.184, 0.223)},
        // 2.574 as printed for n = 3, not 1 + 3 d3/d2 = 2.5746...
        {"D4", thread_constant<&build_d4_factors>(),
         table(3.267, 2.574, 2.282, 2.114, 2.004, 1.924, 1.864, 1.816, 1.777)},
        {"A3", thread_constant<&build_a3_factors>(),
         table(2.659, 1.954, 1.628, 1.427, 1.287, 1.182, 1.099, 1.032, 0.975)},
        {"B3", thread_constant<&build_b3_factors>(),
         table(0.0, 0.0, 0.0, 0.0, 0.03, 0.118, 0.185, 0.239, 0.284)},
        {"B4", thread_constant<&build_b4_factors>(),
         table(3.267, 2.568, 2.266, 2.089, 1.97, 1.882, 1.815, 1.761, 1.716)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // same_value tells the float 0.0 from the int 0 and keys from keys in order.
        EXPECT_TRUE(matches(row.read.result(), ok(row.want)));
    }
}

// Compares box addresses to tell a reused table from an equal copy: two reads on this thread must
// share one box, while a read on a second thread must give another box with the same contents.
TEST(ControlChartFactors, OneTablePerThreadReadAgainAsTheSameObject) {
    const Val first = thread_constant<&build_a3_factors>();
    const Val again = thread_constant<&build_a3_factors>();
    // Both reads must have succeeded before value() is called on them.
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first.value().box(), again.value().box());
    const void* elsewhere = nullptr;
    bool equal_contents = false;
    // The lambda writes to this function's locals by reference, and only an address and a bool
    // leave the thread.
    std::thread other([&] {
        const Val there = thread_constant<&build_a3_factors>();
        elsewhere = there.value().box();
        // Compared with a fresh build inside the thread, while its own table is still in use
        // there.
        equal_contents = same_value(there.value(), build_a3_factors().value());
    });
    // The join must come before the two checks below, since it makes the thread's writes visible
    // here.
    other.join();
    // first still holds its table, so its address cannot have been reused for the other one.
    EXPECT_NE(elsewhere, first.value().box());
    EXPECT_TRUE(equal_contents);
}

}  // namespace
}  // namespace ie::procedures
