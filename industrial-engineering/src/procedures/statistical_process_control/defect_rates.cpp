#include "procedures/statistical_process_control/defect_rates.h"

#include "procedures/numeric_helpers.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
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

}  // namespace ie::procedures
