#include "procedures/outcome_wrapper.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "procedures/body_arguments.h"
#include "procedures/debug_text.h"
#include "procedures/self_check.h"
#include "py/borrow.h"
#include "py/conversions.h"
#include "py/dict_value.h"
#include "py/str_value.h"
#include "pyedge/value_to_json.h"
#include "pyfmt/value_text.h"

namespace ie::procedures {

namespace py = ko::py;
using ko::engine::NamedInputs;
using ko::engine::ProcedureOutcome;
using py::RuntimeResult;
using py::RuntimeValue;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The second run and its comparison with the first result: the residual, or
// the first exception met, and whether the two runs agree but for outputs out
// of the float range. Its inputs are read back as a request dict would give
// them (the dict is only ever read by key, so its values are made directly): a
// fresh value of each given input, a new default of an absent optional one, and
// KeyError for a required one the request lacks.
struct SecondRun {
    py::Result<double> residual;
    bool out_of_range = false;
};

SecondRun self_check(const CapabilityEntry& capability, const RuntimeValue& first,
                     const NamedInputs& inputs) {
    BodyArguments args;
    if (const InputSlot* missing = make_body_arguments(capability, inputs, args))
        return {std::unexpected(py::RuntimeException{
            py::ExceptionKind::Key, ko::pyfmt::value_repr(py::new_str_value(missing->name))})};
    RuntimeResult second = capability.body(args.span());
    if (!second) return {std::unexpected(std::move(second.error()))};
    RuntimeResult residual = result_residual(first, *second);
    if (!residual) return {std::unexpected(std::move(residual.error()))};
    const py::Result<double> value = py::value_to_float(*residual);
    if (!value) return {value};
    return {*value,
            !(*value <= RESIDUAL_LIMIT) && agree_but_out_of_range(first, *second, RESIDUAL_LIMIT)};
}

std::vector<ko::engine::ProcedureOutput> outputs_of(const RuntimeValue& dict) {
    py::DictBox& box = py::dict_box(dict);
    py::ReadBorrow borrow(box);
    std::vector<ko::engine::ProcedureOutput> outputs;
    outputs.reserve(box.entries.size());
    for (const py::DictEntry& entry : box.entries) {
        // str() of a str is its text: the names every body gives its outputs.
        std::string name = entry.key.is(py::Kind::Str) ? std::string(py::str_bytes(entry.key))
                                                       : ko::pyfmt::value_to_text(entry.key);
        outputs.emplace_back(std::move(name), ko::pyedge::value_to_json(entry.value));
    }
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
        // Every input passed its checks and the bodies guard the divisors their
        // formulas can make 0, so what is left is a value that overflowed or a
        // divisor that underflowed to 0 with numbers as large or small as given
        // (the debug line above still names the exception).
        if (e.kind == py::ExceptionKind::Overflow || e.kind == py::ExceptionKind::ZeroDivision)
            return ProcedureOutcome{ko::engine::ValueError{MAGNITUDE_REFUSAL}};
        return ProcedureOutcome{ko::engine::NotComputed{}};
    }
    if (!first->is(py::Kind::Dict)) return ProcedureOutcome{ko::engine::NotComputed{}};

    std::vector<ko::engine::ProcedureOutput> outputs = outputs_of(*first);
    double residual = NaN;
    SecondRun checked = self_check(capability, *first, inputs);
    if (checked.residual) {
        residual = *checked.residual;
    } else if (ko_debug_set()) {
        write_debug_line("check error: " + fmt_exception_debug(checked.residual.error()));
    }
    // Not (residual <= limit): a NaN residual is reported too. The environment
    // is looked up only when there is a line to write.
    if (!(residual <= RESIDUAL_LIMIT) && ko_debug_set())
        write_debug_line("check failed: residual " + residual_text(residual));
    // Both runs left the float range at the same outputs and agree on the rest:
    // the inputs passed their checks, so their magnitudes are the reason, as
    // for an Overflow raised on the way.
    if (checked.out_of_range) return ProcedureOutcome{ko::engine::ValueError{MAGNITUDE_REFUSAL}};
    return ProcedureOutcome{ko::engine::Computed{std::move(outputs), residual}};
}

}  // namespace ie::procedures
