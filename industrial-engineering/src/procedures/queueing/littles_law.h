// Little's law, L = lambda W: any two of the three give the third.
#pragma once

#include "py/exception.h"
#include "py/value.h"

namespace ie::procedures {

// From exactly two of arrival_rate, number_in_system and time_in_system (the
// absent one None): arrival_rate, number_in_system, time_in_system, in this
// order, the two given as validated and the third computed. Value "give exactly
// two of arrival rate, number in system and time in system" otherwise, before
// any input is examined.
[[nodiscard]] ko::py::RuntimeResult ie_littles_law(ko::py::RuntimeValue arrival_rate,
                                                   ko::py::RuntimeValue number_in_system,
                                                   ko::py::RuntimeValue time_in_system);

}  // namespace ie::procedures
