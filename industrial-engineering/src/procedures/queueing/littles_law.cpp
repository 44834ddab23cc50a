/*
 * Solves for whichever of three quantities is None. The number of given inputs is settled first,
 * then the two present ones are validated in the branch for the absent one. Each branch ends by
 * passing both, with the computed third, to finish.
 */
#include "procedures/queueing/littles_law.h"

#include "procedures/result_finishing.h"
#include "procedures/val.h"
#include "procedures/val_list.h"
#include "procedures/validators.h"

namespace ie::procedures {

namespace {

// `x is not None`, a bool value.
Val given(const ko::py::RuntimeValue& x) {
    return ko::py::bool_value(!x.is(ko::py::Kind::None));
}

}  // namespace

// The case is the first absent input. A time in system must be positive only
// where it divides; a given number in system may be 0.
ko::py::RuntimeResult ie_littles_law(ko::py::RuntimeValue arrival_rate,
                                     ko::py::RuntimeValue number_in_system,
                                     ko::py::RuntimeValue time_in_system) {
    InputChecks check;
    const Val count =
        sum(list_of({given(arrival_rate), given(number_in_system), given(time_in_system)}));
    // The branches below rely on this: with two inputs None, the first match would pass the other
    // None to a validator.
    if (!check.require(eq(count, 2),
                       "give exactly two of arrival rate, number in system and time in system"))
        return check.failure();

    if (arrival_rate.is(ko::py::Kind::None)) {
        const Val L = check.nonnegative("number_in_system", number_in_system);
        const Val W = check.positive("time_in_system", time_in_system);
        // Tested before the division, so a refused W never divides. L = 6 and W = 2 give a rate of
        // 3.
        if (check.failed()) return check.failure();
        return finish({{"arrival_rate", L / W}, {"number_in_system", L}, {"time_in_system", W}});
    }
    if (number_in_system.is(ko::py::Kind::None)) {
        // The rate must be positive even here, where it only multiplies; W = 0 is accepted and
        // gives L = 0.
        const Val lam = check.positive("arrival_rate", arrival_rate);
        const Val W = check.nonnegative("time_in_system", time_in_system);
        if (check.failed()) return check.failure();
        return finish(
            {{"arrival_rate", lam}, {"number_in_system", lam * W}, {"time_in_system", W}});
    }
    // Only time_in_system can be None by now.
    const Val lam = check.positive("arrival_rate", arrival_rate);
    const Val L = check.nonnegative("number_in_system", number_in_system);
    if (check.failed()) return check.failure();
    return finish({{"arrival_rate", lam}, {"number_in_system", L}, {"time_in_system", L / lam}});
}

}  // namespace ie::procedures
