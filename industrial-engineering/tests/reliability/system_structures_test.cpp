// System structures: series, parallel, series-parallel, k-out-of-n and the
// redundancy count, with their worked examples, the refusals in order, the
// shared probability check, and the steps each family charges.
#include "procedures/reliability/system_structures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "py/list_value.h"
#include "py/step_budget.h"
#include "support/body_rows.h"
#include "support/value_builders.h"

namespace ie::procedures {
namespace {

using namespace ko::py::testing;
using namespace ie::procedures::testing;
using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

RuntimeValue reliability(double r, double u) {
    return D({{S("reliability"), F(r)}, {S("unreliability"), F(u)}});
}

RuntimeValue needed(std::int64_t m, double achieved) {
    return D({{S("components"), I(m)}, {S("achieved_reliability"), F(achieved)}});
}

const double inf = std::numeric_limits<double>::infinity();

TEST(CheckProbabilities, GivesFloatsOrTheFirstRefusal) {
    EXPECT_TRUE(matches(check_probabilities("reliabilities", L({I(1), I(0)})).result(),
                        ok(L({F(1.0), F(0.0)}))));
    EXPECT_TRUE(
        matches(check_probabilities("reliabilities", T({F(0.5)})).result(), ok(L({F(0.5)}))));
    const struct {
        const char* what;
        RuntimeValue values;
        const char* message;
    } rows[] = {
        {"empty", L({}), "rs needs at least 1 values"},
        {"a number", F(0.5), "rs needs at least 1 values"},
        {"a bool", L({B(true)}), "rs must be a finite number"},
        {"every value finite before any range test", L({F(2.0), F(inf)}),
         "rs must be a finite number"},
        {"above 1", L({F(0.5), F(1.5), F(-1.0)}), "every value of rs must lie between 0 and 1"},
        {"below 0", L({F(-0.1)}), "every value of rs must lie between 0 and 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(matches(check_probabilities("rs", row.values).result(), refused(row.message)));
    }
}

TEST(SeriesAndParallel, WorkedExamples) {
    check_rows({
        {"series, three",
         [] {
             return ie_series_reliability(L({F(0.95), F(0.98), F(0.99)}));
         },
         ok(reliability(0.92169, 0.07831))},
        {"series, four",
         [] {
             return ie_series_reliability(L({F(0.9), F(0.9), F(0.85), F(0.97)}));
         },
         ok(reliability(0.667845, 0.332155))},
        {"series with a dead part",
         [] {
             return ie_series_reliability(L({F(0.9), F(0.0)}));
         },
         ok(reliability(0.0, 1.0))},
        {"parallel, two",
         [] {
             return ie_parallel_reliability(L({F(0.9), F(0.8)}));
         },
         ok(reliability(0.98, 0.02))},
        {"parallel, three",
         [] {
             return ie_parallel_reliability(L({F(0.95), F(0.9), F(0.85)}));
         },
         ok(reliability(0.99925, 0.00075))},
        {"parallel with a perfect part",
         [] {
             return ie_parallel_reliability(L({F(0.3), I(1)}));
         },
         ok(reliability(1.0, 0.0))},
    });
}

RuntimeValue halves(int count) {
    std::vector<RuntimeValue> items(static_cast<std::size_t>(count), F(0.5));
    return ko::py::new_list_value(std::move(items));
}

TEST(SeriesAndParallel, RefusalsOfTheList) {
    check_rows({
        {"series, empty", [] { return ie_series_reliability(L({})); },
         refused("reliabilities needs at least 1 values")},
        {"series, 501 values", [] { return ie_series_reliability(halves(501)); },
         refused("reliabilities takes at most 500 values")},
        {"series, NaN", [] { return ie_series_reliability(L({F(std::nan(""))})); },
         refused("reliabilities must be a finite number")},
        {"parallel, 1.2",
         [] {
             return ie_parallel_reliability(L({F(0.9), F(1.2)}));
         },
         refused("every value of reliabilities must lie between 0 and 1")},
    });
    EXPECT_TRUE(ie_series_reliability(halves(500)));
}

TEST(SeriesParallel, WorkedExamples) {
    check_rows({
        {"three stages of two",
         [] {
             return ie_series_parallel_reliability(
                 L({L({F(0.9), F(0.9)}), L({F(0.8), F(0.8)}), L({F(0.95), F(0.95)})}));
         },
         ok(reliability(0.948024, 0.051976))},
        {"two stages of three",
         [] {
             return ie_series_parallel_reliability(
                 L({L({F(0.7), F(0.8), F(0.9)}), L({F(0.85), F(0.6), F(0.75)})}));
         },
         ok(reliability(0.97909, 0.02091))},
        {"one stage, tuples read as rows",
         [] {
             return ie_series_parallel_reliability(L({T({F(0.5), I(1)})}));
         },
         ok(reliability(1.0, 0.0))},
    });
}

TEST(SeriesParallel, StructureBeforeRange) {
    check_rows({
        {"1.9 in the first row",
         [] {
             return ie_series_parallel_reliability(L({L({F(0.9), F(1.9)}), L({F(0.8), F(0.8)})}));
         },
         refused("every reliability must lie between 0 and 1")},
        {"a short row",
         [] {
             return ie_series_parallel_reliability(L({L({F(0.9), F(0.9)}), L({F(0.8)})}));
         },
         refused("stage_reliabilities must be rectangular (rows of equal length)")},
        {"a short row after a value out of range",
         [] {
             return ie_series_parallel_reliability(L({L({F(1.9), F(0.9)}), L({F(0.8)})}));
         },
         refused("stage_reliabilities must be rectangular (rows of equal length)")},
        {"no rows", [] { return ie_series_parallel_reliability(L({})); },
         refused("stage_reliabilities needs at least 1 rows")},
        {"a row that is a number", [] { return ie_series_parallel_reliability(L({F(0.9)})); },
         refused("stage_reliabilities must be a matrix (a list of rows)")},
        {"empty rows",
         [] {
             return ie_series_parallel_reliability(L({L({}), L({})}));
         },
         refused("stage_reliabilities has the wrong number of columns")},
        {"a str value", [] { return ie_series_parallel_reliability(L({L({S("0.9")})})); },
         refused("stage_reliabilities must be a finite number")},
        {"below 0 in the second row",
         [] {
             return ie_series_parallel_reliability(L({L({F(0.9)}), L({F(-0.5)})}));
         },
         refused("every reliability must lie between 0 and 1")},
    });
}

TEST(KOutOfN, WorkedExamples) {
    check_rows({
        {"2 of 3 at 0.9", [] { return ie_k_out_of_n_reliability(F(0.9), I(2), I(3)); },
         ok(reliability(0.972, 0.028))},
        {"3 of 5 at 0.95", [] { return ie_k_out_of_n_reliability(F(0.95), I(3), I(5)); },
         ok(reliability(0.998841875, 0.001158125))},
        {"3 of 3 at 0.9", [] { return ie_k_out_of_n_reliability(F(0.9), I(3), I(3)); },
         ok(reliability(0.729, 0.271))},
        {"500 of 1000 at 0.5", [] { return ie_k_out_of_n_reliability(F(0.5), I(500), I(1000)); },
         ok(reliability(0.512612509089, 0.487387490911))},
        {"perfect parts: only 0.0 ** 0 is not 0",
         [] { return ie_k_out_of_n_reliability(I(1), I(2), I(4)); }, ok(reliability(1.0, 0.0))},
        {"dead parts", [] { return ie_k_out_of_n_reliability(F(0.0), I(1), I(4)); },
         ok(reliability(0.0, 1.0))},
    });
}

TEST(KOutOfN, NBeforeK) {
    check_rows({
        {"k 4 of 3", [] { return ie_k_out_of_n_reliability(F(0.9), I(4), I(3)); },
         refused("k must not exceed n")},
        {"k 0 with n 1001: n first",
         [] { return ie_k_out_of_n_reliability(F(0.9), I(0), I(1001)); },
         refused("n must be at most 1000")},
        {"k 0", [] { return ie_k_out_of_n_reliability(F(0.9), I(0), I(3)); },
         refused("k must be at least 1")},
        {"k 1.5", [] { return ie_k_out_of_n_reliability(F(0.9), F(1.5), I(3)); },
         refused("k must be a whole number")},
        {"n 0", [] { return ie_k_out_of_n_reliability(F(0.9), I(1), I(0)); },
         refused("n must be at least 1")},
        {"r 1.1 before n", [] { return ie_k_out_of_n_reliability(F(1.1), I(1), I(0)); },
         refused("component_reliability must lie between 0 and 1")},
        {"r a str", [] { return ie_k_out_of_n_reliability(S("0.9"), I(1), I(2)); },
         refused("component_reliability must be a finite number")},
    });
}

TEST(RedundancyNeeded, WorkedExamples) {
    check_rows({
        {"0.999 from 0.9", [] { return ie_redundancy_needed(F(0.999), F(0.9)); },
         ok(needed(3, 0.999))},
        {"0.9999 from 0.75", [] { return ie_redundancy_needed(F(0.9999), F(0.75)); },
         ok(needed(7, 0.999938964844))},
        {"one already enough: the loop never runs",
         [] { return ie_redundancy_needed(F(0.5), F(0.9)); }, ok(needed(1, 0.9))},
        // 1 - 0.9 is 0.09999999999999998: two parts give exactly 0.99, and
        // equality stops the count.
        {"0.99 from 0.9, reached exactly", [] { return ie_redundancy_needed(F(0.99), F(0.9)); },
         ok(needed(2, 0.99))},
    });
}

TEST(RedundancyNeeded, Refusals) {
    check_rows({
        {"target 1.2", [] { return ie_redundancy_needed(F(1.2), F(0.9)); },
         refused("target_reliability must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"r 1", [] { return ie_redundancy_needed(F(0.9), I(1)); },
         refused("component_reliability must lie strictly between 0 and 1 (write 95% or 0.95)")},
        {"r NaN", [] { return ie_redundancy_needed(F(0.9), F(std::nan(""))); },
         refused("component_reliability must be a finite number")},
        {"more than 10000 parts", [] { return ie_redundancy_needed(F(0.999), F(0.000001)); },
         refused("more than 10000 components would be needed")},
    });
}

// A 1 - x below 2^-10, x a product of probabilities near 1, keeps its digits:
// a single part of reliability 1e-10 in parallel is 1e-10, not
// 1.00000008274e-10, and a target of 1e-300 is reached by one part of that
// reliability. Values from an independent 60-digit evaluation.
TEST(SystemStructures, SmallComplementsKeepTheirDigits) {
    check_rows({
        {"parallel, one tiny part", [] { return ie_parallel_reliability(L({F(1e-10)})); },
         ok(reliability(1e-10, 0.9999999999))},
        {"parallel, two parts of 1e-300",
         [] {
             return ie_parallel_reliability(L({F(1e-300), F(1e-300)}));
         },
         ok(reliability(2e-300, 1.0))},
        {"parallel, two parts near 3e-6",
         [] {
             return ie_parallel_reliability(L({F(2.9755e-06), F(2.6449e-06)}));
         },
         ok(reliability(5.6203921301e-6, 0.999994379608))},
        {"series, two parts a unit in the last place below 1",
         [] {
             return ie_series_reliability(L({F(0.9999999999999999), F(0.9999999999999999)}));
         },
         ok(reliability(1.0, 2.22044604925e-16))},
        {"series-parallel, a tiny stage",
         [] {
             return ie_series_parallel_reliability(
                 L({L({F(1e-10), F(1e-10)}), L({F(0.999999), F(0.999999)})}));
         },
         ok(reliability(1.9999999999e-10, 0.9999999998))},
        {"series-parallel, stages near 1",
         [] {
             return ie_series_parallel_reliability(
                 L({L({F(0.999999), F(0.999999)}), L({F(0.999999), F(0.999999)})}));
         },
         ok(reliability(0.999999999998, 2.00000000011e-12))},
        {"2 of 25 at 0.9", [] { return ie_k_out_of_n_reliability(F(0.9), I(2), I(25)); },
         ok(reliability(1.0, 2.26e-23))},
        {"2 of 5 at 0.999999", [] { return ie_k_out_of_n_reliability(F(0.999999), I(2), I(5)); },
         ok(reliability(1.0, 4.99999600058e-24))},
        {"1 of 1000 at 0.5", [] { return ie_k_out_of_n_reliability(F(0.5), I(1), I(1000)); },
         ok(reliability(1.0, 9.33263618503e-302))},
        {"1 of 1000 at 0.9: below the smallest double",
         [] { return ie_k_out_of_n_reliability(F(0.9), I(1), I(1000)); },
         ok(reliability(1.0, 0.0))},
        {"a target of 1e-300 from 1e-300",
         [] { return ie_redundancy_needed(F(1e-300), F(1e-300)); }, ok(needed(1, 1e-300))},
        {"the smallest target from 1e-10", [] { return ie_redundancy_needed(F(5e-324), F(1e-10)); },
         ok(needed(1, 1e-10))},
        {"1e-12 from 1e-13", [] { return ie_redundancy_needed(F(1e-12), F(1e-13)); },
         ok(needed(11, 1.1e-12))},
    });
}

TEST(SystemStructures, ChargeEveryOperator) {
    const struct {
        const char* what;
        RuntimeResult (*run)();
        std::uint64_t steps;
    } rows[] = {
        // The count's two bounds, two range tests of two, two products, the
        // unreliability, two finished floats.
        {"series of two",
         [] {
             return ie_series_reliability(L({F(0.9), F(0.8)}));
         },
         2 + 4 + 2 + 1 + 2},
        // As series, with 1 - r in each product.
        {"parallel of two",
         [] {
             return ie_parallel_reliability(L({F(0.9), F(0.8)}));
         },
         2 + 4 + 4 + 1 + 2},
        // The matrix check's bounds on rows and columns; per value a range test of two and
        // two operators, per row two operators; the unreliability; two floats.
        {"series-parallel of 2 by 2",
         [] {
             return ie_series_parallel_reliability(L({L({F(0.9), F(0.9)}), L({F(0.8), F(0.8)})}));
         },
         2 + 4 * 4 + 2 * 2 + 1 + 2},
        // Range of r, the bounds of n and the lower one of k, k <= n; per term
        // n - j, 1 - r, two products and the sum; min, 1 - total and max; two floats.
        {"2 of 3", [] { return ie_k_out_of_n_reliability(F(0.9), I(2), I(3)); },
         2 + 2 + 1 + 1 + 2 * 5 + 3 + 2},
        // Two fractions of two, 1 - r; per pass the test, m + 1, 1 - r, the
        // product and m <= 10000; the last test; the result; one float.
        {"0.999 from 0.9", [] { return ie_redundancy_needed(F(0.999), F(0.9)); },
         4 + 1 + 2 * 6 + 2 + 1 + 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::uint64_t before = ko::py::step_counter();
        ASSERT_TRUE(row.run());
        EXPECT_EQ(ko::py::step_counter() - before, row.steps);
    }
}

}  // namespace
}  // namespace ie::procedures
