#include "procedures/statistical_process_control/defect_rates.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "procedures/exact_sums.h"
#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "procedures/wide_range.h"

namespace ie::procedures {

namespace {

// 1 - DPO. Where DPO passes one half the subtraction is exact, but it keeps
// only the complement's share of the rounding errors of DPO's two steps (the
// product of the counts, the quotient): near a yield of 0 the complement is
// taken from the counts themselves, (units opportunities - defects) over units
// opportunities, rounded once.
Val yield_of(const Val& dpo, const Val& d, const Val& u, const Val& m) {
    const std::optional<double> x = exactly_double(dpo);
    if (!x || *x < 0.5) return 1 - dpo;
    const mpq_class total = exact(u.value().as_float()) * exact(m.value().as_float());
    return Val(rounded((total - exact(d.value().as_float())) / total));
}

// Below this DPO the subtraction 1 - DPO keeps too few of DPO's digits for a
// 12-digit sigma level (and past 1e-16 leaves exactly 1, outside the
// quantile's range); the quantile's symmetry reads the tail from DPO itself.
// Above it the quantile is taken of the yield as built from the counts, whose
// every digit holds where the yield nears 0 and 1 - DPO, from a rounded DPO,
// keeps only a few.
constexpr double SYMMETRIC_TAIL_BELOW = 0.01;

// z(yield) + 1.5, as -z(DPO) + 1.5 in the far tail (0 < DPO < 1).
Val sigma_level(const Val& dpo, const Val& d, const Val& u, const Val& m) {
    if (dpo && dpo.value().as_float() < SYMMETRIC_TAIL_BELOW) return -normal_quantile(dpo) + 1.5;
    return normal_quantile(yield_of(dpo, d, u, m)) + 1.5;
}

}  // namespace

// DPO = defects / (units opportunities), DPMO = 1e6 DPO, sigma = z(1 - DPO) + 1.5.
ko::py::RuntimeResult ie_dpmo_sigma_level(ko::py::RuntimeValue defects, ko::py::RuntimeValue units,
                                          ko::py::RuntimeValue opportunities) {
    InputChecks check;
    const Val d = check.nonnegative("defects", defects);
    const Val u = check.positive("units", units);
    const Val m = check.positive("opportunities", opportunities);
    if (check.failed()) return check.failure();

    const Val opportunities_total = u * m;
    const Val dpo = d / opportunities_total;
    // 0 < dpo < 1, the upper bound tested only when the lower holds.
    constexpr const char* outside = "defects per opportunity must lie strictly between 0 and 1";
    // A count of opportunities past the largest double or below the normal
    // range, or a DPO below it: the DPO in long double, tested and reported
    // from there, its sigma level from the far tail where the DPO has no
    // normal double.
    if (left_normal_range({&opportunities_total, &dpo})) {
        const long double wide_dpo = wide(d) / (wide(u) * wide(m));
        if (!check.require(ko::py::bool_value(0.0L < wide_dpo), outside) ||
            !check.require(ko::py::bool_value(wide_dpo < 1.0L), outside))
            return check.failure();
        const Val reported = narrow(wide_dpo);
        return finish({
            {"dpmo", narrow(wide_dpo * 1000000.0L)},
            {"dpu", d / u},
            {"dpo", reported},
            {"yield", yield_of(reported, d, u, m)},
            {"sigma_level", within_normal_range({wide_dpo})
                                ? sigma_level(reported, d, u, m)
                                : narrow(far_upper_tail_quantile(wide_dpo) + 1.5L)},
        });
    }
    if (!check.require(0 < dpo, outside) || !check.require(dpo < 1, outside))
        return check.failure();

    return finish({
        {"dpmo", dpo * 1000000.0},
        {"dpu", d / u},
        {"dpo", dpo},
        {"yield", yield_of(dpo, d, u, m)},
        {"sigma_level", sigma_level(dpo, d, u, m)},
    });
}

// RTY = y1 y2 ... yk; normalized = RTY^(1/k); DPU = -ln RTY.
ko::py::RuntimeResult ie_rolled_throughput_yield(ko::py::RuntimeValue yields) {
    InputChecks check;
    const Val ys = check.list("yields", yields, 1, 200, false, false);
    if (check.failed()) return check.failure();
    const Items steps = items(ys);
    if (!steps) return steps.failure();
    // 0 < y <= 1, the upper bound tested only when the lower holds.
    for (const Val& y : steps)
        if (!check.require(0 < y, "every yield must lie in (0, 1]") ||
            !check.require(y <= 1, "every yield must lie in (0, 1]"))
            return check.failure();

    Val rty = 1.0;
    for (const Val& y : steps)
        rty = rty * y;
    // -ln of the rounded product keeps only the last bits of its small
    // complement near a yield of 1: the DPU is checked against the sum of the
    // yields' own logarithms, each taken from its exact yield. A product below
    // the normal range (many small yields) keeps its digits only there; rty
    // itself may then be 0.0.
    long double log_rty = 0.0L;
    for (const Val& y : steps)
        log_rty += std::log(wide(y));
    if (left_normal_range({&rty}))
        return finish({
            {"rty", narrow(std::exp(log_rty))},
            {"normalized_yield", narrow(std::exp(log_rty / wide(len(ys))))},
            {"total_dpu", narrow(-log_rty)},
        });
    return finish({
        {"rty", rty},
        {"normalized_yield", pow(rty, 1.0 / len(ys))},
        // + 0.0 makes the -0.0 of a perfect yield 0.0.
        {"total_dpu", checked_against(-math_call("log", rty) + 0.0, -log_rty)},
    });
}

}  // namespace ie::procedures
