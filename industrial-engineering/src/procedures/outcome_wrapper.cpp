#include "procedures/outcome_wrapper.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "procedures/debug_text.h"
#include "procedures/interned_str.h"
#include "procedures/self_check.h"
#include "py/borrow.h"
#include "py/conversions.h"
#include "py/dict_value.h"
#include "py/str_value.h"
#include "pybuiltins/subscript.h"
#include "pyedge/value_from_input.h"
#include "pyedge/value_to_json.h"
#include "pyfmt/value_text.h"
#include "pymethods/invoke_method.h"

namespace ie::procedures {

namespace py = ko::py;
using ko::engine::NamedInputs;
using ko::engine::ProcedureOutcome;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The request's inputs as a fresh runtime dict, each value converted anew, so
// the second run shares nothing with the first. The order of the entries
// carries no meaning (the dict is only read by key): the capability's inputs
// come first, under its names' shared strs, then any other name.
RuntimeValue request_dict(const CapabilityEntry& capability, const NamedInputs& inputs) {
    std::vector<py::DictEntry> entries;
    entries.reserve(inputs.values.size());
    for (const InputSlot& slot : capability.inputs())
        if (const ko::coerce::InputValue* given = inputs.find(slot.name))
            entries.push_back({interned_str(slot.name), ko::pyedge::value_from_input(*given)});
    if (entries.size() < inputs.values.size()) {
        for (const auto& [name, value] : inputs.values) {
            bool declared = false;
            for (const InputSlot& slot : capability.inputs())
                declared = declared || slot.name == name;
            if (!declared)
                entries.push_back({py::new_str_value(name), ko::pyedge::value_from_input(value)});
        }
    }
    return py::new_dict_value(std::move(entries));
}

// One input read back from the request dict: a required one by subscript, an
// optional one with get() and its default.
RuntimeResult read_back(const RuntimeValue& request, const InputSlot& slot) {
    RuntimeValue key = interned_str(slot.name);
    if (slot.required()) return ko::pybuiltins::get_item(request, key);
    const std::array<RuntimeValue, 2> args{std::move(key), default_value(slot)};
    return ko::pymethods::invoke_method(request, "get", args);
}

// The second run and its comparison with the first result: the residual, or
// the first exception met.
py::Result<double> self_check(const CapabilityEntry& capability, const RuntimeValue& first,
                              const NamedInputs& inputs) {
    const RuntimeValue request = request_dict(capability, inputs);
    std::array<RuntimeValue, MAX_INPUTS> args;
    const std::span<const InputSlot> slots = capability.inputs();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        RuntimeResult v = read_back(request, slots[i]);
        if (!v) return std::unexpected(std::move(v.error()));
        args[i] = std::move(*v);
    }
    RuntimeResult second = capability.body(std::span(args.data(), slots.size()));
    if (!second) return std::unexpected(std::move(second.error()));
    RuntimeResult residual = result_residual(first, *second);
    if (!residual) return std::unexpected(std::move(residual.error()));
    return py::value_to_float(*residual);
}

std::vector<ko::engine::ProcedureOutput> outputs_of(const RuntimeValue& dict) {
    py::DictBox& box = py::dict_box(dict);
    py::ReadBorrow borrow(box);
    std::vector<ko::engine::ProcedureOutput> outputs;
    outputs.reserve(box.entries.size());
    for (const py::DictEntry& entry : box.entries)
        outputs.push_back(
            {ko::pyfmt::value_to_text(entry.key), ko::pyedge::value_to_json(entry.value)});
    return outputs;
}

}  // namespace

ProcedureOutcome check_outcome(const CapabilityEntry& capability, RuntimeResult first,
                               const NamedInputs& inputs) {
    if (!first) {
        py::RuntimeException& e = first.error();
        if (e.kind == py::ExceptionKind::Value)
            return ProcedureOutcome{ko::engine::ValueError{std::move(e.message)}};
        if (ko_debug_set()) write_debug_line("internal error: " + fmt_exception_debug(e));
        return ProcedureOutcome{ko::engine::NotComputed{}};
    }
    if (!first->is(py::Kind::Dict)) return ProcedureOutcome{ko::engine::NotComputed{}};

    std::vector<ko::engine::ProcedureOutput> outputs = outputs_of(*first);
    double residual = NaN;
    py::Result<double> checked = self_check(capability, *first, inputs);
    if (checked) {
        residual = *checked;
    } else if (ko_debug_set()) {
        write_debug_line("check error: " + fmt_exception_debug(checked.error()));
    }
    // Not (residual <= limit): a NaN residual is reported too. The environment
    // is looked up only when there is a line to write.
    if (!(residual <= RESIDUAL_LIMIT) && ko_debug_set())
        write_debug_line("check failed: residual " + residual_text(residual));
    return ProcedureOutcome{ko::engine::Computed{std::move(outputs), residual}};
}

}  // namespace ie::procedures
