#include "procedures/statistical_process_control/defect_rates.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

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
        {"sigma_level", normal_quantile(1 - dpo) + 1.5},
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
