/*
 * Finds a queue's idle share from its inputs or from a rounded rho, and picks between the two by
 * load.
 */
#include "procedures/queueing/idle_share.h"

#include <cmath>

#include "procedures/wide_range.h"
#include "py/value.h"

namespace ie::procedures {

long double idle_of_capacity(long double lam, long double mu, long double c) {
    const long double capacity = c * mu;
    return (capacity - lam) / capacity;
}

double idle_of_work(double lam, double es) {
    return std::fma(-lam, es, 1.0);
}

Val idle_share(const Val& rho, long double careful) {
    // A failed or non-float rho skips the comparison; 0.9375 exactly still takes the subtraction.
    if (rho && rho.value().is(ko::py::Kind::Float) && rho.value().as_float() > FULL_LOAD)
        return narrow(careful);
    return 1 - rho;
}

}  // namespace ie::procedures
