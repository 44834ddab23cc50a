#include "procedures/reliability/mtbf_confidence.h"

#include "procedures/reliability/chi_square.h"
#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"
#include "py/str_value.h"

namespace ie::procedures {

using ko::py::RuntimeResult;
using ko::py::RuntimeValue;

RuntimeResult ie_mtbf_confidence(RuntimeValue total_time, RuntimeValue failures,
                                 RuntimeValue confidence, RuntimeValue test) {
    InputChecks check;
    const Val T = check.positive("total_time", total_time);
    const Val r = check.whole("failures", failures, 1, 10000);
    const Val C = check.fraction("confidence", confidence, 0.0, 1.0);
    if (check.failed()) return check.failure();
    const Val time_terminated = ko::py::new_str_value("time");
    const Val kinds = tuple_of({time_terminated, ko::py::new_str_value("failure")});
    if (!check.require(contains(kinds, test),
                       "test is 'time' (time-terminated) or 'failure' (failure-terminated)"))
        return check.failure();

    // Degrees of freedom; the quantiles take half of them.
    const Val d = is_true(eq(test, time_terminated)) ? (2 * r) + 2 : 2 * r;
    const Val alpha = 1 - C;
    const Val mtbf = T / r;
    const Val lower_one_sided = (2 * T) / chi_square_quantile(C, floordiv(d, 2));
    const Val lower_two_sided = (2 * T) / chi_square_quantile(1 - (alpha / 2), floordiv(d, 2));
    // 2r degrees of freedom for both kinds of test.
    const Val upper_two_sided = (2 * T) / chi_square_quantile(alpha / 2, r);
    return finish({
        {"mtbf", mtbf},
        {"lower_one_sided", lower_one_sided},
        {"lower_two_sided", lower_two_sided},
        {"upper_two_sided", upper_two_sided},
    });
}

}  // namespace ie::procedures
