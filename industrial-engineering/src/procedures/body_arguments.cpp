#include "procedures/body_arguments.h"

#include "pyedge/value_from_input.h"

namespace ie::procedures {

namespace {

// The given input of that name. A request names its inputs in call order as a
// rule, so the one at the slot's own position is tried first.
const ko::coerce::InputValue* find_input(const ko::engine::NamedInputs& inputs,
                                         std::size_t position, std::string_view name) {
    if (position < inputs.values.size() && inputs.values[position].first == name)
        return &inputs.values[position].second;
    return inputs.find(name);
}

}  // namespace

const InputSlot* make_body_arguments(const CapabilityEntry& capability,
                                     const ko::engine::NamedInputs& inputs, BodyArguments& args) {
    const std::span<const InputSlot> slots = capability.inputs();
    args.count = slots.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (const ko::coerce::InputValue* given = find_input(inputs, i, slots[i].name)) {
            // A number, what nearly every input is, becomes its float here.
            const double* number = given->as_number();
            args.values[i] =
                number ? ko::py::float_value(*number) : ko::pyedge::value_from_input(*given);
        } else if (!slots[i].required()) {
            args.values[i] = default_value(slots[i]);
        } else {
            return &slots[i];
        }
    }
    return nullptr;
}

}  // namespace ie::procedures
