#include "procedures/statistical_process_control/defect_rates.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

namespace {

// Below this DPO the subtraction 1 - DPO keeps too few of DPO's digits for a
// 12-digit sigma level (and past 1e-16 leaves exactly 1, outside the
// quantile's range); the quantile's symmetry reads the tail from DPO itself.
// Above it the quantile of 1 - DPO is exact to 12 digits, and where 1 - DPO is
// exact the two forms give the same double.
constexpr double SYMMETRIC_TAIL_BELOW = 0.01;

// z(1 - DPO) + 1.5, as -z(DPO) + 1.5 in the far tail (0 < DPO < 1).
Val sigma_level(const Val& dpo) {
    if (dpo && dpo.value().as_float() < SYMMETRIC_TAIL_BELOW) return -normal_quantile(dpo) + 1.5;
    return normal_quantile(1 - dpo) + 1.5;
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

    const Val dpo = d / (u * m);
    // 0 < dpo < 1, the upper bound tested only when the lower holds.
    constexpr const char* outside = "defects per opportunity must lie strictly between 0 and 1";
    if (!check.require(0 < dpo, outside) || !check.require(dpo < 1, outside))
        return check.failure();

    return finish({
        {"dpmo", dpo * 1000000.0},
        {"dpu", d / u},
        {"dpo", dpo},
        {"yield", 1 - dpo},
        {"sigma_level", sigma_level(dpo)},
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
    return finish({
        {"rty", rty},
        {"normalized_yield", pow(rty, 1.0 / len(ys))},
        // + 0.0 makes the -0.0 of a perfect yield 0.0.
        {"total_dpu", -math_call("log", rty) + 0.0},
    });
}

}  // namespace ie::procedures
