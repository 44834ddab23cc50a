// The values a body is called with, made afresh from the request for each run:
// both runs of a body see equal inputs and share none of them.
#pragma once

#include <array>
#include <span>

#include "engine/procedure_outcome.h"
#include "procedures/capability_table.h"
#include "py/value.h"

namespace ie::procedures {

// One value per input of an entry, in call order.
struct BodyArguments {
    std::array<ko::py::RuntimeValue, MAX_INPUTS> values;
    std::size_t count = 0;

    [[nodiscard]] std::span<ko::py::RuntimeValue> span() { return {values.data(), count}; }
};

// Fills `args` with one new value per input of `capability`: value_from_input
// of a given input, a new default of an absent optional one. The first
// required input the request lacks, when there is one (args then partly
// filled); nullptr when every input has its value.
[[nodiscard]] const InputSlot* make_body_arguments(const CapabilityEntry& capability,
                                                   const ko::engine::NamedInputs& inputs,
                                                   BodyArguments& args);

}  // namespace ie::procedures
