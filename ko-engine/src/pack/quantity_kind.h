// A quantity kind of the model data: the unit vocabulary of the inputs and
// outputs (length, speed, temperature_difference, ...).
#pragma once

#include <string>

#include "units/unit.h"

namespace ko::pack {

struct QuantityKind {
    std::string name;         // the key of its entry in "kinds"
    units::Dimensions dim;    // exponents of mass, length, time, current, temperature,
                              // amount, luminous intensity, angle; missing ones 0
    std::string unit;         // default unit text, not parsed while loading ("m/s")
    bool difference = false;  // a difference of a quantity: values take no unit offset
};

}  // namespace ko::pack
