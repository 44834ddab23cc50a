#include "procedures/body_arguments.h"

#include "pyedge/value_from_input.h"

namespace ie::procedures {

const InputSlot* make_body_arguments(const CapabilityEntry& capability,
                                     const ko::engine::NamedInputs& inputs, BodyArguments& args) {
    const std::span<const InputSlot> slots = capability.inputs();
    args.count = slots.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (const ko::coerce::InputValue* given = inputs.find(slots[i].name)) {
            args.values[i] = ko::pyedge::value_from_input(*given);
        } else if (!slots[i].required()) {
            args.values[i] = default_value(slots[i]);
        } else {
            return &slots[i];
        }
    }
    return nullptr;
}

}  // namespace ie::procedures
